// Whole zip jobs: the program's dialog logic and the real zip job run
// headless through the scripted front end; the archives are checked by peer
// tools (unzip, 7z) and by Python's independent ZIP reader.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <filesystem>
#include <random>

#include "settings/BriskRegistry.h"
#include "TestHarness.h"
#include "InterposedCalls.h"
#include "ZipTestSupport.h"

using testing_support::DialogRun;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
using testing_support::Python3;
using testing_support::RunCommand;
using testing_support::ScopedEnvironment;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteFile;
using namespace zip_testing;

namespace {

constexpr int kStored = 0;
constexpr int kDeflated = 8;
constexpr long long kFileTime = 1600000001;  // an odd second: DOS time alone cannot keep it

std::string RandomBytes(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

// Text that deflates well but not trivially.
std::string WordText(std::size_t count, unsigned seed) {
  static const char* words[] = {"alpha ", "beta ", "gamma ", "delta\n", "epsilon ", "zeta ", "eta, "};
  std::mt19937 generator(seed);
  std::string text;
  while (text.size() < count) text += words[generator() % 7];
  return text;
}

void MakeFile(const std::string& path, const std::string& content, mode_t mode = 0644) {
  WriteFile(path, content);
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  SetMtime(path, kFileTime);
}

// root/ a.txt(3) empty.txt(0) four.bin(4) five.txt(5) big.txt run.sh rnd.bin
//       pics/ .hidden x.txt grün.txt link->x.txt loop->. dangling->nowhere
//             sub/ y.txt  sub/deeper/ z.txt  emptysub/
struct SampleTree {
  explicit SampleTree(const TempDir& dir) : root(dir / "Work") {
    std::filesystem::create_directories(root + "/pics/sub/deeper");
    std::filesystem::create_directories(root + "/pics/emptysub");
    MakeFile(root + "/a.txt", "abc");
    MakeFile(root + "/empty.txt", "");
    MakeFile(root + "/four.bin", "\x01\x02\x03\x04");
    MakeFile(root + "/five.txt", "12345");
    MakeFile(root + "/big.txt", WordText(300000, 1));
    MakeFile(root + "/run.sh", "#!/bin/sh\necho run\n", 0750);
    MakeFile(root + "/rnd.bin", RandomBytes(100000, 2), 0600);
    MakeFile(root + "/pics/.hidden", "hidden file\n");
    MakeFile(root + "/pics/x.txt", WordText(70000, 3));
    MakeFile(root + "/pics/grün.txt", "umlaut\n");
    MakeFile(root + "/pics/sub/y.txt", "y\ny\ny\n");
    MakeFile(root + "/pics/sub/deeper/z.txt", "zzzzzzzz");
    EXPECT_EQ(::symlink("x.txt", (root + "/pics/link").c_str()), 0);
    EXPECT_EQ(::symlink(".", (root + "/pics/loop").c_str()), 0);
    EXPECT_EQ(::symlink("nowhere", (root + "/pics/dangling").c_str()), 0);
  }
  std::vector<std::string> Selection() const {
    return {root + "/a.txt",  root + "/empty.txt", root + "/four.bin", root + "/five.txt",
            root + "/big.txt", root + "/run.sh",   root + "/rnd.bin",  root + "/pics"};
  }
  std::vector<std::string> Files() const {
    return {"a.txt", "empty.txt", "four.bin", "five.txt", "big.txt", "run.sh", "rnd.bin",
            "pics/.hidden", "pics/x.txt", "pics/grün.txt", "pics/sub/y.txt", "pics/sub/deeper/z.txt"};
  }
  std::vector<std::string> Links() const { return {"pics/link", "pics/loop", "pics/dangling"}; }
  std::string root;
};

// Extracts with unzip and compares every file's bytes, time and mode, and
// every link's target, with the originals.
void ExpectExtractsIdentically(const SampleTree& tree, const std::string& archive,
                               const std::string& password = "") {
  TempDir out;
  std::string output;
  const std::string pass = password.empty() ? "" : "-P " + ShellQuote(password) + " ";
  ASSERT_EQ(RunCommand("unzip -q " + pass + ShellQuote(archive) + " -d " + ShellQuote(out.str()), &output), 0)
      << output;
  for (const auto& name : tree.Files()) {
    const std::string original = tree.root + "/" + name;
    const std::string copy = out / name;
    EXPECT_EQ(ReadFile(copy), ReadFile(original)) << name;
    EXPECT_EQ(Mtime(copy), kFileTime) << name;
    struct stat a {}, b {};
    EXPECT_EQ(::stat(original.c_str(), &a), 0) << name;
    EXPECT_EQ(::stat(copy.c_str(), &b), 0) << name;
    EXPECT_EQ(a.st_mode & 07777, b.st_mode & 07777) << name;
  }
  for (const auto& name : tree.Links()) {
    EXPECT_TRUE(std::filesystem::is_symlink(out / name)) << name;
    EXPECT_EQ(std::filesystem::read_symlink(out / name), std::filesystem::read_symlink(tree.root + "/" + name))
        << name;
  }
  EXPECT_FALSE(std::filesystem::exists(out / "pics/emptysub"));
}

std::size_t Position(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
}

}  // namespace

TEST(ZipJob, ZipVerbsBuildTheArchiveOfTheSelection) {
  for (const std::string verb : {"?Zip?", "?Compress?"}) {
    SCOPED_TRACE(verb);
    [&] {  // a failed ASSERT ends only this row
      IsolatedSettings settings;
      TempDir dir;
      SampleTree tree(dir);
      const std::string archive = tree.root + "/Work.zip";
      WriteFile(archive, "an earlier file that the new archive replaces");
      ScriptedFrontEnd ui;
      const DialogRun run = RunZipVerb(ui, dir, verb, tree.Selection(), archive);

      EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
      EXPECT_TRUE(ui.boxes.empty());
      EXPECT_EQ(UnzipTest(archive), 0);
      EXPECT_EQ(SevenZipTest(archive), 0);
      ExpectExtractsIdentically(tree, archive);

      const auto entries = ReadEntries(archive);
      const auto names = Names(entries);
      // The selected items in order, then the folder's tree breadth first:
      // its own files (in listing order), then those of each subfolder.
      const std::vector<std::string> head{"a.txt",  "empty.txt", "four.bin", "five.txt",
                                          "big.txt", "run.sh",   "rnd.bin",  "pics/"};
      ASSERT_EQ(names.size(), head.size() + 8);
      EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 8), head);
      std::vector<std::string> direct(names.begin() + 8, names.begin() + 14);
      std::sort(direct.begin(), direct.end());
      EXPECT_EQ(direct, (std::vector<std::string>{"pics/.hidden", "pics/dangling", "pics/grün.txt",
                                                  "pics/link", "pics/loop", "pics/x.txt"}));
      EXPECT_EQ(names[14], "pics/sub/y.txt");
      EXPECT_EQ(names[15], "pics/sub/deeper/z.txt");
      EXPECT_LT(Position(names, "pics/sub/y.txt"), Position(names, "pics/sub/deeper/z.txt"));

      for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        EXPECT_FALSE(entry.encrypted());
        EXPECT_EQ(entry.hostSystem, 3);  // Unix
        const bool shortData = entry.size < 5;
        const bool isFolder = entry.name.back() == '/';
        const bool isLink = S_ISLNK(entry.mode);
        EXPECT_EQ(entry.method, (shortData || isFolder || isLink) ? kStored : kDeflated);
      }
      EXPECT_TRUE(S_ISDIR(Find(entries, "pics/")->mode));
      EXPECT_EQ(Find(entries, "pics/")->size, 0u);
      EXPECT_EQ(Find(entries, "run.sh")->mode, S_IFREG | 0750u);
      EXPECT_TRUE(Find(entries, "pics/grün.txt")->utf8Name());
      EXPECT_TRUE(S_ISLNK(Find(entries, "pics/loop")->mode));
      EXPECT_EQ(Find(entries, "pics/loop")->size, 1u);

