// The password prompt loop around encrypted archives.
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "settings/BriskRegistry.h"
#include "secrets/Crypto.h"
#include "ExtractTestSupport.h"
#include "dialogs/PasswordDialog.h"

using namespace extract_test;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
namespace fs = std::filesystem;

namespace {

constexpr const char* kEnter = "Enter password for protected files";
constexpr const char* kIncorrect = "Password was incorrect\r\nPlease try again";

class PasswordPromptTest : public ::testing::Test {
 protected:
  // plain.txt, then secret.txt encrypted with the password.
  std::string MakeArchive(const std::string& password) {
    WriteFileAt("plain.txt", "open\n");
    WriteFileAt("secret.txt", "hidden\n");
    const std::string archive = work / "locked.zip";
    MustRun("cd " + ShellQuote(work / "in") + " && zip -q " + ShellQuote(archive) + " plain.txt && zip -q -P " +
            ShellQuote(password) + " " + ShellQuote(archive) + " secret.txt");
    return archive;
  }
  void WriteFileAt(const std::string& name, const std::string& content) {
    fs::create_directories(fs::path(work / ("in/" + name)).parent_path());
    testing_support::WriteFile(work / ("in/" + name), content);
  }
  void SaveThePassword(const std::string& password) {
    CCrypto crypto;
    crypto.SetPassPhrase(secrets::CipherPassPhrase());
    std::vector<std::uint8_t> stored;
    ASSERT_TRUE(crypto.EncryptText(password, stored));
    CBriskRegistry registry(CBriskRegistry::Write);
    registry.SetSection("Settings");
    registry.BinaryValue("PWCrypto", stored);
  }

  IsolatedSettings settings;
  TempDir work;
};

TEST_F(PasswordPromptTest, WrongThenRightPasswordExtractsEverything) {
  const std::string archive = MakeArchive("Secret");
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("wrong"), std::string("Secret")};
  auto run = RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages, (std::vector<std::string>{kEnter, kIncorrect}));
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(ReadFile(work / "locked/plain.txt"), "open\n");
  EXPECT_EQ(ReadFile(work / "locked/secret.txt"), "hidden\n");
  EXPECT_EQ(run.dialog->m_passwordGiven, 1);
}

// Notes the password the job state holds as each prompt opens.
class PromptWatchingFrontEnd : public ScriptedFrontEnd {
 public:
  void RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message, const std::string& archiveName) override {
    heldAtPrompt.push_back(dlg.m_password);
    ScriptedFrontEnd::RunPasswordPrompt(dlg, message, archiveName);
  }
  std::vector<std::string> heldAtPrompt;
};

TEST_F(PasswordPromptTest, ARejectedPasswordIsWipedAtOnce) {
  const std::string archive = MakeArchive("Secret");
  PromptWatchingFrontEnd ui;
  ui.passwordAnswers = {std::string("wrong"), std::string("Secret")};
  auto run = RunVerb(ui, "?Test?", archive);
  EXPECT_EQ(ui.heldAtPrompt, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
}

TEST_F(PasswordPromptTest, FittingSavedPasswordShowsNoPrompt) {
  SaveThePassword("Secret");
  const std::string archive = MakeArchive("Secret");
  ScriptedFrontEnd ui;
  RunVerb(ui, "?Test?", archive);
  EXPECT_TRUE(ui.promptMessages.empty());
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"Test operation completed without errors"});
}

TEST_F(PasswordPromptTest, WrongSavedPasswordLeadsToTheFirstPromptText) {
  SaveThePassword("Other");
  const std::string archive = MakeArchive("Secret");
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("Secret")};
  RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages, std::vector<std::string>{kEnter});
  EXPECT_EQ(ReadFile(work / "locked/secret.txt"), "hidden\n");
}

TEST_F(PasswordPromptTest, CancelEndsQuietlyKeepingWhatWasWritten) {
  const std::string archive = MakeArchive("Secret");
  ScriptedFrontEnd ui;  // the exhausted script cancels the prompt
  auto run = RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages, std::vector<std::string>{kEnter});
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  EXPECT_EQ(ReadFile(work / "locked/plain.txt"), "open\n");
  EXPECT_EQ(Snapshot(work / "locked").size(), 1u);
}

TEST_F(PasswordPromptTest, EmptyAnswerIsRefusedAndBlanksAreAPassword) {
  const std::string archive = MakeArchive("  ");
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string(""), std::string("  ")};
  RunVerb(ui, "?UnpackToFolder?", archive);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Type a password");
  EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Warning);
  ASSERT_EQ(ui.focusMoves.size(), 1u);
  EXPECT_EQ(ui.focusMoves[0].controlId, CPasswordDialog::kPasswordField);
  EXPECT_EQ(ui.promptMessages, std::vector<std::string>{kEnter});
  EXPECT_EQ(ReadFile(work / "locked/secret.txt"), "hidden\n");
}

