// Whole zip jobs on odd selections: names that are not UTF-8, items that
// would share an entry name, files that cannot be stat'ed or are gone, the
// archive inside the selected folder, selections of nothing, times the DOS
// date cannot hold. No selected file may be dropped without a word.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "TestHarness.h"
#include "InterposedCalls.h"
#include "ZipTestSupport.h"

using testing_support::DialogRun;
using testing_support::IsolatedSettings;
using testing_support::LocalTime;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteFile;
using namespace zip_testing;

namespace {

std::string EntryContent(const std::string& archive, const std::string& name) {
  std::string output;
  EXPECT_EQ(RunCommand("unzip -p " + ShellQuote(archive) + " " + ShellQuote(name), &output), 0) << name;
  return output;
}

}  // namespace

TEST(ZipSelection, NamesThatAreNotUtf8AreStoredAsTheirBytes) {
  IsolatedSettings settings;
  TempDir dir;
  // Latin-1 names, as an old file system or a copied camera card gives them.
  const std::string latinFile = "caf\xe9.txt";
  const std::string latinFolder = "d\xfcr";
  std::filesystem::create_directories(dir / ("Work/" + latinFolder));
  WriteFile(dir / ("Work/" + latinFile), "coffee\n");
  WriteFile(dir / ("Work/" + latinFolder + "/in.txt"), "inside\n");
  WriteFile(dir / ("Work/" + latinFolder + "/" + latinFile), "nested\n");
  WriteFile(dir / "Work/grün.txt", "utf-8 name\n");
  const std::string archive = dir / "out.zip";
  ScriptedFrontEnd ui;
  const DialogRun run = RunZipVerb(
      ui, dir, "?Zip?",
      {dir / ("Work/" + latinFile), dir / ("Work/" + latinFolder), dir / "Work/grün.txt"}, archive);

  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(UnzipTest(archive), 0);
  EXPECT_EQ(SevenZipTest(archive), 0);
  const auto entries = ReadEntries(archive);
  std::vector<std::string> rawNames;
  for (const auto& entry : entries) rawNames.push_back(entry.rawName);
  std::sort(rawNames.begin() + 2, rawNames.end() - 1);
  EXPECT_EQ(rawNames, (std::vector<std::string>{latinFile, latinFolder + "/", latinFolder + "/" + latinFile,
                                                latinFolder + "/in.txt", "grün.txt"}));
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.rawName);
    EXPECT_EQ(entry.utf8Name(), entry.rawName == "grün.txt");
  }
}