      // The job's bytes cover the size count.
      EXPECT_GE(run.dialog->m_doneBytes.load(), run.dialog->m_totalBytes.load());
    }();
  }
}

TEST(ZipJob, EntryNamesFollowTheRoot) {
  IsolatedSettings settings;
  TempDir dir;
  // The root is the first item's folder; matching it ignores case, and an
  // item outside it is stored by its name alone.
  std::filesystem::create_directories(dir / "Work/only-empty/a/b");
  std::filesystem::create_directories(dir / "Work/empty");
  std::filesystem::create_directories(dir / "work");
  std::filesystem::create_directories(dir / "elsewhere");
  WriteFile(dir / "Work/first.txt", "first");
  WriteFile(dir / "work/second.txt", "second");
  WriteFile(dir / "elsewhere/third.txt", "third");
  const std::string archive = dir / "names.zip";
  ScriptedFrontEnd ui;
  const DialogRun run = RunZipVerb(ui, dir, "?Zip?",
                                   {dir / "Work/first.txt", dir / "work/second.txt", dir / "elsewhere/third.txt",
                                    dir / "Work/empty", dir / "Work/only-empty/", dir / "Work/first.txt"},
                                   archive);
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_EQ(Names(ReadEntries(archive)),
            (std::vector<std::string>{"first.txt", "second.txt", "third.txt", "empty/", "only-empty/"}));
  EXPECT_EQ(UnzipTest(archive), 0);
}

