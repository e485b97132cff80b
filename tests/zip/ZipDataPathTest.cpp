// The data of new entries: files read and compressed on worker threads,
// large ones in pieces joined into one deflate stream, encrypted by the
// archive library afterwards; and the encryption that follows the data as
// actually read, not the size a file was listed with.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <random>

#include "TestHarness.h"
#include "ZipTestSupport.h"

using testing_support::DialogRun;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::ShellQuote;
using testing_support::TempDir;
using testing_support::WriteFile;
using namespace zip_testing;

namespace {

constexpr int kStored = 0;
constexpr int kDeflated = 8;
constexpr std::size_t kMiB = 1 << 20;
const char* const kPassword = "pieces & p4ss";

std::string Random(std::size_t count, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(generator() & 0xFF);
  return bytes;
}

std::string Text(std::size_t count, unsigned seed) {
  static const char* words[] = {"north ", "wind ", "archive ", "folder\n", "the ", "of ", "piece, ", "42 "};
  std::mt19937 generator(seed);
  std::string text;
  while (text.size() < count) text += words[generator() % 8];
  text.resize(count);
  return text;
}

// Text and random blocks in turn, so that pieces both shrink and do not.
std::string Mixed(std::size_t count, unsigned seed) {
  std::string data;
  for (unsigned block = 0; data.size() < count; ++block) {
    data += block % 3 == 2 ? Random(300000, seed + block) : Text(300000, seed + block);
  }
  data.resize(count);
  return data;
}

// Runs "?ZipTo?" with the level index and password of the options dialog;
// the archive is made in the test folder as "Chosen.zip".
std::string ZipTo(const TempDir& dir, const std::vector<std::string>& items, int levelIndex,
                  const std::string& password, ScriptedFrontEnd& ui) {
  ui.zipOptionsAnswers.push_back(CZiptoDlg::Fields{"Chosen", levelIndex, password, password, false});
  const DialogRun run = RunZipVerb(ui, dir, "?ZipTo?", items, dir / "Proposed.zip");
  EXPECT_EQ(run.status, CPelorixDlg::kReportedOk);
  EXPECT_TRUE(ui.boxes.empty());
  return dir / "Chosen.zip";
}

std::string UnzipToMemory(const std::string& archive, const std::string& name, const std::string& password) {
  std::string output;
  EXPECT_EQ(RunCommand("unzip -p -P " + ShellQuote(password) + " " + ShellQuote(archive) + " " + ShellQuote(name),
                       &output),
            0);
  return output;
}

}  // namespace