TEST(ZipSelection, ItemsThatWouldShareANameAreAllStored) {
  struct Case {
    const char* what;
    std::vector<std::string> items;        // below the test folder
    std::vector<std::string> names;        // the archive's entries, in order
    std::vector<std::string> renamed;      // "item as name", below the test folder
  };
  const Case cases[] = {
      {"two files of one name from two folders",
       {"a/report.txt", "b/report.txt"},
       {"report.txt", "report (2).txt"},
       {"b/report.txt as report (2).txt"}},
      {"three of them",
       {"a/report.txt", "b/report.txt", "c/report.txt"},
       {"report.txt", "report (2).txt", "report (3).txt"},
       {"b/report.txt as report (2).txt", "c/report.txt as report (3).txt"}},
      {"two folders of one name",
       {"a/docs", "b/docs"},
       {"docs/", "docs/f.txt", "docs (2)/", "docs (2)/f.txt"},
       {"b/docs as docs (2)"}},
      {"names without an extension or with a leading dot",
       {"a/README", "b/README", "a/.profile", "b/.profile"},
       {"README", "README (2)", ".profile", ".profile (2)"},
       {"b/README as README (2)", "b/.profile as .profile (2)"}},
      {"a file and a folder of one name",
       {"a/docs", "c/docs"},
       {"docs/", "docs/f.txt", "docs (2)"},
       {"c/docs as docs (2)"}},
      {"folder names that differ from the root in case only",
       {"a/report.txt", "A/report.txt"},
       {"report.txt", "report (2).txt"},
       {"A/report.txt as report (2).txt"}},
      {"a numbered name never takes the first name of another item",
       {"a/docs", "a/docs (2)/f.txt", "b/docs"},
       {"docs/", "docs/f.txt", "docs (2)/f.txt", "docs (3)/", "docs (3)/f.txt"},
       {"b/docs as docs (3)"}},
      {"an item inside a folder that was given a numbered name",
       {"a/docs", "b/docs", "a/docs (2)/f.txt"},
       {"docs/", "docs/f.txt", "docs (2)/", "docs (2)/f.txt", "docs (2)/f (2).txt"},
       {"b/docs as docs (2)", "a/docs (2)/f.txt as docs (2)/f (2).txt"}},
      {"one item selected twice", {"a/report.txt", "a/report.txt"}, {"report.txt"}, {}},
      {"a file of a selected folder selected again", {"a/docs", "a/docs/f.txt"}, {"docs/", "docs/f.txt"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IsolatedSettings settings;
    TempDir dir;
    for (const char* folder : {"a", "A", "b", "c"}) {
      std::filesystem::create_directories(dir / folder);
      WriteFile(dir / (std::string(folder) + "/report.txt"), std::string("report of ") + folder);
      WriteFile(dir / (std::string(folder) + "/README"), std::string("readme of ") + folder);
      WriteFile(dir / (std::string(folder) + "/.profile"), std::string("profile of ") + folder);
    }
    for (const char* folder : {"a", "b"}) {
      std::filesystem::create_directories(dir / (std::string(folder) + "/docs"));
      WriteFile(dir / (std::string(folder) + "/docs/f.txt"), std::string("f of ") + folder);
    }
    WriteFile(dir / "c/docs", "a file named docs");
    std::filesystem::create_directories(dir / "a/docs (2)");
    WriteFile(dir / "a/docs (2)/f.txt", "f of a/docs (2)");
    std::vector<std::string> items;
    for (const auto& item : c.items) items.push_back(dir / item);
    const std::string archive = dir / "out.zip";
    ScriptedFrontEnd ui;
    const DialogRun run = RunZipVerb(ui, dir, "?Zip?", items, archive);

    EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
    EXPECT_EQ(Names(ReadEntries(archive)), c.names);
    EXPECT_EQ(UnzipTest(archive), 0);
    if (c.renamed.empty()) {
      EXPECT_TRUE(ui.boxes.empty());
      continue;
    }
    std::string expected = "These items are stored under other names, as their names were taken:";
    for (const auto& line : c.renamed) expected += "\r\n" + dir / line;
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, expected);
    EXPECT_EQ(ui.boxes[0].icon, BoxIcon::Information);
  }
  // The renamed entries hold their own files' data.
  IsolatedSettings settings;
  TempDir dir;
  for (const char* folder : {"a", "b"}) {
    std::filesystem::create_directories(dir / (std::string(folder) + "/docs"));
    WriteFile(dir / (std::string(folder) + "/docs/f.txt"), std::string("f of ") + folder);
  }
  ScriptedFrontEnd ui;
  RunZipVerb(ui, dir, "?Zip?", {dir / "a/docs", dir / "b/docs"}, dir / "out.zip");
  EXPECT_EQ(EntryContent(dir / "out.zip", "docs/f.txt"), "f of a");
  EXPECT_EQ(EntryContent(dir / "out.zip", "docs (2)/f.txt"), "f of b");
}

// A file listed in a folder that cannot be stat'ed fails the job, named, as
// an unlistable folder does; nothing is silently left out.
TEST(ZipSelection, AListedFileThatCannotBeStatedFailsTheJobByName) {
  IsolatedSettings settings;
  TempDir dir;
  // The file's path is longer than the system takes, its folder's is not.
  std::string folder = dir / "Deep";
  const std::string component(250, 'd');
  while (folder.size() < 3600) folder += "/" + component;
  folder += "/" + std::string(3950 - folder.size() - 1, 'e');
  std::filesystem::create_directories(folder);
  WriteFile(dir / "Deep/first.txt", "first");
  const std::string name(250, 'f');
  const int folderFd = ::open(folder.c_str(), O_PATH | O_DIRECTORY);
  ASSERT_GE(folderFd, 0);
  const int fd = ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
  ::close(folderFd);
  const std::string archive = dir / "out.zip";
  WriteFile(archive, "earlier");

  ScriptedFrontEnd ui;
  const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {dir / "Deep"}, archive);
  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  ASSERT_EQ(ui.boxes.size(), 1u);
  // The description is cut to the job's limit of 1,023 characters.
  const std::string description = "Cannot open " + folder + "/" + name + ": File name too long";
  EXPECT_EQ(ui.boxes[0].text, "Error trying to create Zip file.\r\n" + description.substr(0, 1023));
  EXPECT_EQ(ReadFile(archive), "earlier");
  EXPECT_EQ(FolderContents(dir.str()), (std::vector<std::string>{"Deep", "out.zip"}));
}

