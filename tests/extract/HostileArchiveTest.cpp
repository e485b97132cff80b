// Archives that try to write outside the destination, through links, over
// earlier files or with damaged data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <set>

#include "ExtractTestSupport.h"
#include "jobs/zip/ZipArchive.h"
#include "jobs/extract/ZipEntryOutput.h"

using namespace extract_test;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
using testing_support::WriteFile;
namespace fs = std::filesystem;

namespace {

class HostileArchiveTest : public ::testing::Test {
 protected:
  // The destination is a folder below `outside`, so that anything escaping
  // it shows up in `outside`.
  HostileArchiveTest() { fs::create_directory(Destination()); }
  std::string Destination() const { return outside / "dest"; }
  std::string Archive() const { return outside / "hostile.zip"; }

  // Writes the archive from Python lines that use `z` (a ZipFile) and
  // `link(name, target)` / `entry(name, data, mode)`.
  void MakeArchive(const std::string& lines) const {
    RunPython("z = zipfile.ZipFile(" + PyString(Archive()) + R"(, 'w')
def entry(name, data, mode=0o644):
  info = zipfile.ZipInfo(name, (2020, 1, 2, 3, 4, 6))
  info.create_system = 3
  info.external_attr = (0o100000 | mode) << 16
  z.writestr(info, data)
def link(name, target):
  info = zipfile.ZipInfo(name, (2020, 1, 2, 3, 4, 6))
  info.create_system = 3
  info.external_attr = (0o120777) << 16
  z.writestr(info, target)
)" + lines + "\nz.close()\n");
  }

  IsolatedSettings settings;
  TempDir outside;
};

// The names in the folder (no temporary files left behind).
std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename());
  return names;
}

TEST_F(HostileArchiveTest, EscapingEntriesArePassedOverOneTextEach) {
  MakeArchive(R"(
entry('../evil1.txt', b'x')
entry('a/../../evil2.txt', b'x')
entry('/tmp/pelorix-absolute-evil.txt', b'x')
entry('..\\evil3.txt', b'x')
entry('C:/evil4.txt', b'x')
link('up', '../evil5.txt')
link('absolute', '/etc/passwd')
link('sneaky', 'sub/../../evil6.txt')
entry('good.txt', b'good')
link('sub/ok', '../good.txt')
link('here', 'good.txt')
entry('special.sh', b'#!/bin/sh\n', 0o6755)
entry('dup.txt', b'first')
entry('dup.txt', b'second')
)");
  ScriptedFrontEnd ui;
  ui.classicFolderAnswers.push_back(Destination());
  auto run = RunVerb(ui, "?UnpackTo?", Archive());
  EXPECT_EQ(run.status, CPelorixDlg::kReportedErrors);
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::string text = ui.boxes[0].text;
  for (const char* name :
       {"../evil1.txt", "a/../../evil2.txt", "/tmp/pelorix-absolute-evil.txt", "..\\evil3.txt",
        "C:/evil4.txt", "up", "absolute", "sneaky"}) {
    const bool named = text.find(std::string("Passed over ") + name + ":") != std::string::npos ||
                       text.find(std::string("Passed over the link ") + name + ":") !=
                           std::string::npos;
    EXPECT_TRUE(named) << name << " in\n" << text;
  }
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 7) << text;  // eight texts

  EXPECT_EQ(Names(outside.str()), (std::set<std::string>{"dest", "hostile.zip"}));
  EXPECT_FALSE(fs::exists("/tmp/pelorix-absolute-evil.txt"));
  EXPECT_EQ(Names(Destination()),
            (std::set<std::string>{"good.txt", "sub", "here", "special.sh", "dup.txt"}));
  EXPECT_EQ(ReadFile(Destination() + "/sub/ok"), "good");
  EXPECT_EQ(fs::read_symlink(Destination() + "/here"), "good.txt");
  EXPECT_EQ(ReadFile(Destination() + "/dup.txt"), "second");
  struct stat info {};
  ASSERT_EQ(::stat((Destination() + "/special.sh").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);  // no set-user-id or set-group-id
}