// The walk holds folders open for the workers: however many folders a tree
// has, enough descriptors stay free to list the rest and open every file,
// also under a low limit.
TEST(ZipJob, ATreeOfManyFoldersZipsUnderALowDescriptorLimit) {
  IsolatedSettings settings;
  TempDir dir;
  constexpr int kFolders = 200;
  for (int i = 0; i < kFolders; ++i) {
    const std::string folder = dir / ("Tree/d" + std::to_string(i));
    std::filesystem::create_directories(folder);
    WriteFile(folder + "/f.txt", "file of folder " + std::to_string(i));
  }
  const std::string archive = dir / "tree.zip";
  rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 64);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  ScriptedFrontEnd ui;
  const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {dir / "Tree"}, archive);
  ::setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  EXPECT_EQ(ReadEntries(archive).size(), static_cast<std::size_t>(kFolders) + 1);  // and "Tree/"
  EXPECT_EQ(UnzipTest(archive), 0);
}

// Entries are written while the walk goes on once more of them wait than the
// writer keeps: a tree larger than that is whole, in order, and encrypted.
TEST(ZipJob, ATreeOfMoreEntriesThanWaitToBeWrittenIsWhole) {
  IsolatedSettings settings;
  TempDir dir;
  constexpr int kFolders = 10;
  constexpr int kFilesPerFolder = 900;  // 9,000 files in all, more than 8,192 wait
  for (int folder = 0; folder < kFolders; ++folder) {
    const std::string path = dir / ("Tree/d" + std::to_string(folder));
    std::filesystem::create_directories(path);
    for (int file = 0; file < kFilesPerFolder; ++file) {
      WriteFile(path + "/f" + std::to_string(file), "data of " + std::to_string(folder * kFilesPerFolder + file));
    }
  }
  ScriptedFrontEnd ui;
  ui.zipOptionsAnswers.push_back(CZiptoDlg::Fields{"Big", 3, "pw", "pw", false});
  const DialogRun run = RunZipVerb(ui, dir, "?ZipTo?", {dir / "Tree"}, dir / "Proposed.zip");
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  const std::string archive = dir / "Big.zip";
  const auto entries = ReadEntries(archive);
  EXPECT_EQ(entries.size(), static_cast<std::size_t>(kFolders * kFilesPerFolder) + 1);  // and "Tree/"
  EXPECT_TRUE(std::all_of(entries.begin() + 1, entries.end(), [](const Entry& entry) { return entry.encrypted(); }));
  EXPECT_EQ(UnzipTest(archive, "pw"), 0);
}

// One row per entry of the options dialog's level list.
struct LevelCase {
  const char* name;
  int index;   // in the level list
  int method;  // of the deflatable files
};