TEST(ZipSelection, FilesGoneSinceTheyWereListedAreNamed) {
  IsolatedSettings settings;
  TempDir dir;
  std::filesystem::create_directories(dir / "Work/sub");
  WriteFile(dir / "Work/kept.txt", "kept");
  WriteFile(dir / ("Work/" + std::string(kVanishingPrefix) + "1.txt"), "gone");
  WriteFile(dir / ("Work/sub/" + std::string(kVanishingPrefix) + "2.txt"), "gone too");
  WriteFile(dir / "Work/sub/also-kept.txt", "kept");
  const std::string archive = dir / "out.zip";
  ScriptedFrontEnd ui;
  const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {dir / "Work"}, archive);

  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text,
            "These files were gone before they could be added and are not in the archive:\r\n" +
                dir / ("Work/" + std::string(kVanishingPrefix) + "1.txt") + "\r\n" +
                dir / ("Work/sub/" + std::string(kVanishingPrefix) + "2.txt"));
  EXPECT_EQ(ui.boxes[0].icon, BoxIcon::Error);
  // The archive holds everything that was there.
  EXPECT_EQ(UnzipTest(archive), 0);
  auto names = Names(ReadEntries(archive));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Work/", "Work/kept.txt", "Work/sub/also-kept.txt"}));
}

TEST(ZipSelection, TheArchiveIsNeverPackedIntoItself) {
  IsolatedSettings settings;
  TempDir dir;
  std::filesystem::create_directories(dir / "Work");
  WriteFile(dir / "Work/a.txt", "a");
  const std::string archive = dir / "Work/Work.zip";
  // The second run finds the first run's archive in the folder it zips, and
  // once it is named as an item of its own as well.
  for (const bool namedToo : {false, false, true}) {
    SCOPED_TRACE(namedToo ? "named as an item" : "inside the folder");
    std::vector<std::string> items{dir / "Work"};
    if (namedToo) items.push_back(archive);
    ScriptedFrontEnd ui;
    const DialogRun run = RunZipVerb(ui, dir, "?Zip?", items, archive);
    EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Names(ReadEntries(archive)), (std::vector<std::string>{"Work/", "Work/a.txt"}));
    EXPECT_EQ(FolderContents(dir / "Work"), (std::vector<std::string>{"Work.zip", "a.txt"}));
  }
}

TEST(ZipSelection, ASelectionOfNothingThatExistsLeavesTheTargetAlone) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"a list of stars only", {}},
      {"items that are gone", {"gone.txt", "gone folder"}},
  };
  for (const auto& [what, names] : cases) {
    SCOPED_TRACE(what);
    IsolatedSettings settings;
    TempDir dir;
    const std::string archive = dir / "important.zip";
    WriteFile(archive, "an important earlier archive");
    std::vector<std::string> items;
    for (const auto& name : names) items.push_back(dir / name);
    ScriptedFrontEnd ui;
    const DialogRun run = RunZipVerb(ui, dir, "?Zip?", items, archive);
    EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nothing to zip: " + dir / "list.txt" + " names no item that exists.");
    EXPECT_EQ(ui.boxes[0].icon, BoxIcon::Error);
    EXPECT_EQ(ReadFile(archive), "an important earlier archive");
    EXPECT_EQ(FolderContents(dir.str()), std::vector<std::string>{"important.zip"});
  }
}

// Selected special files are passed over; with nothing else the archive is
// an empty one, made with the permissions the umask gives and without the
// worker ever changing the process's umask.
TEST(ZipSelection, OnlySpecialFilesGiveAnEmptyArchive) {
  IsolatedSettings settings;
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  const std::string archive = dir / "out.zip";
  const mode_t previous = ::umask(027);
  const int umaskCallsBefore = UmaskCalls();
  ScriptedFrontEnd ui;
  const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {dir / "pipe"}, archive);
  const int umaskCalls = UmaskCalls() - umaskCallsBefore;
  ::umask(previous);

  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(ReadEntries(archive).empty());
  EXPECT_EQ(std::filesystem::file_size(archive), 22u);
  struct stat info {};
  ASSERT_EQ(::stat(archive.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(umaskCalls, 0);
}

TEST(ZipSelection, TimesBeyondTheDosDateAreClamped) {
  IsolatedSettings settings;
  TempDir dir;
  const std::pair<const char*, std::string> cases[] = {
      {"2024.txt", "2024-05-06T07:08:10"},
      {"2110.txt", "2107-12-31T23:59:58"},
      {"2200.txt", "2107-12-31T23:59:58"},
  };
  const std::pair<const char*, std::time_t> times[] = {{"2024.txt", LocalTime(2024, 5, 6, 7, 8, 10)},
                                                       {"2110.txt", LocalTime(2110, 6, 1, 12, 0, 0)},
                                                       {"2200.txt", LocalTime(2200, 1, 1, 0, 0, 0)}};
  for (const auto& [name, time] : times) {
    WriteFile(dir / name, "x");
    SetMtime(dir / name, time);
  }
  const std::string archive = dir / "out.zip";
  ScriptedFrontEnd ui;
  RunZipVerb(ui, dir, "?Zip?", {dir / "2024.txt", dir / "2110.txt", dir / "2200.txt"}, archive);
  const auto entries = ReadEntries(archive);
  for (const auto& [name, stamp] : cases) {
    const Entry* entry = Find(entries, name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->dosTime, stamp) << name;
  }
}