// Files larger than one piece (1 MiB) are compressed in pieces, each primed
// with the bytes before it, and joined; the result is one ordinary entry at
// every level, with and without a password.
TEST(ZipDataPath, EveryLevelWritesFilesOfEverySizeIntact) {
  TempDir dir;
  const std::string root = dir / "Data";
  std::filesystem::create_directories(root + "/many");
  struct FileCase {
    const char* name;
    std::string content;
  };
  const std::vector<FileCase> files = {
      {"mixed.bin", Mixed(3 * kMiB + 12345, 1)},      // four pieces, the last one short
      {"exact.txt", Text(2 * kMiB, 2)},               // ends on a piece boundary
      {"random.bin", Random(kMiB + 1, 3)},            // a piece of one byte at the end
      {"media.bin", Random(2 * kMiB, 7) + Text(kMiB + 5, 7)},  // stored blocks, then deflated ones
      {"whole.txt", Text(200000, 4)},                 // one piece, compressed whole
      {"single.txt", Text(700000, 5)},                // one piece, streamed
      {"one.txt", "1"},
      {"five.txt", "fives"},
  };
  for (const auto& file : files) WriteFile(root + "/" + file.name, file.content);
  std::mt19937 sizes(6);
  for (int i = 0; i < 300; ++i) {
    const std::size_t size = sizes() % 4097;
    WriteFile(root + "/many/f" + std::to_string(i), i % 5 == 0 ? Random(size, i) : Text(size, i));
  }

  struct LevelCase {
    int index;
    int level;
  };
  const LevelCase levels[] = {{0, 0}, {1, 1}, {2, 3}, {3, 5}, {4, 7}, {5, 9}};
  std::vector<unsigned long long> mixedSizes;
  for (const auto& level : levels) {
    for (const std::string password : {"", kPassword}) {
      SCOPED_TRACE("level " + std::to_string(level.level) + ", password '" + password + "'");
      IsolatedSettings settings;
      ScriptedFrontEnd ui;
      const std::string archive = ZipTo(dir, {root}, level.index, password, ui);
      // unzip extracts every run below and the files are compared; 7z checks
      // the encrypted ones, and one run checks that a wrong password fails.
      if (!password.empty()) {
        EXPECT_EQ(SevenZipTest(archive, password), 0);
      }
      if (!password.empty() && level.level == 9) {
        EXPECT_NE(UnzipTest(archive, "wrong"), 0);
      }

      const auto entries = ReadEntries(archive);
      ASSERT_EQ(entries.size(), files.size() + 300 + 1);
      for (const auto& entry : entries) {
        if (entry.name.back() == '/') continue;
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.encrypted(), !password.empty() && entry.size > 0);
        const bool deflated = level.level > 0 && entry.size >= 5;
        EXPECT_EQ(entry.method, deflated ? kDeflated : kStored);
        if (deflated) {
          // The kind of level, in the flag bits, as other tools show it.
          EXPECT_EQ(entry.flags & 6u, level.level < 3 ? 4u : level.level > 7 ? 2u : 0u);
        }
      }
      TempDir out;
      std::string output;
      ASSERT_EQ(RunCommand("unzip -q -P " + ShellQuote(password) + " " + ShellQuote(archive) + " -d " +
                               ShellQuote(out.str()),
                           &output),
                0)
          << output;
      for (const auto& file : files) {
        EXPECT_TRUE(ReadFile(out / ("Data/" + std::string(file.name))) == file.content) << file.name;
      }
      EXPECT_EQ(FolderContents(out / "Data/many"), FolderContents(root + "/many"));
      for (int i = 0; i < 300; i += 37) {
        const std::string name = "many/f" + std::to_string(i);
        EXPECT_TRUE(ReadFile(out / ("Data/" + name)) == ReadFile(root + "/" + name)) << name;
      }
      if (password.empty()) mixedSizes.push_back(Find(entries, "Data/mixed.bin")->compressedSize);
      std::filesystem::remove(archive);
    }
  }
  // Higher levels are never larger, and level 0 stores.
  EXPECT_EQ(mixedSizes[0], files[0].content.size());
  for (std::size_t i = 1; i + 1 < mixedSizes.size(); ++i) {
    EXPECT_GE(mixedSizes[i] * 1.002, mixedSizes[i + 1]) << i;
  }
}

// A password job encrypts every entry that holds data, whatever the size the
// file had when it was listed; an entry is left unencrypted only when the
// data actually read are empty.
TEST(ZipDataPath, PasswordJobEncryptsEveryEntryThatHoldsData) {
  struct Case {
    const char* what;
    std::vector<std::string> items;  // relative to the test folder, or absolute
    std::string late;                // written at the first progress tick
    std::string checked;             // entry whose content must match the file
  };
  const Case cases[] = {
      // Listed with size 0, yet it holds text.
      {"a /proc file", {"large.bin", "/proc/version"}, "", "version"},
      // Empty when listed, written while the large file is being compressed.
      {"a file written during the job", {"large.bin", "late.txt"}, "late.txt", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    IsolatedSettings settings;
    TempDir dir;
    WriteFile(dir / "large.bin", Mixed(24 * kMiB, 7));
    WriteFile(dir / "late.txt", "");
    std::vector<std::string> items;
    for (const auto& item : test.items) items.push_back(item.front() == '/' ? item : dir / item);

    ScriptedFrontEnd ui;
    bool written = false;
    ui.onProgress = [&](CPelorixDlg&, int) {
      if (written || test.late.empty()) return;
      WriteFile(dir / test.late, Text(30000, 8));
      written = true;
    };
    const std::string archive = ZipTo(dir, items, 3, kPassword, ui);
    EXPECT_EQ(UnzipTest(archive, kPassword), 0);
    EXPECT_EQ(SevenZipTest(archive, kPassword), 0);
    const auto entries = ReadEntries(archive);
    ASSERT_EQ(entries.size(), items.size());
    for (const auto& entry : entries) {
      SCOPED_TRACE(entry.name);
      EXPECT_TRUE(entry.encrypted() || entry.size == 0);
    }
    if (!test.checked.empty()) {
      const Entry* checked = Find(entries, test.checked);
      ASSERT_NE(checked, nullptr);
      EXPECT_GT(checked->size, 0u);
      EXPECT_EQ(UnzipToMemory(archive, test.checked, kPassword), ReadFile(test.items.back()));
    }
  }
}