void PrintTo(const LevelCase& level, std::ostream* out) { *out << level.name; }

const LevelCase kLevels[] = {{"Store", 0, kStored},  {"Fastest", 1, kDeflated}, {"Fast", 2, kDeflated},
                             {"Normal", 3, kDeflated}, {"Good", 4, kDeflated},   {"Best", 5, kDeflated}};

// Runs "?ZipTo?" with the options dialog answering `level` and `password`;
// the archive is tree.root/Chosen.zip.
DialogRun ZipToAtLevel(const TempDir& dir, const SampleTree& tree, const std::vector<std::string>& selection,
                       int level, const std::string& password) {
  ScriptedFrontEnd ui;
  ui.zipOptionsAnswers.push_back(CZiptoDlg::Fields{"Chosen", level, password, password, false});
  return RunZipVerb(ui, dir, "?ZipTo?", selection, tree.root + "/Proposed.zip");
}

class ZipToLevel : public testing::TestWithParam<LevelCase> {};

// Each level is written with and without a password. Python's reader checks
// every entry's method and encryption; one peer tool per level checks the
// encrypted archive: unzip extracting and comparing, or 7z testing, in turn.
TEST_P(ZipToLevel, WritesTheLevelWithAndWithoutPassword) {
  const LevelCase& level = GetParam();
  TempDir dir;
  SampleTree tree(dir);
  const std::string archive = tree.root + "/Chosen.zip";
  for (const std::string password : {"", "s3cret Pw!"}) {
    SCOPED_TRACE("password '" + password + "'");
    [&] {  // a failed ASSERT ends only this archive's checks
      IsolatedSettings settings;
      const DialogRun run = ZipToAtLevel(dir, tree, tree.Selection(), level.index, password);
      ASSERT_EQ(run.status, CPelorixDlg::kReportedOk);
      EXPECT_FALSE(std::filesystem::exists(tree.root + "/Proposed.zip"));

      if (!password.empty()) {
        EXPECT_NE(UnzipTest(archive, "wrong"), 0);
        if (level.index % 2 == 0) {
          ExpectExtractsIdentically(tree, archive, password);
        } else {
          EXPECT_EQ(SevenZipTest(archive, password), 0);
        }
      }
      const auto entries = ReadEntries(archive);
      ASSERT_EQ(entries.size(), 16u);
      for (const auto& entry : entries) {
        SCOPED_TRACE(entry.name);
        const bool isFolder = entry.name.back() == '/';
        const bool isLink = S_ISLNK(entry.mode);
        EXPECT_EQ(entry.method, (entry.size < 5 || isFolder || isLink) ? kStored : level.method);
        // Folders and 0-byte files are never encrypted.
        EXPECT_EQ(entry.encrypted(), !password.empty() && entry.size > 0);
      }
      const Entry* big = Find(entries, "big.txt");
      if (level.method == kStored) {
        EXPECT_EQ(big->compressedSize, big->size + (password.empty() ? 0 : 12));
      }
    }();
    std::filesystem::remove(archive);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, ZipToLevel, testing::ValuesIn(kLevels),
                         [](const testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

TEST(ZipJob, ZipToWritesNoLargerDataAtAFurtherLevel) {
  TempDir dir;
  SampleTree tree(dir);
  const std::string archive = tree.root + "/Chosen.zip";
  std::vector<unsigned long long> sizes;
  for (const LevelCase& level : kLevels) {
    IsolatedSettings settings;
    ASSERT_EQ(ZipToAtLevel(dir, tree, {tree.root + "/big.txt"}, level.index, "").status,
              CPelorixDlg::kReportedOk)
        << level.name;
    sizes.push_back(Find(ReadEntries(archive), "big.txt")->compressedSize);
    std::filesystem::remove(archive);
  }
  for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
    EXPECT_GE(sizes[i], sizes[i + 1]) << kLevels[i].name << " against " << kLevels[i + 1].name;
  }
  EXPECT_GT(sizes[1], sizes[5]);
}

TEST(ZipJob, ZipIgnoresTheStoredCompressionLevel) {
  IsolatedSettings settings;
  {
    CBriskRegistry registry(CBriskRegistry::Write);
    registry.SetSection("Settings");
    std::int32_t best = 9;
    ASSERT_EQ(registry.NumberValue("CompressionLevel", best), CBriskRegistry::kOk);
  }
  TempDir dir;
  const std::string text = WordText(300000, 7);
  WriteFile(dir / "big.txt", text);
  const std::string archive = dir / "out.zip";
  ScriptedFrontEnd ui;
  RunZipVerb(ui, dir, "?Zip?", {dir / "big.txt"}, archive);

  // The entry is exactly what libdeflate makes of the data at level 6.
  const auto deflated = [&](int level) {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    std::string out(libdeflate_deflate_compress_bound(compressor, text.size()), '\0');
    const std::size_t size = libdeflate_deflate_compress(compressor, text.data(), text.size(), out.data(), out.size());
    libdeflate_free_compressor(compressor);
    return static_cast<unsigned long long>(size);
  };
  const unsigned long long level6 = deflated(6);
  ASSERT_NE(level6, deflated(9));
  EXPECT_EQ(ReadEntries(archive).at(0).compressedSize, level6);
}

TEST(ZipJob, FailuresLeaveNoArchiveAndTheEarlierFileUntouched) {
  struct FailureCase {
    const char* what;
    std::vector<std::string> items;  // relative to the test folder, or absolute
    std::string archive;
    std::string description;
  };
  IsolatedSettings settings;
  TempDir dir;
  WriteFile(dir / "good.txt", WordText(200000, 4));
  const FailureCase cases[] = {
      {"missing archive folder", {"good.txt"}, "missing/out.zip",
       "Cannot create " + dir / "missing/out.zip" + ": No such file or directory"},
      {"vanished item", {"good.txt", "gone.txt"}, "out.zip",
       "Cannot open " + dir / "gone.txt" + ": No such file or directory"},
      // Opens, but every read fails: the failure comes while the archive is written.
      {"unreadable item", {"good.txt", "/proc/self/mem"}, "out.zip",
       "Cannot read /proc/self/mem: Input/output error"},
  };
  for (const auto& failure : cases) {
    SCOPED_TRACE(failure.what);
    [&] {  // a failed ASSERT ends only this row
      const std::string archive = dir / failure.archive;
      const bool earlierFile = std::filesystem::exists(std::filesystem::path(archive).parent_path());
      if (earlierFile) WriteFile(archive, "earlier");
      const auto before = FolderContents(dir.str());
      std::vector<std::string> items;
      for (const auto& item : failure.items) items.push_back(item.front() == '/' ? item : dir / item);

      ScriptedFrontEnd ui;
      const DialogRun run = RunZipVerb(ui, dir, "?Zip?", items, archive);
      EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
      const std::string expected = "Error trying to create Zip file.\r\n" + failure.description;
      EXPECT_EQ(run.dialog->m_errors, std::vector<std::string>{expected});
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].text, expected);
      EXPECT_EQ(ui.boxes[0].icon, dialogs::BoxIcon::Error);
      if (earlierFile) {
        EXPECT_EQ(ReadFile(archive), "earlier");
      }
      EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
      // No temporary file is left behind.
      EXPECT_EQ(FolderContents(dir.str()), before);
    }();
  }
}

