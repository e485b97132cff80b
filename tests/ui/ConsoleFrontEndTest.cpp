// The terminal front end driving real runs of the progress dialog: its
// output, its prompts over the dialog logic, end of input and Ctrl-C.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "settings/BriskRegistry.h"
#include "ui/console/ConsoleFrontEnd.h"
#include "ui/console/ConsoleText.h"
#include "FakeWorkers.h"
#include "TestHarness.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

// A console front end that reads the given text and writes to a file.
class ConsoleRun {
 public:
  explicit ConsoleRun(const std::string& input) {
    WriteFile(m_dir / "input", input);
    int output = ::open((m_dir / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int in = ::open((m_dir / "input").c_str(), O_RDONLY | O_CLOEXEC);
    auto interrupt = std::make_unique<ui::InterruptSignal>();
    const int interruptFd = interrupt->ReadFd();
    ui = std::make_unique<ui::ConsoleFrontEnd>(std::move(interrupt),
                                           std::make_unique<ui::Terminal>(output, in, interruptFd, true));
  }

  int Run(JobServices services, const std::vector<std::string>& args) {
    EnsureApplication();
    dialog = std::make_unique<CPelorixDlg>(*ui, std::move(services));
    dialog->m_args = args;
    const int status = dialog->DoModal();
    dialog->WaitForWorkers(60000);
    return status;
  }

  std::string Output() const { return ReadFile(m_dir / "output"); }

  std::unique_ptr<ui::ConsoleFrontEnd> ui;
  std::unique_ptr<CPelorixDlg> dialog;

 private:
  TempDir m_dir;
};

class ConsoleFrontEndTest : public ::testing::Test {
 protected:
  std::string Archive(const std::string& name) {
    WriteFile(dir / name, "");
    return WriteListFile(dir, {dir / name});
  }

  IsolatedSettings settings;
  TempDir dir;
  FakeWorkers workers;
};

TEST(ConsoleText, BoxTextsBecomeTerminalLines) {
  EXPECT_EQ(ui::ConsoleBoxText("Password was incorrect\r\nPlease try again"),
            "Password was incorrect\nPlease try again");
  EXPECT_EQ(ui::ConsoleBoxText("Unable to open needed temporary file: /t/l\r\n"),
            "Unable to open needed temporary file: /t/l");
  EXPECT_EQ(ui::ConsoleBoxText("a\r\n\r\nb"), "a\n\nb");
}

TEST(ConsoleText, TheProgressLineShowsTheClampedPercentage) {
  EXPECT_EQ(ui::ProgressLine(0), "Pelorix [..............................]   0%");
  EXPECT_EQ(ui::ProgressLine(50), "Pelorix [###############...............]  50%");
  EXPECT_EQ(ui::ProgressLine(250), ui::ProgressLine(100));
  EXPECT_EQ(ui::ProgressLine(-3), ui::ProgressLine(0));
}

TEST(ConsoleText, TheProgressLineCarriesTheDetailCutToEightyColumns) {
  EXPECT_EQ(ui::ProgressLine(37, "12 s left  pics/p.png"), ui::ProgressLine(37) + "  12 s left  pics/p.png");
  const std::string line = ui::ProgressLine(37, "deep/" + std::string(200, 'x') + "/grüße.txt");
  EXPECT_EQ(ui::TextColumns(line), 79u);
  EXPECT_EQ(line.substr(0, ui::ProgressLine(37).size() + 7), ui::ProgressLine(37) + "  deep/");
  EXPECT_EQ(line.substr(line.size() - std::string("/grüße.txt").size()), "/grüße.txt");
  EXPECT_NE(line.find("..."), std::string::npos);

  EXPECT_EQ(ui::ElideMiddle("grüße", 5), "grüße");
  EXPECT_EQ(ui::ElideMiddle("abcdefghij", 7), "ab...ij");
  EXPECT_EQ(ui::TextColumns("grüße"), 5u);
}

TEST(ConsoleText, NamesFromArchivesCannotSteerTheTerminal) {
  EXPECT_EQ(ui::PrintableText("a\x1b[2Jb\nc\rd\x7f"), "a?[2Jb?c?d?");
  EXPECT_EQ(ui::PrintableText("x\xc2\x9b" "31m"), "x?31m") << "a C1 control sequence introducer";
  EXPECT_EQ(ui::PrintableText("Grüße ☃"), "Grüße ☃");
}

TEST_F(ConsoleFrontEndTest, BoxesArePrintedAsPelorixLinesAndNothingElse) {
  workers.errors = {"Error in a.txt", "Error in b.txt"};
  ConsoleRun run("");
  EXPECT_EQ(run.Run(workers.Services(), {"?Test?", Archive("a.zip")}), CPelorixDlg::kReportedErrors);
  // Not a terminal: no progress line, only the box with one line per text.
  EXPECT_EQ(run.Output(), "Pelorix: Error in a.txt\nError in b.txt\n");
}

// The terminal tells of a long job that ended well in one line, where the
// desktop would show a notification.
TEST_F(ConsoleFrontEndTest, ALongJobEndsWithOneLineSayingWhatWasDone) {
  const ScopedEnvironment home({{"HOME", dir.str()}});
  const auto started = std::chrono::steady_clock::now();
  std::atomic<int> elapsedMs{0};
  workers.work = [&elapsedMs](job::JobState& job) {
    elapsedMs = 5000;
    job.m_filesWritten = 2;
    job.m_trashedFiles = 1;
  };
  JobServices services = workers.Services();
  services.clock = [&] { return started + std::chrono::milliseconds(elapsedMs.load()); };
  ConsoleRun run("");
  EXPECT_EQ(run.Run(std::move(services), {"?UnpackHere?", Archive("a.zip")}), CPelorixDlg::kReportedOk);
  EXPECT_EQ(run.Output(), "Pelorix: Extracted 2 files to ~. 1 earlier file was moved to the Trash.\n");
}

TEST_F(ConsoleFrontEndTest, QuestionsAnswerYesOnlyToY) {
  const std::vector<std::pair<std::string, dialogs::BoxAnswer>> cases = {
      {"y\n", dialogs::BoxAnswer::Yes}, {"YES\n", dialogs::BoxAnswer::Yes}, {"Y", dialogs::BoxAnswer::Yes},
      {"n\n", dialogs::BoxAnswer::No},  {"\n", dialogs::BoxAnswer::No},     {"maybe\n", dialogs::BoxAnswer::No},
      {"", dialogs::BoxAnswer::No},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    ConsoleRun run(input);
    EXPECT_EQ(run.ui->MessageBox("The path \"/x\" doesn't exist.\r\nCreate it?", dialogs::BoxIcon::Question),
              expected);
    EXPECT_EQ(run.Output(), "Pelorix: The path \"/x\" doesn't exist.\nCreate it? (y/N) \n");
  }
}

TEST_F(ConsoleFrontEndTest, ThePasswordPromptAsksAgainAfterAnEmptyAnswer) {
  workers.passwordRequests = 1;
  ConsoleRun run("\nsecret\n");
  EXPECT_EQ(run.Run(workers.Services(), {"?Test?", Archive("a.zip")}), CPelorixDlg::kReportedOk);
  EXPECT_EQ(run.Output(),
            "Enter password for protected files\n"
            "Password for a.zip: \n"
            "Pelorix: Type a password\n"
            "Password for a.zip: \n"
            "Pelorix: Test operation completed without errors\n");
  const auto runs = workers.Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].password, "secret");
}

