// Whole zip jobs on odd selections: names that are not UTF-8, items that
// would share an entry name, files that cannot be stat'ed or are gone, the
// archive inside the selected folder, selections of nothing, times the DOS
// date cannot hold. No selected file may be dropped without a word.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <sstream>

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

// Creates the folders of `relative` below `root` one by one, as a path that
// long cannot be used whole; returns the folder's full path.
std::string MakeDeepFolder(const std::string& root, const std::string& relative) {
  int fd = ::open(root.c_str(), O_PATH | O_DIRECTORY);
  std::size_t at = 0;
  while (at <= relative.size()) {
    const std::size_t slash = std::min(relative.find('/', at), relative.size());
    const std::string part = relative.substr(at, slash - at);
    ::mkdirat(fd, part.c_str(), 0755);
    const int next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY);
    ::close(fd);
    fd = next;
    at = slash + 1;
  }
  ::close(fd);
  return root + "/" + relative;
}

void WriteDeepFile(const std::string& root, const std::string& relative, const std::string& name,
                   const std::string& data) {
  int fd = ::open(root.c_str(), O_PATH | O_DIRECTORY);
  std::size_t at = 0;
  while (at <= relative.size()) {
    const std::size_t slash = std::min(relative.find('/', at), relative.size());
    const int next = ::openat(fd, relative.substr(at, slash - at).c_str(), O_PATH | O_DIRECTORY);
    ::close(fd);
    fd = next;
    at = slash + 1;
  }
  const int file = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::close(fd);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::write(file, data.data(), data.size()), static_cast<ssize_t>(data.size()));
  ::close(file);
}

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
    EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Information);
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
// an unlistable folder does; nothing is silently left out. Deeper than a
// path can reach, the reason names the whole path.
TEST(ZipSelection, AListedFileThatCannotBeStatedFailsTheJobByName) {
  IsolatedSettings settings;
  TempDir dir;
  const std::string name = std::string(kUnstatablePrefix) + std::string(200, 'f');
  std::string deep = "Deep";
  while (deep.size() < 5000) deep += "/" + std::string(250, 'd');
  for (const std::string& folder : {std::string("Work"), deep}) {
    SCOPED_TRACE(folder.substr(0, 10));
    const std::string full = MakeDeepFolder(dir.str(), folder);
    WriteDeepFile(dir.str(), folder, name, "x");
    WriteFile(dir / "Work/first.txt", "first");
    const std::string archive = dir / "out.zip";
    WriteFile(archive, "earlier");
    const auto before = FolderContents(dir.str());

    ScriptedFrontEnd ui;
    const std::string top = folder.substr(0, 4);
    const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {dir / top}, archive);
    EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Error trying to create Zip file.\r\nCannot open " + full + "/" + name + ": Input/output error");
    EXPECT_EQ(ReadFile(archive), "earlier");
    EXPECT_EQ(FolderContents(dir.str()), before);
  }
}

// A tree deeper than a path can name is zipped whole, through its folders.
TEST(ZipSelection, ATreeDeeperThanAPathCanNameIsZipped) {
  IsolatedSettings settings;
  TempDir dir;
  std::string deep = "Deep";
  while (deep.size() < 6000) deep += "/" + std::string(200, 'd');
  MakeDeepFolder(dir.str(), deep);
  WriteDeepFile(dir.str(), deep, "bottom.txt", std::string(3000, 'b'));
  const std::string archive = dir / "out.zip";
  ScriptedFrontEnd ui;
  const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {dir / "Deep"}, archive);
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_TRUE(ui.boxes.empty());
  const auto entries = ReadEntries(archive);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Deep/");
  EXPECT_EQ(entries[1].name, deep + "/bottom.txt");
  EXPECT_EQ(entries[1].size, 3000u);
  EXPECT_EQ(SevenZipTest(archive), 0);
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
  EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
  // The archive holds everything that was there.
  EXPECT_EQ(UnzipTest(archive), 0);
  auto names = Names(ReadEntries(archive));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Work/", "Work/kept.txt", "Work/sub/also-kept.txt"}));
}