TEST_F(HostileArchiveTest, ExistingAndExtractedLinksOnThePathAreNotFollowed) {
  fs::create_directory(outside / "elsewhere");
  fs::create_directory_symlink(outside / "elsewhere", Destination() + "/existing");
  MakeArchive(R"(
entry('existing/planted.txt', b'x')
link('self', '.')
entry('self/planted.txt', b'x')
link('escape', 'self/..')
entry('file', b'plain')
entry('file/below.txt', b'x')
entry('kept.txt', b'kept')
)");
  ScriptedFrontEnd ui;
  ui.classicFolderAnswers.push_back(Destination());
  RunVerb(ui, "?UnpackTo?", Archive());
  ASSERT_EQ(ui.boxes.size(), 1u);
  const std::string text = ui.boxes[0].text;
  for (const char* name : {"existing/planted.txt", "self/planted.txt", "escape", "file/below.txt"}) {
    EXPECT_NE(text.find(name), std::string::npos) << name << " in\n" << text;
  }
  EXPECT_TRUE(fs::is_empty(outside / "elsewhere"));
  EXPECT_FALSE(fs::exists(Destination() + "/planted.txt"));
  EXPECT_EQ(ReadFile(Destination() + "/kept.txt"), "kept");
  EXPECT_EQ(ReadFile(Destination() + "/file"), "plain");
}

TEST_F(HostileArchiveTest, TruncatedEntryLeavesNoFileAndKeepsTheEarlierOne) {
  MakeArchive(R"(
entry('whole.txt', b'complete')
entry('cut.txt', '\n'.join(str(i) for i in range(40000)).encode())
)");
  // Shrink the entry's compressed size in both headers: its data end early.
  RunPython("path = " + PyString(Archive()) + R"(
data = bytearray(open(path, 'rb').read())
info = zipfile.ZipFile(path).getinfo('cut.txt')
data[info.header_offset + 18:info.header_offset + 22] = struct.pack('<I', 1000)
at = data.find(b'PK\x01\x02')
while at >= 0:
  length = struct.unpack('<H', data[at + 28:at + 30])[0]
  if data[at + 46:at + 46 + length] == b'cut.txt': data[at + 20:at + 24] = struct.pack('<I', 1000)
  at = data.find(b'PK\x01\x02', at + 4)
open(path, 'wb').write(data)
)");
  for (const bool earlier : {false, true}) {
    if (earlier) WriteFile(Destination() + "/cut.txt", "earlier");
    ScriptedFrontEnd ui;
    ui.classicFolderAnswers.push_back(Destination());
    RunVerb(ui, "?UnpackTo?", Archive());
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"Damaged or not a zip file. Entry 2, cut.txt: the packed data "
                                                     "end before the compressed stream does."});
    EXPECT_EQ(ReadFile(Destination() + "/whole.txt"), "complete");
    if (earlier) {
      EXPECT_EQ(ReadFile(Destination() + "/cut.txt"), "earlier");
      EXPECT_EQ(Names(Destination()), (std::set<std::string>{"whole.txt", "cut.txt"}));
    } else {
      EXPECT_EQ(Names(Destination()), std::set<std::string>{"whole.txt"});
    }
  }
}