// The archive's data are on the disk before a name leads to them, and the
// folder's new entry right after, whether it is new or replaces a file.
TEST(ZipJob, TheArchiveReachesTheDiskBeforeItTakesItsName) {
  IsolatedSettings settings;
  TempDir dir;
  WriteFile(dir / "a.txt", WordText(20000, 3));
  struct Case {
    const char* what;
    bool trash;  // whether a trash can take the earlier archive
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"a new archive", true, {"sync file", "link", "sync folder"}},
      // The earlier archive's record in the trash is flushed before it goes there.
      {"replacing the earlier one, which goes to the trash", true,
       {"sync file", "sync file", "link", "sync folder"}},
      // The first link finds the earlier file; the second makes the temporary name.
      {"replacing the earlier one where no trash can take it", false,
       {"sync file", "link", "link", "rename", "sync folder"}},
  };
  TempDir noTrash;
  WriteFile(noTrash / "Trash", "a file where the trash would be");
  for (const auto& [what, trash, calls] : cases) {
    SCOPED_TRACE(what);
    std::optional<ScopedEnvironment> trashless;
    if (!trash) trashless.emplace(ScopedEnvironment::Values{{"XDG_DATA_HOME", noTrash.str()}});
    TakePlacementCalls();
    ScriptedFrontEnd ui;
    const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {dir / "a.txt"}, dir / "out.zip");
    EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
    // What follows the folder's sync is the settings file's own saving.
    std::vector<std::string> archiveCalls = TakePlacementCalls();
    const auto folderSync = std::find(archiveCalls.begin(), archiveCalls.end(), "sync folder");
    if (folderSync != archiveCalls.end()) archiveCalls.erase(folderSync + 1, archiveCalls.end());
    EXPECT_EQ(archiveCalls, calls);
    EXPECT_EQ(UnzipTest(dir / "out.zip"), 0);
  }
}