TEST_F(ConsoleFrontEndTest, EndOfInputAtThePasswordPromptEndsQuietly) {
  workers.passwordRequests = 1;
  ConsoleRun run("");
  EXPECT_EQ(run.Run(workers.Services(), {"?UnpackHere?", Archive("a.rar")}), CPelorixDlg::kOtherEnd);
  EXPECT_EQ(run.Output(), "Enter password for protected files\nPassword for a.rar: \n");
  EXPECT_EQ(workers.Runs().size(), 1u);
}

TEST_F(ConsoleFrontEndTest, TheZipOptionsAreAskedInTheDialogsOrderAndAgainFromTheFailingField) {
  const std::string item = dir / "a.txt";
  WriteFile(item, "abc");
  ConsoleRun run("New\nUltra\nbest\nabc\nxyz\n\nn\nabc\nabc\nstrong\naes-256\ny\n");
  EXPECT_EQ(run.Run(workers.Services(), {"?ZipTo?", WriteListFile(dir, {item}), dir / "Docs.zip"}),
            CPelorixDlg::kReportedOk);
  const std::string levels = "Compression level (Store, Fastest, Fast, Normal, Good, Best) [Normal]: \n";
  const std::string methods = "Encryption (ZipCrypto (compatible), AES-256 (strong)) [ZipCrypto (compatible)]: \n";
  EXPECT_EQ(run.Output(),
            "Set name and parameters for Zip\n"
            "Archive name [Docs.zip]: \n" +
                levels + levels +
                "Type password: \n"
                "Retype password for verification: \n" +
                methods +
                "Save password (y/N): \n"
                "Pelorix: Passwords do not match\n"
                "Type password: \n"
                "Retype password for verification: \n" +
                methods + methods +
                "Save password (y/N): \n");
  EXPECT_EQ(run.dialog->m_zipPath, dir / "New.zip");
  EXPECT_EQ(run.dialog->m_compressionLevel, 9);
  EXPECT_EQ(run.dialog->m_encryptionMethod, job::ZipEncryption::aes256);
  EXPECT_EQ(run.dialog->m_savedPassword, "abc");
  const auto runs = workers.Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].password, "abc");
}