TEST_F(HostileArchiveTest, ReadOnlyEarlierFileIsReplaced) {
  MakeArchive("entry('locked.txt', b'new data', 0o444)");
  WriteFile(Destination() + "/locked.txt", "old");
  fs::permissions(Destination() + "/locked.txt", fs::perms::owner_read);
  ScriptedFrontEnd ui;
  ui.classicFolderAnswers.push_back(Destination());
  RunVerb(ui, "?UnpackTo?", Archive());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(ReadFile(Destination() + "/locked.txt"), "new data");
  struct stat info {};
  ASSERT_EQ(::stat((Destination() + "/locked.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  // Without an exact time field the entry's local DOS time is used.
  EXPECT_EQ(info.st_mtime, testing_support::LocalTime(2020, 1, 2, 3, 4, 6));
}

TEST_F(HostileArchiveTest, CancelDuringAnEntryLeavesNoPartialFileAndKeepsTheEarlierOne) {
  MakeArchive("entry('big.bin', os.urandom(20 * 65536))");
  for (const bool earlier : {false, true}) {
    if (earlier) WriteFile(Destination() + "/big.bin", "earlier");
    CZipArchive archive;
    StopAfterBlocks callback(5);
    archive.SetCallback(&callback);
    archive.Open(Archive(), CZipArchive::zipOpenReadOnly);
    try {
      jobs::ZipEntryOutput output(Destination(), {}, false);
      output.Extract(archive, 0);
      ADD_FAILURE() << "the extraction was not stopped";
    } catch (const JobError& error) {
      EXPECT_EQ(error.code, JobError::Code::kCancelled);
      EXPECT_STREQ(error.what(), "Action aborted.");
    }
    archive.Close(CZipArchive::afterException);
    if (earlier) {
      EXPECT_EQ(Names(Destination()), std::set<std::string>{"big.bin"});
      EXPECT_EQ(ReadFile(Destination() + "/big.bin"), "earlier");
    } else {
      EXPECT_TRUE(fs::is_empty(Destination()));
    }
  }
}

}  // namespace

namespace {

TEST_F(HostileArchiveTest, AnEntryNamedLikeTheArchiveNeverReplacesIt) {
  // What a zip job that packed its own earlier copy makes.
  MakeArchive("entry('hostile.zip', b'an older copy')\nentry('after.txt', b'after')");
  const std::string before = ReadFile(Archive());
  ScriptedFrontEnd ui;
  auto run = RunVerb(ui, "?UnpackHere?", Archive());
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                              "Passed over hostile.zip: it would replace the archive being read."});
  EXPECT_EQ(ReadFile(Archive()), before);
  EXPECT_EQ(ReadFile(outside / "after.txt"), "after");
}

TEST_F(HostileArchiveTest, AFolderNamedLikeAnArchiveIsCalledAFolder) {
  fs::create_directory(outside / "folder.zip");
  ScriptedFrontEnd ui;
  RunVerb(ui, "?Test?", outside / "folder.zip");
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{outside / "folder.zip" + " is a folder, not a file."});
}

}  // namespace

namespace {

TEST_F(HostileArchiveTest, EntriesSharingTheirDataAreADamagedArchive) {
  // Two central directory entries point at the same local header and data.
  MakeArchive("entry('a.bin', bytes(200000))");
  RunPython("path = " + PyString(Archive()) + R"(
data = bytearray(open(path, 'rb').read())
end = data.rfind(b'PK\x05\x06')
count, size, start = struct.unpack('<HII', data[end + 10:end + 20])
first = bytes(data[start:start + size])
second = first.replace(b'a.bin', b'b.bin')
tail = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 2, 2, 2 * size, start, 0)
open(path, 'wb').write(bytes(data[:start]) + first + second + tail)
)");
  ScriptedFrontEnd ui;
  ui.classicFolderAnswers.push_back(Destination());
  RunVerb(ui, "?UnpackTo?", Archive());
  EXPECT_EQ(BoxTexts(ui),
            std::vector<std::string>{"Damaged or not a zip file. Entries 1 and 2 share bytes of the archive."});
  EXPECT_TRUE(fs::is_empty(Destination()));
}

TEST_F(HostileArchiveTest, DeclaredSizesBeyondTheFreeSpaceWriteNothing) {
  // One entry that says it unpacks to 2^60 bytes (a ZIP64 size).
  RunPython("path = " + PyString(Archive()) + R"(
import zlib
name = b'huge.bin'
crc = zlib.crc32(b'x')
local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 45, 0, 0, 0, 0, crc, 1, 1, len(name), 0) + name + b'x'
extra = struct.pack('<HHQ', 1, 8, 1 << 60)
central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 0x031e, 45, 0, 0, 0, 0, crc, 1, 0xFFFFFFFF,
                      len(name), len(extra), 0, 0, 0, 0o100644 << 16, 0) + name + extra
tail = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(central), len(local), 0)
open(path, 'wb').write(local + central + tail)
)");
  ScriptedFrontEnd ui;
  ui.classicFolderAnswers.push_back(Destination());
  RunVerb(ui, "?UnpackTo?", Archive());
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text.rfind("Not enough free space in " + Destination() + ": the archive's files need 1.2 EB, ",
                                   0),
            0u)
      << ui.boxes[0].text;
  EXPECT_TRUE(fs::is_empty(Destination()));
}

}  // namespace
