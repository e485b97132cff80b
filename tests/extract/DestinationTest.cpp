// Where each verb extracts, and the folder pickers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "ExtractTestSupport.h"

using namespace extract_test;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
namespace fs = std::filesystem;

namespace {

// Each test builds a small archive in a temporary folder, queues the answers a picker or password
// prompt will need in a ScriptedFrontEnd, and only then runs one verb. What happened is read
// afterwards from the disk, from the boxes the front end recorded and from the status of the run.
// The settings live as long as the test, so a folder stored by one run is offered by the next run
// of the same test. The source of the archive stays in "in", so the extracted file is looked for
// in other folders.
class DestinationTest : public ::testing::Test {
 protected:
  // An archive holding dir/inner.txt, optionally encrypted.
  std::string MakeArchive(const std::string& path, const char* password = nullptr) {
    // zip does not make the folder its archive goes to, so "deep/a.zip" would fail without this.
    fs::create_directories(fs::path(path).parent_path());
    fs::create_directories(work / "in/dir");
    testing_support::WriteFile(work / "in/dir/inner.txt", "inner\n");
    // The cd makes zip store the name as dir/inner.txt, which the tests then append to the
    // expected destination. It also means a relative archive path would be taken from the "in"
    // folder.
    MustRun("cd " + ShellQuote(work / "in") + " && zip -q " +
            (password ? "-P " + ShellQuote(password) + " " : std::string()) + ShellQuote(path) +
            " dir/inner.txt");
    return path;
  }

  IsolatedSettings settings;
  TempDir work;
};

// The archive lies one level down, in "deep", so unpacking into the work folder itself would not
// pass for unpacking beside the archive.
TEST_F(DestinationTest, UnpackHereWritesBesideTheArchive) {
  const std::string archive = MakeArchive(work / "deep/a.zip");
  ScriptedFrontEnd ui;
  RunVerb(ui, "?UnpackHere?", archive);
  EXPECT_EQ(ReadFile(work / "deep/dir/inner.txt"), "inner\n");
}

// No verb is given here, only the path, so this goes through RunDialog, which returns the status
// itself.
TEST_F(DestinationTest, LoneArchiveArgumentUnpacksBesideItself) {
  const std::string archive = MakeArchive(work / "lone/b.zip");
  ScriptedFrontEnd ui;
  const int status = testing_support::RunDialog(ui, ExtractServices(), {archive});
  EXPECT_EQ(status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(ReadFile(work / "lone/dir/inner.txt"), "inner\n");
}

// The folder's name is the archive's without ".zip", with the space kept. The second run also
// meets the inner.txt of the first and must still end without a box.
TEST_F(DestinationTest, UnpackToFolderCreatesOrReusesTheArchivesFolder) {
  const std::string archive = MakeArchive(work / "Photos 2010.zip");
  for (int run = 0; run < 2; ++run) {  // the second run finds the folder there
    ScriptedFrontEnd ui;
    RunVerb(ui, "?UnpackToFolder?", archive);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ReadFile(work / "Photos 2010/dir/inner.txt"), "inner\n");
  }
}

// "blocked" is the folder name derived from blocked.zip. As a regular file already has that name,
// the run must stop with one error box, end as kOtherEnd and leave the file as it was.
TEST_F(DestinationTest, UnpackToFolderThatCannotBeCreatedRunsNoJob) {
  const std::string archive = MakeArchive(work / "blocked.zip");
  testing_support::WriteFile(work / "blocked", "a file where the folder would go");
  ScriptedFrontEnd ui;
  auto run = RunVerb(ui, "?UnpackToFolder?", archive);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "Unable to create folder: " + work / "blocked");
  EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
  EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  EXPECT_EQ(ReadFile(work / "blocked"), "a file where the folder would go");
}

// A folder the run made and left empty goes at every end: after an error,
// after entries that all failed, after an archive of folder entries only;
// a folder that was there before stays.
TEST_F(DestinationTest, FoldersTheRunMadeAndLeftEmptyGoAtEveryEnd) {
  struct Case {
    const char* what;
    const char* script;  // Python writing the archive at `path`
  };
  // In the second case the local header takes 30 bytes and the name 16, so byte 46 is the first of
  // the deflate stream. 0xFF there sets both block type bits, a type deflate does not allow. The
  // entry lies in deep/er, so nested folders are covered too.
  const Case cases[] = {
      {"not a ZIP archive", "open(path, 'wb').write(b'x' * 5000)"},
      {"its only file damaged",
       "z = zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED)\n"
       "z.writestr('deep/er/file.txt', b'text ' * 500)\n"
       "z.close()\n"
       "data = bytearray(open(path, 'rb').read())\n"
       "data[30 + len('deep/er/file.txt')] = 0xFF\n"
       "open(path, 'wb').write(data)"},
      {"folder entries only",
       "z = zipfile.ZipFile(path, 'w')\nz.writestr('top/', b'')\nz.writestr('top/inner/', b'')\nz.close()"},
  };
  int number = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own archive and folder, case1 to case3, so nothing left by one can affect
    // the next.
    const std::string name = "case" + std::to_string(++number);
    const std::string archive = work / (name + ".zip");
    RunPython("path = " + PyString(archive) + "\n" + c.script);
    ScriptedFrontEnd ui;
    RunVerb(ui, "?UnpackToFolder?", archive);
    EXPECT_FALSE(fs::exists(work / name));
    // Made before the run, the folder stays.
    fs::create_directory(work / name);
    // A fresh front end serves the second run, so nothing recorded or queued for the first carries
    // over.
    ScriptedFrontEnd again;
    RunVerb(again, "?UnpackToFolder?", archive);
    // The folder itself must survive because this run did not make it, yet it must be empty:
    // nothing of deep/er or top/inner may remain inside.
    EXPECT_TRUE(fs::is_directory(work / name));
    EXPECT_TRUE(fs::is_empty(work / name));
  }
}

