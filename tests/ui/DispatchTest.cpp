// Whole runs of the progress dialog with fake workers and the scripted front
// end: which message or worker each verb leads to, and the ways a run ends.
#include <gtest/gtest.h>

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>

#include "settings/BriskRegistry.h"
#include "FakeWorkers.h"
#include "TestHarness.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

bool SettingStored(const std::string& name) {
  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection("Settings");
  base::OleDateTime date;
  std::int32_t number = 0;
  return registry.DateValue(name, date) == CBriskRegistry::kOk ||
         registry.NumberValue(name, number) == CBriskRegistry::kOk;
}

class DispatchTest : public ::testing::Test {
 protected:
  IsolatedSettings settings;
  TempDir dir;
  ScriptedFrontEnd ui;
  FakeWorkers workers;
};

TEST_F(DispatchTest, TwoErrorTextsGiveOneBoxOnTwoLinesAndTheSettingsAreSaved) {
  workers.errors = {"Error in a.txt", "Error in b.txt"};
  const std::string archive = dir / "a.zip";
  WriteFile(archive, "");
  const int status = RunDialog(ui, workers.Services(), {"?Test?", WriteListFile(dir, {archive})});

  EXPECT_EQ(status, CPelorixDlg::kReportedErrors);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Error in a.txt\r\nError in b.txt");
  EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
  EXPECT_TRUE(SettingStored("LastUpdateCheck"));
  EXPECT_TRUE(SettingStored("CompressionLevel"));
}

TEST_F(DispatchTest, ATestWithoutErrorsFillsTheBarAndSaysSo) {
  const std::string archive = dir / "a.zip";
  WriteFile(archive, "");
  const int status = RunDialog(ui, workers.Services(), {"?Test?", WriteListFile(dir, {archive})});

  EXPECT_EQ(status, CPelorixDlg::kReportedOk);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Test operation completed without errors");
  EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Information);
  ASSERT_FALSE(ui.progressPositions.empty());
  EXPECT_EQ(ui.progressPositions.back(), 100);
  EXPECT_TRUE(SettingStored("LastUpdateCheck"));
}

TEST_F(DispatchTest, AnUnpackWithoutErrorsEndsWithoutAnyMessage) {
  const std::string archive = dir / "a.zip";
  WriteFile(archive, "");
  EXPECT_EQ(RunDialog(ui, workers.Services(), {"?UnpackHere?", WriteListFile(dir, {archive})}),
            CPelorixDlg::kReportedOk);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(DispatchTest, QuietEndsShowNothingAndSaveNothing) {
  const std::string archive = dir / "a.zip";
  WriteFile(archive, "");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool listFile;
  };
  const std::vector<Case> cases = {
      {"unknown verb", {"?Unzip?"}, true},
      {"verb in another case", {"?test?"}, true},
      {"no argument", {}, false},
      {"a lone folder", {dir.str()}, false},
      {"a lone file that is no archive", {dir / "notes.txt"}, false},
      {"destination picker cancelled", {"?UnpackTo?"}, true},
  };
  WriteFile(dir / "notes.txt", "text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IsolatedSettings fresh;
    ScriptedFrontEnd quiet;
    quiet.modern = true;  // the modern picker, unanswered, is cancelled
    std::vector<std::string> args = c.args;
    if (c.listFile) args.push_back(WriteListFile(dir, {archive}));
    EXPECT_EQ(RunDialog(quiet, workers.Services(), args), CPelorixDlg::kOtherEnd);
    EXPECT_TRUE(quiet.boxes.empty());
    EXPECT_FALSE(SettingStored("LastUpdateCheck"));
    if (c.listFile) {
      EXPECT_FALSE(fs::exists(args.back())) << "the list file is read and deleted";
    }
  }
  EXPECT_TRUE(workers.Runs().empty());
}

TEST_F(DispatchTest, AnUnknownVerbNeverShowsTheWindow) {
  const int status = RunDialog(ui, workers.Services(), {"?Frobnicate?", WriteListFile(dir, {dir / "x"})});
  EXPECT_EQ(status, CPelorixDlg::kOtherEnd);
  EXPECT_FALSE(ui.windowShown);
}

TEST_F(DispatchTest, AListFileThatCannotBeOpenedIsReportedAndEndsQuietly) {
  const std::string missing = dir / "no-such-list.txt";
  EXPECT_EQ(RunDialog(ui, workers.Services(), {"?Zip?", missing}), CPelorixDlg::kOtherEnd);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Unable to open needed temporary file: " + missing + "\r\n");
  EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
  EXPECT_FALSE(ui.windowShown);
  EXPECT_TRUE(workers.Runs().empty());
  EXPECT_FALSE(SettingStored("LastUpdateCheck"));
}