TEST_F(ConsoleFrontEndTest, TheZipOptionsKeepTheProposedValuesOnEmptyAnswers) {
  const std::string item = dir / "a.txt";
  WriteFile(item, "abc");
  ConsoleRun run("\n\n\n\n\n");
  EXPECT_EQ(run.Run(workers.Services(), {"?ZipTo?", WriteListFile(dir, {item}), dir / "Docs.zip"}),
            CPelorixDlg::kReportedOk);
  EXPECT_EQ(run.dialog->m_zipPath, dir / "Docs.zip");
  EXPECT_EQ(run.dialog->m_compressionLevel, 5);
  EXPECT_EQ(run.dialog->m_encryptionMethod, job::ZipEncryption::zipCrypto);
  EXPECT_EQ(run.dialog->m_passwordGiven, 0);
}

TEST_F(ConsoleFrontEndTest, NoAnswerInTheZipOptionsCancelsThem) {
  const std::string item = dir / "a.txt";
  WriteFile(item, "abc");
  const std::string missing = dir / "missing";
  // Ends at the first field; or at the question whether to create a folder.
  for (const std::string& input : {std::string(""), missing + "/x\n\n\n\n\n"}) {
    SCOPED_TRACE(input);
    ConsoleRun run(input);
    EXPECT_EQ(run.Run(workers.Services(), {"?ZipTo?", WriteListFile(dir, {item}), dir / "Docs.zip"}),
              CPelorixDlg::kOtherEnd);
  }
  EXPECT_TRUE(workers.Runs().empty());
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(ConsoleFrontEndTest, TheSavedPasswordFormAsksAgainFromTheFailingField) {
  const std::string item = dir / "a.txt";
  WriteFile(item, "abc");
  ConsoleRun run("pw\n\npw\n");
  EXPECT_EQ(run.Run(workers.Services(), {"?ZipWithMPW?", WriteListFile(dir, {item})}),
            CPelorixDlg::kReportedOk);
  EXPECT_EQ(run.Output(),
            "Set a password: \n"
            "Retype password: \n"
            "Pelorix: You must retype password for verification\n"
            "Retype password: \n");
  const auto runs = workers.Runs();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].password, "pw");
}

TEST_F(ConsoleFrontEndTest, TheTypedFolderPickerOffersTheLastFolder) {
  const std::string cwd = fs::current_path().string();
  struct Case {
    std::string input;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{{"\n", "/data/last"},
                                         {"", ""},
                                         {"/elsewhere/\n", "/elsewhere"},
                                         {"rel/sub\n", cwd + "/rel/sub"}}) {
    SCOPED_TRACE(c.input);
    ConsoleRun run(c.input);
    EXPECT_EQ(run.ui->BrowseFolderClassic("/data/last"), c.expected);
    EXPECT_EQ(run.Output(), "Select a destination folder [/data/last]: \n");
  }
  ConsoleRun cancelled("");
  EXPECT_EQ(cancelled.ui->BrowseFolderModern(), "<CANCELLED>");
}