TEST_F(PasswordPromptTest, PassedOverEntriesAreReportedOnceAcrossRestarts) {
  // An escaping entry ahead of the encrypted one is met by every run.
  const std::string archive = work / "mixed.zip";
  WriteFileAt("secret.txt", "hidden\n");
  RunPython("z = zipfile.ZipFile(" + PyString(archive) + R"(, 'w')
z.writestr('../evil.txt', b'x')
z.writestr('plain.txt', b'open')
z.close()
)");
  MustRun("cd " + ShellQuote(work / "in") + " && zip -q -P Secret " + ShellQuote(archive) + " secret.txt");
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("wrong"), std::string("Secret")};
  RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages.size(), 2u);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                              "Passed over ../evil.txt: its path leads outside the destination folder."});
  EXPECT_EQ(ReadFile(work / "mixed/secret.txt"), "hidden\n");
}

// A wrong password that passes the one-byte check of the entry's traditional
// encryption header (about one in 128 does), found by asking libzip, a peer.
std::string WrongPasswordPassingTheCheck(const std::string& archive, const std::string& entry) {
  int error = 0;
  zip_t* opened = zip_open(archive.c_str(), ZIP_RDONLY, &error);
  if (!opened) return "";
  std::string found;
  for (int i = 0; i < 100000 && found.empty(); ++i) {
    const std::string candidate = "wrong" + std::to_string(i);
    if (zip_file_t* file = zip_fopen_encrypted(opened, entry.c_str(), 0, candidate.c_str())) {
      zip_fclose(file);
      found = candidate;
    }
  }
  zip_discard(opened);
  return found;
}

TEST_F(PasswordPromptTest, AWrongPasswordThatPassesTheCheckByteLeadsToThePrompt) {
  const std::string archive = MakeArchive("Secret");
  const std::string wrong = WrongPasswordPassingTheCheck(archive, "secret.txt");
  ASSERT_FALSE(wrong.empty());
  for (const char* verb : {"?UnpackToFolder?", "?Test?"}) {
    ScriptedFrontEnd ui;
    ui.passwordAnswers = {wrong, std::string("Secret")};
    auto run = RunVerb(ui, verb, archive);
    EXPECT_EQ(ui.promptMessages, (std::vector<std::string>{kEnter, kIncorrect})) << verb;
    EXPECT_EQ(run.status, CPelorixDlg::kReportedOk) << verb;
  }
  EXPECT_EQ(ReadFile(work / "locked/secret.txt"), "hidden\n");
}

TEST_F(PasswordPromptTest, ASavedPasswordThatPassesTheCheckByteDoesNotLockTheUserOut) {
  const std::string archive = MakeArchive("Secret");
  const std::string wrong = WrongPasswordPassingTheCheck(archive, "secret.txt");
  ASSERT_FALSE(wrong.empty());
  SaveThePassword(wrong);
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("Secret")};
  RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages, std::vector<std::string>{kEnter});
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ReadFile(work / "locked/secret.txt"), "hidden\n");
}

TEST_F(PasswordPromptTest, DamageUnderTheRightPasswordIsReportedOnTheSecondTry) {
  const std::string archive = MakeArchive("Secret");
  FlipDataByte(archive, "secret.txt", 14);  // past the 12-byte encryption header
  ScriptedFrontEnd ui;
  ui.passwordAnswers = {std::string("Secret"), std::string("Secret"), std::string("Secret")};
  auto run = RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_EQ(ui.promptMessages, (std::vector<std::string>{kEnter, kIncorrect}));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_TRUE(ui.boxes[0].text == "Crc is mismatched. Entry 2, secret.txt." ||
              ui.boxes[0].text == "Zlib library error (data error). Entry 2, secret.txt.")
      << ui.boxes[0].text;
  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  // Nothing is kept of data that failed under a password.
  EXPECT_EQ(Snapshot(work / "locked").count("secret.txt"), 0u);
  EXPECT_EQ(ReadFile(work / "locked/plain.txt"), "open\n");
}

TEST_F(PasswordPromptTest, EscapeAtThePromptLeavesNoFolderTheRunCreated) {
  // Only encrypted entries, in a folder: nothing is written before the prompt.
  WriteFileAt("deep/secret.txt", "hidden\n");
  const std::string archive = work / "secret.zip";
  MustRun("cd " + ShellQuote(work / "in") + " && zip -q -r -P Secret " + ShellQuote(archive) + " deep");
  using Answers = std::deque<std::optional<std::string>>;
  for (const Answers& answers : {Answers{}, Answers{std::string("wrong")}}) {
    ScriptedFrontEnd ui;
    ui.passwordAnswers = answers;
    RunVerb(ui, "?UnpackToFolder?", archive);
    EXPECT_FALSE(fs::exists(work / "secret")) << answers.size();
  }
  // A folder that was there before stays.
  fs::create_directory(work / "secret");
  ScriptedFrontEnd ui;
  RunVerb(ui, "?UnpackToFolder?", archive);
  EXPECT_TRUE(fs::is_directory(work / "secret"));
}

TEST(PasswordDialogTest, AnswersAreWrittenIntoTheJobState) {
  testing_support::EnsureApplication();
  ScriptedFrontEnd ui;
  CPelorixDlg dialog(ui, {});
  CPasswordDialog prompt(&dialog);
  prompt.OnCancel();
  EXPECT_EQ(dialog.m_dialogCancelled, 1);
  EXPECT_EQ(dialog.m_passwordGiven, 0);
}

}  // namespace