TEST(ZipJob, CancelDuringALargeFileStopsWithinOneBlock) {
  IsolatedSettings settings;
  TempDir dir;
  // A large sparse file: reading is quick, but deflating it takes far longer
  // than the first tick of the progress timer, where the cancel comes.
  const std::string large = dir / "large.bin";
  WriteFile(large, "");
  std::filesystem::resize_file(large, 3ull << 30);
  const std::string archive = dir / "out.zip";
  WriteFile(archive, "earlier");

  ScriptedFrontEnd ui;
  std::int64_t doneAtCancel = -1;
  std::string entryAtCancel;
  // On a busy machine the first ticks may come before the job reaches the
  // file; the cancel comes at the first tick that names it.
  ui.onProgress = [&](CPelorixDlg& dlg, int) {
    if (doneAtCancel >= 0 || dlg.m_currentEntry.Name().empty()) return;
    doneAtCancel = dlg.m_doneBytes.load();
    entryAtCancel = dlg.m_currentEntry.Name();
    dlg.OnCancel();
  };
  const DialogRun run = RunZipVerb(ui, dir, "?Zip?", {large}, archive);

  EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
  EXPECT_TRUE(ui.boxes.empty());
  ASSERT_GE(doneAtCancel, 0) << "the file being packed is published while it is read";
  // A block that was read as the flag was set may still count; no more.
  EXPECT_LE(run.dialog->m_doneBytes.load() - doneAtCancel, 65536);
  EXPECT_LT(run.dialog->m_doneBytes.load(), run.dialog->m_totalBytes.load());
  EXPECT_EQ(entryAtCancel, large);
  EXPECT_EQ(ReadFile(archive), "earlier");
  EXPECT_EQ(FolderContents(dir.str()), (std::vector<std::string>{"large.bin", "out.zip"}));
}

TEST(ZipJob, ZipWithSavedPassword) {
  IsolatedSettings settings;
  TempDir dir;
  WriteFile(dir / "doc.txt", WordText(20000, 5));
  WriteFile(dir / "nil.txt", "");
  const std::vector<std::string> items{dir / "doc.txt", dir / "nil.txt"};

  {  // No saved password yet: the dialog asks for one, and a cancel ends quietly.
    ScriptedFrontEnd ui;
    const DialogRun run = RunZipVerb(ui, dir, "?ZipWithMPW?", items, dir / "cancelled.zip");
    EXPECT_EQ(ui.savedPasswordShown, 1);
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "cancelled.zip"));
  }
  {  // The password given is saved and used.
    ScriptedFrontEnd ui;
    ui.savedPasswordAnswers.push_back(std::make_pair(std::string("first pw"), std::string("first pw")));
    const DialogRun run = RunZipVerb(ui, dir, "?ZipWithMPW?", items, dir / "one.zip");
    EXPECT_EQ(ui.savedPasswordShown, 1);
    EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
    EXPECT_EQ(UnzipTest(dir / "one.zip", "first pw"), 0);
    EXPECT_NE(UnzipTest(dir / "one.zip", "other"), 0);
  }
  {  // Next time no dialog: the saved password encrypts the archive.
    ScriptedFrontEnd ui;
    const DialogRun run = RunZipVerb(ui, dir, "?ZipWithMPW?", items, dir / "two.zip");
    EXPECT_EQ(ui.savedPasswordShown, 0);
    EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
    EXPECT_EQ(UnzipTest(dir / "two.zip", "first pw"), 0);
    EXPECT_EQ(SevenZipTest(dir / "two.zip", "first pw"), 0);
    const auto entries = ReadEntries(dir / "two.zip");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(Find(entries, "doc.txt")->encrypted());
    EXPECT_FALSE(Find(entries, "nil.txt")->encrypted());
  }
}