// Files that change between the walk that listed them and the worker that
// reads them: a link or a pipe swapped in is neither followed nor waited on,
// another file is not read in the listed one's place; each is left out by
// name. A file that shrinks or grows is stored as read and named; a socket
// and another name of the archive being replaced are named too.
TEST(ZipSelection, ItemsThatChangeAfterTheWalkAreNamedAndNeverFollowed) {
  IsolatedSettings settings;
  TempDir dir;
  WriteFile(dir / "private.txt", "the user's private data");
  SetPrivateTarget(dir / "private.txt");
  std::filesystem::create_directories(dir / "Work");
  WriteFile(dir / "Work/kept.txt", "kept data, as it was");
  for (const char* prefix : {kSwappedForLinkPrefix, kSwappedForPipePrefix, kSwappedForFilePrefix}) {
    WriteFile(dir / ("Work/" + std::string(prefix) + "1.txt"), "the data that was listed");
  }
  WriteFile(dir / ("Work/" + std::string(kShrinkingPrefix) + "1.bin"), std::string(2 << 20, 's'));
  WriteFile(dir / ("Work/" + std::string(kGrowingPrefix) + "1.txt"), std::string(10000, 'g'));
  const std::string archive = dir / "out.zip";
  WriteFile(archive, "earlier archive");
  std::filesystem::create_hard_link(archive, dir / "Work/another-name.zip");
  const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address {};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir / "Work/socket";
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  ScriptedFrontEnd ui;
  const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {dir / "Work"}, archive);
  ::close(listening);

  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::string heading = "These items are left out of the archive or stored otherwise than listed:\r\n";
  ASSERT_EQ(ui.boxes[0].text.rfind(heading, 0), 0u) << ui.boxes[0].text;
  std::vector<std::string> lines;
  std::stringstream rest(ui.boxes[0].text.substr(heading.size()));
  for (std::string line; std::getline(rest, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  const std::string work = dir / "Work/";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       work + "another-name.zip is another name of " + archive + ": left out",
                       work + kGrowingPrefix + "1.txt changed size while it was read: stored as read",
                       work + kShrinkingPrefix + "1.bin changed size while it was read: stored as read",
                       work + "socket is a socket, not a file: left out",
                       work + kSwappedForFilePrefix + "1.txt is no longer what was listed: left out",
                       work + kSwappedForLinkPrefix + "1.txt is no longer what was listed: left out",
                       work + kSwappedForPipePrefix + "1.txt is no longer what was listed: left out",
                   }));
  EXPECT_EQ(UnzipTest(archive), 0);
  EXPECT_EQ(SevenZipTest(archive), 0);
  auto names = Names(ReadEntries(archive));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Work/", "Work/" + std::string(kGrowingPrefix) + "1.txt",
                                             "Work/kept.txt", "Work/" + std::string(kShrinkingPrefix) + "1.bin"}));
  EXPECT_EQ(EntryContent(archive, "Work/" + std::string(kShrinkingPrefix) + "1.bin").size(), 1u << 20);
  EXPECT_EQ(EntryContent(archive, "Work/" + std::string(kGrowingPrefix) + "1.txt").size(), 15000u);
  std::string everything;
  RunCommand("unzip -p " + ShellQuote(archive), &everything);
  EXPECT_EQ(everything.find("private"), std::string::npos);
  EXPECT_EQ(everything.find("another file's data"), std::string::npos);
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
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::string box;
  };
  TempDir dir;
  const Case cases[] = {
      {"a list of stars only", {}, "Nothing to zip: no item was selected."},
      {"items that are gone",
       {"gone.txt", "gone folder"},
       "Nothing to zip: none of the selected items exists:\r\n" + dir / "gone.txt" + "\r\n" + dir / "gone folder"},
  };
  for (const auto& [what, names, box] : cases) {
    SCOPED_TRACE(what);
    IsolatedSettings settings;
    const std::string archive = dir / "important.zip";
    WriteFile(archive, "an important earlier archive");
    std::vector<std::string> items;
    for (const auto& name : names) items.push_back(dir / name);
    ScriptedFrontEnd ui;
    const DialogRun run = RunZipVerb(ui, dir, "?Zip?", items, archive);
    EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, box);
    EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
    EXPECT_EQ(ReadFile(archive), "an important earlier archive");
    EXPECT_EQ(FolderContents(dir.str()), std::vector<std::string>{"important.zip"});
  }
}

// Selected special files are passed over, each named; with nothing else the
// archive is an empty one, made with the permissions the umask gives and
// without the worker ever changing the process's umask.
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

  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "These items are left out of the archive or stored otherwise than listed:\r\n" +
                                  dir / "pipe" + " is a pipe, not a file: left out");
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
      {"1969.txt", "1980-01-01T00:00:00"},
      {"1975.txt", "1980-03-04T05:06:08"},
      {"2024.txt", "2024-05-06T07:08:10"},
      {"2110.txt", "2107-12-31T23:59:58"},
      {"2200.txt", "2107-12-31T23:59:58"},
  };
  const std::pair<const char*, std::time_t> times[] = {{"1969.txt", LocalTime(1969, 12, 30, 12, 0, 0)},
                                                       {"1975.txt", LocalTime(1975, 3, 4, 5, 6, 8)},
                                                       {"2024.txt", LocalTime(2024, 5, 6, 7, 8, 10)},
                                                       {"2110.txt", LocalTime(2110, 6, 1, 12, 0, 0)},
                                                       {"2200.txt", LocalTime(2200, 1, 1, 0, 0, 0)}};
  for (const auto& [name, time] : times) {
    WriteFile(dir / name, "x");
    SetMtime(dir / name, time);
  }
  const std::string archive = dir / "out.zip";
  ScriptedFrontEnd ui;
  RunZipVerb(ui, dir, "?Zip?", {dir / "1969.txt", dir / "1975.txt", dir / "2024.txt", dir / "2110.txt", dir / "2200.txt"},
             archive);
  const auto entries = ReadEntries(archive);
  for (const auto& [name, stamp] : cases) {
    const Entry* entry = Find(entries, name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->dosTime, stamp) << name;
  }
}