TEST_F(DispatchTest, EveryVerbReachesItsWorkerWithItsDestination) {
  const std::string zip = dir / "Photos.zip";
  const std::string rar = dir / "Music.rar";
  const std::string jar = dir / "lib.jar";
  const std::string picked = dir / "picked";
  for (const auto& file : {zip, rar, jar}) WriteFile(file, "");
  struct Case {
    std::vector<std::string> args;  // a list file naming `item` is appended when set
    std::string item;
    std::string worker;
    std::string destination;
    int testOnly;
  };
  const std::vector<Case> cases = {
      {{"?Zip?"}, zip, "zip", "", 0},
      {{"?Compress?"}, zip, "zip", "", 0},
      {{"?Test?"}, zip, "zipExtract", "", 1},
      {{"?Test?"}, rar, "rar", "", 1},
      {{"?Decompress?"}, zip, "zipExtract", "", 0},
      {{"?UnpackHere?"}, rar, "rar", dir.str(), 0},
      {{"?UnpackHere?"}, jar, "rar", dir.str(), 0},
      {{"?UnpackToFolder?"}, zip, "zipExtract", dir / "Photos", 0},
      {{"?UnpackTo?"}, zip, "zipExtract", picked, 0},
      {{"?UnpackTo?"}, rar, "rar", picked, 0},
      {{zip}, "", "zipExtract", dir.str(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.item);
    [&] {  // a failed ASSERT ends only this row
      IsolatedSettings fresh;
      ScriptedFrontEnd script;
      script.classicFolderAnswers = {picked};
      FakeWorkers fake;
      std::vector<std::string> args = c.args;
      if (!c.item.empty()) args.push_back(WriteListFile(dir, {c.item}));
      EXPECT_EQ(RunDialog(script, fake.Services(), args), CPelorixDlg::kReportedOk);
      const auto runs = fake.Runs();
      ASSERT_EQ(runs.size(), 1u);
      EXPECT_EQ(runs[0].worker, c.worker);
      EXPECT_EQ(runs[0].destination, c.destination);
      EXPECT_EQ(runs[0].testOnly, c.testOnly);
    }();
  }
  EXPECT_TRUE(fs::is_directory(dir / "Photos"));
}

TEST_F(DispatchTest, NoEmptyProgressWindowStandsBehindADialog) {
  const std::string item = dir / "a.txt";
  const std::string zip = dir / "Photos.zip";
  WriteFile(item, "abc");
  WriteFile(zip, "");
  const auto options = CZiptoDlg::Fields{dir / "Docs.zip", 2, "", "", false};
  struct Case {
    const char* what;
    std::string verb;
    std::string item;
  };
  const std::vector<Case> cases = {
      {"zip options", "?ZipTo?", item},
      {"saved password", "?ZipWithMPW?", item},
      {"folder picker", "?UnpackTo?", zip},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each run reads and deletes its own list file.
    const std::vector<std::string> args = {c.verb, WriteListFile(dir, {c.item}), dir / "Docs.zip"};
    IsolatedSettings fresh;
    ScriptedFrontEnd script;
    script.zipOptionsAnswers = {options};
    script.savedPasswordAnswers = {std::make_pair(std::string("pw"), std::string("pw"))};
    script.classicFolderAnswers = {dir / "picked"};
    FakeWorkers fake;
    EXPECT_EQ(RunDialog(script, fake.Services(), args), CPelorixDlg::kReportedOk);
    EXPECT_EQ(fake.Runs().size(), 1u);
    EXPECT_EQ(script.dialogsOverTheWindow, 0);
    EXPECT_TRUE(script.windowShown) << "shown once the job starts";
  }
}

TEST_F(DispatchTest, TheWindowSaysWhatTheJobDoesAndWhereItIs) {
  const std::string source = dir / "Docs";
  fs::create_directories(source + "/pics");
  WriteFile(source + "/pics/p.png", "picture");
  const std::string zip = dir / "backup.zip";
  const std::string rar = dir / "music.rar";
  WriteFile(zip, "");
  WriteFile(rar, "");
  struct Case {
    std::string verb;
    std::string item;
    std::string published;
    std::string action;
    std::string shown;
    std::string path;
  };
  const std::vector<Case> cases = {
      {"?Zip?", source + "/pics", source + "/pics/p.png", "Zipping to Docs.zip", "pics/p.png",
       "Archive: " + dir / "Docs.zip"},
      {"?UnpackHere?", zip, "deep/entry.txt", "Extracting backup.zip", "deep/entry.txt", "Destination: " + dir.str()},
      {"?Test?", rar, "song.mp3", "Testing music.rar", "song.mp3", "Archive: " + rar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    const std::vector<std::string> args = {c.verb, WriteListFile(dir, {c.item}), dir / "Docs.zip"};
    IsolatedSettings fresh;
    ScriptedFrontEnd script;
    // The job goes on only once the progress timer has drawn its state.
    std::promise<void> drawnOnce;
    bool drawnSignalled = false;
    script.onProgress = [&](CPelorixDlg&, int percent) {
      if (percent != 37 || drawnSignalled) return;
      drawnSignalled = true;
      drawnOnce.set_value();
    };
    FakeWorkers fake;
    fake.work = [&c, shown = drawnOnce.get_future().share()](job::JobState& job) {
      job.m_totalBytes = 1000;
      job.m_doneBytes = 375;
      job.m_currentEntry.Publish(c.published);
      EXPECT_EQ(shown.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "never drawn";
    };
    RunDialog(script, fake.Services(), args);
    const auto drawn = std::find_if(script.progressInfos.begin(), script.progressInfos.end(),
                                    [](const dialogs::ProgressInfo& info) { return info.percent == 37; });
    ASSERT_NE(drawn, script.progressInfos.end());
    EXPECT_EQ(drawn->action, c.action);
    EXPECT_EQ(drawn->entry, c.shown);
    EXPECT_EQ(drawn->path, c.path);
    EXPECT_EQ(drawn->amount, "375 bytes of 1.0 KB");
    EXPECT_EQ(drawn->timeLeft, "") << "no estimate in the first two seconds";
    EXPECT_EQ(drawn->speed, "") << "no pace in the first two seconds";
  }
}

// A job that ended well gets a word as it closes when the user may have
// missed its end: it ran more than two seconds, or its window was not in
// front. A test keeps its box instead; a job with errors has its box.
TEST_F(DispatchTest, TheEndOfALongOrUnseenJobIsTold) {
  const std::string archive = dir / "photos.zip";
  WriteFile(archive, "");
  const ScopedEnvironment home({{"HOME", dir.str()}});
  struct Case {
    const char* what;
    std::string verb;
    int ranMs;
    bool inFront;
    bool fails;
    std::int64_t trashed;
    std::optional<dialogs::JobDoneNotice> notice;
  };
  const dialogs::JobDoneNotice extracted{"Extracted 1,204 files to ~/photos", "", dialogs::JobDoneNotice::Show::kFolder,
                                dir / "photos", "Show the files"};
  dialogs::JobDoneNotice trashed = extracted;
  trashed.body = "3 earlier files were moved to the Trash.";
  const dialogs::JobDoneNotice created{"Created ~/out.zip, 1.5 KB", "", dialogs::JobDoneNotice::Show::kItem, dir / "out.zip",
                              "Show the files"};
  const std::vector<Case> cases = {
      {"a short extraction in front", "?UnpackToFolder?", 1000, true, false, 0, std::nullopt},
      {"a long extraction", "?UnpackToFolder?", 3000, true, false, 0, extracted},
      {"a short extraction behind other windows", "?UnpackToFolder?", 1000, false, false, 0, extracted},
      {"a long extraction that replaced files", "?UnpackToFolder?", 3000, true, false, 3, trashed},
      {"a long zip", "?Zip?", 3000, true, false, 0, created},
      {"a long test", "?Test?", 3000, false, false, 0, std::nullopt},
      {"a long extraction with errors", "?UnpackToFolder?", 3000, false, true, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IsolatedSettings fresh;
    ScriptedFrontEnd script;
    script.windowInFront = c.inFront;
    FakeWorkers fake;
    std::atomic<int> elapsedMs{0};
    const auto started = std::chrono::steady_clock::now();
    fake.work = [&c, &elapsedMs](job::JobState& job) {
      elapsedMs = c.ranMs;
      job.m_filesWritten = 1204;
      job.m_trashedFiles = c.trashed;
      if (c.fails) job.m_errors.push_back("Error in a.txt");
      if (!job.m_zipPath.empty()) WriteFile(job.m_zipPath, std::string(1500, 'z'));
    };
    JobServices services = fake.Services();
    services.clock = [&] { return started + std::chrono::milliseconds(elapsedMs.load()); };
    const std::string item = c.verb == "?Zip?" ? dir / "photos" : archive;
    RunDialog(script, std::move(services),
              {c.verb, WriteListFile(dir, {item}), c.verb == "?Zip?" ? dir / "out.zip" : ""});
    if (c.notice) {
      ASSERT_EQ(script.jobNotices.size(), 1u);
      EXPECT_EQ(script.jobNotices[0].summary, c.notice->summary);
      EXPECT_EQ(script.jobNotices[0].body, c.notice->body);
      EXPECT_EQ(script.jobNotices[0].show, c.notice->show);
      EXPECT_EQ(script.jobNotices[0].path, c.notice->path);
      EXPECT_EQ(script.jobNotices[0].action, c.notice->action);
    } else {
      EXPECT_TRUE(script.jobNotices.empty());
    }
    if (c.verb == "?Test?") {
      EXPECT_EQ(script.boxes.size(), 1u) << "the test result keeps its box";
    }
    fs::remove_all(dir / "photos");
    fs::remove(dir / "out.zip");
  }
}

TEST_F(DispatchTest, TheDialogVerbsShowTheirDialogsFirst) {
  const std::string item = dir / "a.txt";
  WriteFile(item, "abc");

  // Zip with the saved password: none saved yet, so the dialog asks for one.
  ui.savedPasswordAnswers = {std::make_pair(std::string("pw"), std::string("pw"))};
  EXPECT_EQ(RunDialog(ui, workers.Services(), {"?ZipWithMPW?", WriteListFile(dir, {item})}),
            CPelorixDlg::kReportedOk);
  EXPECT_EQ(ui.savedPasswordShown, 1);
  ASSERT_EQ(workers.Runs().size(), 1u);
  EXPECT_EQ(workers.Runs()[0].password, "pw");
  EXPECT_EQ(workers.Runs()[0].passwordGiven, 1);

  // Zip to: the options dialog comes first; Cancel there ends the run.
  ScriptedFrontEnd options;
  EXPECT_EQ(RunDialog(options, workers.Services(),
                      {"?ZipTo?", WriteListFile(dir, {item}), dir / "Docs.zip"}),
            CPelorixDlg::kOtherEnd);
  ASSERT_EQ(options.zipOptionsShown.size(), 1u);
  EXPECT_EQ(options.zipOptionsShown[0].name, "Docs.zip");
  EXPECT_EQ(workers.Runs().size(), 1u) << "no zip job after Cancel";
  EXPECT_TRUE(options.boxes.empty());
}

TEST_F(DispatchTest, APasswordRequestAsksAndRunsTheSameJobAgain) {
  const std::string rar = dir / "secret.rar";
  WriteFile(rar, "");
  workers.passwordRequests = 2;
  ui.passwordAnswers = {std::string("first"), std::string("second")};
  EXPECT_EQ(RunDialog(ui, workers.Services(), {"?Test?", WriteListFile(dir, {rar})}),
            CPelorixDlg::kReportedOk);
  EXPECT_EQ(ui.promptMessages,
            (std::vector<std::string>{"Enter password for protected files",
                                      "Password was incorrect\r\nPlease try again"}));
  EXPECT_EQ(ui.promptArchives, (std::vector<std::string>{rar, rar})) << "the prompt names the archive it asks for";
  const auto runs = workers.Runs();
  ASSERT_EQ(runs.size(), 3u);
  for (const auto& run : runs) EXPECT_EQ(run.worker, "rar");
  EXPECT_EQ(runs[2].password, "second");
}

TEST_F(DispatchTest, EscapeDuringTheSizeCountStartsNoWorker) {
  // A tree large enough that the count pumps events many times.
  std::int64_t treeBytes = 0;
  for (int folder = 0; folder < 4; ++folder) {
    const fs::path sub = dir.path() / ("folder" + std::to_string(folder));
    fs::create_directories(sub);
    for (int file = 0; file < 100; ++file) {
      WriteFile((sub / ("f" + std::to_string(file))).string(), std::string(100, 'x'));
      treeBytes += 100;
    }
  }
  // Escape is pressed from the event loop that the count keeps running, as
  // soon as the count has added its first bytes.
  QTimer escape;
  escape.setInterval(0);
  CPelorixDlg* counting = nullptr;
  QObject::connect(&escape, &QTimer::timeout, [&] {
    if (counting->m_totalBytes == 0) return;
    escape.stop();
    counting->OnCancel();
  });
  JobServices services = workers.Services();
  services.checkForUpdate = [&](CPelorixDlg& dlg) {
    counting = &dlg;
    escape.start();
    return false;
  };
  DialogRun run = RunDialogKeep(ui, services, {"?Zip?", WriteListFile(dir, {dir.str()})});

  EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  EXPECT_TRUE(workers.Runs().empty());
  EXPECT_GT(run.dialog->m_totalBytes, 0);
  EXPECT_LT(run.dialog->m_totalBytes, treeBytes) << "the count stopped early";
  EXPECT_EQ(run.dialog->m_cancelRequested, 1);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(SettingStored("LastUpdateCheck"));
}

}  // namespace