TEST(ConsoleFrontEnd, DrawsALiveProgressLineOnATerminal) {
  int controller = -1;
  int terminal = -1;
  ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  termios raw{};
  ASSERT_EQ(::tcgetattr(terminal, &raw), 0);
  ::cfmakeraw(&raw);  // what is written arrives unchanged
  ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &raw), 0);
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  {
    ui::ConsoleFrontEnd ui(nullptr, std::make_unique<ui::Terminal>(terminal, input, -1, true));
    ui.SetProgressPos(10);  // nothing before the window is shown
    ui.ShowProgressWindow(std::nullopt);
    ui.SetProgressPos(40);
    ui.SetProgressPos(40);  // unchanged: not drawn again
    ui.SetProgressPos(130);
    ui.MessageBox("Error in a.txt", dialogs::BoxIcon::Error);
    ui.SetProgressPos(100);
    ui.CloseProgressWindow();
  }
  std::string shown;
  char buffer[1024];
  ssize_t got;
  while ((got = ::read(controller, buffer, sizeof buffer)) > 0) shown.append(buffer, static_cast<std::size_t>(got));
  ::close(controller);
  const std::string blank = "\r" + std::string(ui::ProgressLine(0).size(), ' ') + "\r";
  EXPECT_EQ(shown, "\r" + ui::ProgressLine(40) + "\r" + ui::ProgressLine(100) + blank + "Pelorix: Error in a.txt\n" +
                       "\r" + ui::ProgressLine(100) + "\n");
}

TEST(ConsoleFrontEnd, TheLiveLineSaysWhatTheJobDoesAndWhereItIs) {
  int controller = -1;
  int terminal = -1;
  ASSERT_EQ(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
  termios raw{};
  ASSERT_EQ(::tcgetattr(terminal, &raw), 0);
  ::cfmakeraw(&raw);
  ASSERT_EQ(::tcsetattr(terminal, TCSANOW, &raw), 0);
  const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  {
    ui::ConsoleFrontEnd ui(nullptr, std::make_unique<ui::Terminal>(terminal, input, -1, true));
    ui.ShowProgressWindow(std::nullopt);
    ui.SetProgressPos(40);
    ui.SetProgressInfo({"Zipping to Docs.zip", "pics/long\nname.png", 40, "12 s left"});
    ui.SetProgressInfo({"Zipping to Docs.zip", "a.txt", 40, ""});
    ui.CloseProgressWindow();
  }
  std::string shown;
  char buffer[1024];
  ssize_t got;
  while ((got = ::read(controller, buffer, sizeof buffer)) > 0) shown.append(buffer, static_cast<std::size_t>(got));
  ::close(controller);
  const std::string first = ui::ProgressLine(40, "12 s left  pics/long?name.png");
  const std::string second = ui::ProgressLine(40, "a.txt");
  const std::string cleared = "\r" + std::string(ui::ProgressLine(40).size(), ' ') + "\r";
  EXPECT_EQ(shown, "\r" + ui::ProgressLine(40) + cleared + "Zipping to Docs.zip\n\r" + first + "\r" + second +
                       std::string(first.size() - second.size(), ' ') + "\n");
}

TEST(Terminal, CtrlCEndsAWaitingPrompt) {
  int input[2];
  int interrupt[2];
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(interrupt, O_CLOEXEC | O_NONBLOCK), 0);
  const int output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  {
    ui::Terminal terminal(output, input[0], interrupt[0], true);
    // Nothing was typed and the input stays open: only Ctrl-C ends the wait.
    ASSERT_EQ(::write(interrupt[1], "x", 1), 1);
    EXPECT_EQ(terminal.Ask("Password: ", false), std::nullopt);
    EXPECT_FALSE(terminal.LastAskAnswered());
    // The request was taken: the next prompt waits for input again.
    ASSERT_EQ(::write(input[1], "typed\n", 6), 6);
    EXPECT_EQ(terminal.Ask("Password: ", false), "typed");
  }
  for (int fd : {input[1], interrupt[0], interrupt[1]}) ::close(fd);
}

TEST_F(ConsoleFrontEndTest, CtrlCDuringAJobCancelsItLikeEscape) {
  std::atomic<bool> sawCancel{false};
  workers.work = [&sawCancel](job::JobState& job) {
    ::kill(::getpid(), SIGINT);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!job.m_cancelRequested && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    sawCancel = job.m_cancelRequested != 0;
  };
  ConsoleRun run("");
  EXPECT_EQ(run.Run(workers.Services(), {"?Test?", Archive("a.zip")}), CPelorixDlg::kOtherEnd);
  EXPECT_TRUE(sawCancel);
  EXPECT_EQ(run.Output(), "");
  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  base::OleDateTime date;
  EXPECT_NE(registry.DateValue("LastUpdateCheck", date), CBriskRegistry::kOk);
}

}  // namespace