// Three outcomes of the modern picker are told apart: no answer ends silently, an empty answer
// brings a box, and a path starts the job. The first two share the status kOtherEnd.
TEST_F(DestinationTest, ModernPickerAnswers) {
  const std::string archive = MakeArchive(work / "c.zip");
  {
    ScriptedFrontEnd ui;  // no answer: the picker was cancelled
    ui.modern = true;
    auto run = RunVerb(ui, "?UnpackTo?", archive);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  }
  {
    ScriptedFrontEnd ui;
    ui.modern = true;
    ui.modernFolderAnswers = {""};
    auto run = RunVerb(ui, "?UnpackTo?", archive);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"No folder selected"});
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  }
  {
    ScriptedFrontEnd ui;  // a folder that does not exist yet is made by the job
    ui.modern = true;
    ui.modernFolderAnswers = {work / "picked/new"};
    RunVerb(ui, "?UnpackTo?", archive);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ReadFile(work / "picked/new/dir/inner.txt"), "inner\n");
  }
  // None of the three runs may have made a folder named after c.zip, which is what
  // ?UnpackToFolder? would do.
  EXPECT_EQ(Snapshot(work.str()).count("c"), 0u);
}

// With ui.modern left unset the classic picker is used. classicFolderDefaults records the folder
// each picker was opened with, which shows what the previous run stored.
TEST_F(DestinationTest, ClassicPickerRemembersTheFolderOfANormalEnd) {
  const std::string archive = MakeArchive(work / "d.zip");
  {
    ScriptedFrontEnd ui;
    ui.classicFolderAnswers = {work / "chosen"};
    RunVerb(ui, "?UnpackTo?", archive);
    // Nothing has been stored yet, so the first picker opens with an empty default.
    EXPECT_EQ(ui.classicFolderDefaults, std::vector<std::string>{""});
    EXPECT_EQ(ReadFile(work / "chosen/dir/inner.txt"), "inner\n");
  }
  {
    ScriptedFrontEnd ui;  // cancelled: the stored folder stays as it was
    auto run = RunVerb(ui, "?UnpackTo?", archive);
    EXPECT_EQ(ui.classicFolderDefaults, std::vector<std::string>{work / "chosen"});
    // Unlike the modern picker, the classic one answers a cancel with a box.
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"No folder selected"});
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  }
  ScriptedFrontEnd ui;
  ui.classicFolderAnswers = {work / "chosen"};
  RunVerb(ui, "?UnpackTo?", archive);
  // This default can only be right if the cancelled run in between neither cleared nor changed the
  // stored folder.
  EXPECT_EQ(ui.classicFolderDefaults, std::vector<std::string>{work / "chosen"});
}

TEST_F(DestinationTest, PasswordRestartDoesNotAskForTheFolderAgain) {
  const std::string archive = MakeArchive(work / "e.zip", "Secret");
  ScriptedFrontEnd ui;
  ui.modern = true;
  // Two folders are queued but only one may be used. A second question after the wrong password
  // would take "never" as well and leave the queue empty instead of holding one answer.
  ui.modernFolderAnswers = {work / "target", work / "never"};
  ui.passwordAnswers = {std::string("wrong"), std::string("Secret")};
  RunVerb(ui, "?UnpackTo?", archive);
  EXPECT_EQ(ui.promptMessages.size(), 2u);
  EXPECT_EQ(ui.modernFolderAnswers.size(), 1u);
  EXPECT_EQ(ReadFile(work / "target/dir/inner.txt"), "inner\n");
}

TEST_F(DestinationTest, DecompressWritesBelowTheCurrentFolder) {
  const std::string archive = MakeArchive(work / "f.zip");
  fs::create_directory(work / "cwd");
  const fs::path previous = fs::current_path();
  fs::current_path(work / "cwd");
  ScriptedFrontEnd ui;
  RunVerb(ui, "?Decompress?", archive);
  // The current folder belongs to the whole process, so it is put back right after the run, before
  // later tests or the removal of the temporary folder can be affected.
  fs::current_path(previous);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ReadFile(work / "cwd/dir/inner.txt"), "inner\n");
}

TEST_F(DestinationTest, TestWritesNothing) {
  const std::string archive = MakeArchive(work / "g.zip");
  // Taken after the archive is made, so g.zip and its source folder are part of both snapshots and
  // any new, changed or missing file shows up as a difference.
  const Tree before = Snapshot(work.str());
  ScriptedFrontEnd ui;
  auto run = RunVerb(ui, "?Test?", archive);
  EXPECT_EQ(run.dialog->m_testOnly, 1);
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"Test operation completed without errors"});
  EXPECT_EQ(Snapshot(work.str()), before);
}

}  // namespace