TEST(ZipJob, ZipToOptionsDecideTheArchive) {
  IsolatedSettings settings;
  TempDir dir;
  WriteFile(dir / "doc.txt", "document");
  const std::vector<std::string> items{dir / "doc.txt"};
  {  // Cancel in the options: no archive, no message.
    ScriptedFrontEnd ui;
    const DialogRun run = RunZipVerb(ui, dir, "?ZipTo?", items, dir / "Docs.zip");
    EXPECT_EQ(run.status, CPelorixDlg::kOtherEnd);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "Docs.zip"));
  }
  {  // A typed path in a missing folder: created after Yes; ".zip" appended.
    ScriptedFrontEnd ui;
    ui.questionAnswers.push_back(dialogs::BoxAnswer::Yes);
    ui.zipOptionsAnswers.push_back(CZiptoDlg::Fields{dir / "new/deeper/data.tar", 0, "", "", false});
    const DialogRun run = RunZipVerb(ui, dir, "?ZipTo?", items, dir / "Docs.zip");
    EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
    ASSERT_EQ(ui.zipOptionsShown.size(), 1u);
    EXPECT_EQ(ui.zipOptionsShown[0].name, "Docs.zip");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "The path \"" + dir / "new/deeper" + "\" doesn't exist.\r\nCreate it?");
    EXPECT_EQ(UnzipTest(dir / "new/deeper/data.tar.zip"), 0);
    EXPECT_EQ(Names(ReadEntries(dir / "new/deeper/data.tar.zip")), std::vector<std::string>{"doc.txt"});
  }
}

TEST(ZipJob, ZipWithSavedPasswordUsesTheRememberedEncryption) {
  struct Remembered {
    std::int32_t setting;
    int method;  // of the encrypted entry
  };
  const Remembered cases[] = {{0, kDeflated}, {1, 99}};
  TempDir dir;
  WriteFile(dir / "doc.txt", WordText(20000, 6));
  for (const auto& remembered : cases) {
    SCOPED_TRACE("EncryptionMethod " + std::to_string(remembered.setting));
    IsolatedSettings settings;
    {
      CBriskRegistry registry(CBriskRegistry::Write);
      registry.SetSection("Settings");
      std::int32_t value = remembered.setting;
      registry.NumberValue("EncryptionMethod", value);
    }
    ScriptedFrontEnd ui;
    ui.savedPasswordAnswers.push_back(std::make_pair(std::string("saved pw"), std::string("saved pw")));
    const std::string archive = dir / ("saved" + std::to_string(remembered.setting) + ".zip");
    const DialogRun run = RunZipVerb(ui, dir, "?ZipWithMPW?", {dir / "doc.txt"}, archive);
    ASSERT_EQ(run.status, CPelorixDlg::kReportedOk);
    const auto entries = ReadEntries(archive);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].encrypted());
    EXPECT_EQ(entries[0].method, remembered.method);
    EXPECT_EQ(SevenZipTest(archive, "saved pw"), 0);
    EXPECT_NE(SevenZipTest(archive, "other"), 0);
    if (remembered.method == kDeflated) {
      EXPECT_EQ(UnzipTest(archive, "saved pw"), 0);
    }
  }
}
