// Entries whose data the workers decode ahead of the job (stored and
// deflated, whole or streamed in pieces): sound ones come out byte for byte,
// and damaged ones give exactly what the reader's own path gives, texts and
// files alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "jobs/extract/EntryDecodeAhead.h"
#include "ExtractTestSupport.h"
#include "InterposedReads.h"
#include "jobs/zip/ZipArchive.h"
#include "jobs/extract/ZipEntryOutput.h"

using namespace extract_test;
using testing_support::IsolatedSettings;
using testing_support::ReadFile;
namespace fs = std::filesystem;

namespace {

// Python that writes `path` with the entry 'data.bin' (its bytes also in
// `path`.expected) and a last entry 'after.txt', then damages 'data.bin'.
std::string ArchiveScript(const std::string& path, const std::string& data, bool deflated,
                          const std::string& damage) {
  return "path = " + PyString(path) + "\nimport random\nrng = random.Random(7)\n"
         "text = lambda n: b''.join(b'line %d of some text\\n' % i for i in range(n // 20 + 1))[:n]\n"
         "noise = lambda n: rng.randbytes(n)\n"
         "data = " + data + R"(
open(path + '.expected', 'wb').write(data)
z = zipfile.ZipFile(path, 'w')
info = zipfile.ZipInfo('data.bin', (2020, 1, 2, 3, 4, 6))
info.compress_type = )" + (deflated ? "zipfile.ZIP_DEFLATED" : "zipfile.ZIP_STORED") + R"(
z.writestr(info, data)
z.writestr('after.txt', b'after')
z.close()
raw = bytearray(open(path, 'rb').read())
at = zipfile.ZipFile(path).getinfo('data.bin').header_offset
central = struct.unpack('<I', raw[raw.rfind(b'PK\x05\x06') + 16:][:4])[0]  # the first record is data.bin's
name_length, extra_length = struct.unpack('<HH', raw[at + 26:at + 30])
start = at + 30 + name_length + extra_length
packed = struct.unpack('<I', raw[at + 18:at + 22])[0]
def field(local, value):  # a 4-byte field of both headers, by its local offset
  raw[at + local:at + local + 4] = struct.pack('<I', value)
  raw[central + local + 2:central + local + 6] = struct.pack('<I', value)
)" + damage + "\nopen(path, 'wb').write(raw)\n";
}

struct Case {
  const char* label;
  const char* data;  // Python expression of the entry's bytes
  bool deflated;
  const char* damage;  // Python lines changing `raw`
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

class DecodeAheadTest : public ::testing::TestWithParam<Case> {
 protected:
  IsolatedSettings settings;
  TempDir work;
};

// The texts and files of the reader's own path, entry by entry as the job
// goes, past every entry that fails.
std::vector<std::string> ReaderRun(const std::string& archivePath, const std::string& destination) {
  CZipArchive archive;
  archive.Open(archivePath, CZipArchive::zipOpenReadOnly);
  std::vector<std::string> texts;
  jobs::ZipEntryOutput output(destination, {}, false);
  for (std::uint64_t index = 0; index < archive.GetCount(); ++index) {
    try {
      if (destination.empty()) {
        archive.TestFile(index);
      } else {
        const output::EntryOutcome outcome = output.Extract(archive, index);
        if (outcome.kind == output::EntryOutcome::Kind::kPassedOver) texts.push_back(outcome.text);
      }
    } catch (const JobError& error) {
      texts.push_back(error.what());
    }
  }
  archive.Close(CZipArchive::afterException);
  return texts;
}

void ExpectProgressCountedOnce(const CPelorixDlg& dialog, bool clean, const char* job) {
  const auto done = dialog.m_doneBytes.load();
  const auto total = dialog.m_totalBytes.load();
  EXPECT_LE(done, total) << job;
  if (clean) {
    EXPECT_EQ(done, total) << job;
  }
}

TEST_P(DecodeAheadTest, GivesWhatLibzipGives) {
  const Case& c = GetParam();
  const std::string archive = work / "case.zip";
  RunPython(ArchiveScript(archive, c.data, c.deflated, c.damage));
  const std::string expected = ReadFile(archive + ".expected");

  ScriptedFrontEnd tester;
  const auto testRun = RunVerb(tester, "?Test?", archive);
  std::vector<std::string> testTexts = ReaderRun(archive, "");
  // Progress counts every byte once, also of an entry the workers failed
  // and the reader read again: never past the total, and all of it after a
  // clean run.
  ExpectProgressCountedOnce(*testRun.dialog, testTexts.empty(), "test");
  if (testTexts.empty()) testTexts.push_back("Test operation completed without errors");
  EXPECT_EQ(BoxTexts(tester), testTexts) << "test";

  ScriptedFrontEnd extractor;
  const auto extractRun = RunVerb(extractor, "?UnpackToFolder?", archive);
  const std::string reference = work / "reference";
  fs::create_directory(reference);
  const std::vector<std::string> readerTexts = ReaderRun(archive, reference);
  ExpectProgressCountedOnce(*extractRun.dialog, readerTexts.empty(), "extract");
  EXPECT_EQ(BoxTexts(extractor), readerTexts) << "extract";
  EXPECT_EQ(Snapshot(work / "case"), Snapshot(reference));
  if (readerTexts.empty()) {
    EXPECT_EQ(ReadFile(work / "case/data.bin"), expected);
  }
}

// 2 MiB and less are decoded whole, larger entries in pieces of 1 MiB.
INSTANTIATE_TEST_SUITE_P(
    Entries, DecodeAheadTest,
    ::testing::Values(
        Case{"StoredSmall", "noise(3000)", false, ""},
        Case{"DeflatedSmall", "text(70000)", true, ""},
        Case{"StoredEmpty", "b''", false, ""},
        Case{"DeflatedEmpty", "b''", true, ""},
        Case{"DeflatedWholeAtTheLimit", "text(2 << 20)", true, ""},
        Case{"DeflatedStreamed", "text(5 << 20) + noise(300000)", true, ""},
        Case{"StoredStreamed", "noise((3 << 20) + 5)", false, ""},
        Case{"CrcMismatchWhole", "text(5000)", true, "field(14, 12345)"},
        Case{"CrcMismatchStreamed", "text(3 << 20)", true, "field(14, 12345)"},
        Case{"CrcMismatchStoredStreamed", "noise(3 << 20)", false, "field(14, 12345)"},
        Case{"BadBlockTypeWhole", "text(5000)", true, "raw[start] = 0xFF"},
        Case{"BadBlockTypeStreamed", "text(4 << 20)", true, "raw[start] = 0xFF"},
        Case{"ChangedDataMidStreamed", "text(4 << 20) + noise(1 << 20)", true,
             "for i in range(64): raw[start + packed // 2 + i] ^= 0x5A"},
        Case{"ChangedDataWhole", "text(100000)", true,
             "for i in range(64): raw[start + packed // 2 + i] ^= 0x5A"},
        Case{"TruncatedWhole", "text(100000)", true, "field(18, packed // 2)"},
        Case{"TruncatedStreamed", "text(6 << 20)", true, "field(18, packed // 2)"},
        Case{"SizeTooLargeWhole", "text(5000)", true, "field(22, 6000)"},
        Case{"SizeTooSmallWhole", "text(5000)", true, "field(22, 4000)"},
        Case{"SizeTooLargeStreamed", "text(3 << 20)", true, "field(22, (3 << 20) + 1)"},
        Case{"SizeTooSmallStreamed", "text(3 << 20)", true, "field(22, (3 << 20) - 1)"},
        Case{"StoredSizesBothSmaller", "noise(3 << 20)", false,
             "field(18, (3 << 20) - 7)\nfield(22, (3 << 20) - 7)"}),
    [](const auto& info) { return std::string(info.param.label); });

// A streamed entry whose reading fails in the workers after some of its
// pieces were handed on is read again by the reader, which finds it sound:
// the job ends clean, with the file whole and each byte counted once.
TEST(DecodeAheadReadFailure, TheReaderReadsTheEntryAgainAndCountsEachByteOnce) {
  IsolatedSettings settings;
  struct Row {
    const char* label;
    const char* data;
    bool deflated;
  };
  // Stored data are read 1 MiB per piece; deflated data 2 MiB of packed data at a time.
  for (const Row& row : {Row{"stored", "noise(3 << 20)", false}, Row{"deflated", "noise(5 << 20)", true}}) {
    SCOPED_TRACE(row.label);
    TempDir work;
    const std::string archive = work / "flaky.zip";
    RunPython(ArchiveScript(archive, row.data, row.deflated, ""));
    const std::string expected = ReadFile(archive + ".expected");

    FailLargeReadAfter(1);
    ScriptedFrontEnd tester;
    const auto testRun = RunVerb(tester, "?Test?", archive);
    EXPECT_EQ(BoxTexts(tester), std::vector<std::string>{"Test operation completed without errors"});
    ExpectProgressCountedOnce(*testRun.dialog, true, "test");

    FailLargeReadAfter(1);
    ScriptedFrontEnd extractor;
    const auto extractRun = RunVerb(extractor, "?UnpackToFolder?", archive);
    FailLargeReadAfter(-1);
    EXPECT_TRUE(extractor.boxes.empty()) << BoxTexts(extractor).front();
    ExpectProgressCountedOnce(*extractRun.dialog, true, "extract");
    EXPECT_EQ(ReadFile(work / "flaky/data.bin"), expected);
  }
}

TEST(DecodeAheadCancel, StopsWithinABlockAndLeavesNoFile) {
  IsolatedSettings settings;
  TempDir work;
  for (const char* data : {"text(1 << 20)", "text(5 << 20)"}) {
    SCOPED_TRACE(data);
    const std::string archive = work / "big.zip";
    RunPython(ArchiveScript(archive, data, true, ""));
    CZipArchive zip;
    StopAfterBlocks callback(5);
    zip.SetCallback(&callback);
    zip.Open(archive, CZipArchive::zipOpenReadOnly);
    const zipformat::ZipEntry& entry = zip.Entry(0);
    const jobs::ZipEntryPlace place{entry.dataStart, entry.packedSize, entry.size, entry.crc, entry.method, entry.flags};
    bool given = false;
    jobs::EntryDecodeAhead ahead(
        zip.Reader().Bytes(),
        [&](jobs::EntryDecodeAhead::Job* job) {
          if (given) return false;
          *job = {0, place};
          given = true;
          return true;
        },
        2, true);
    const std::string destination = work / "out";
    fs::create_directory(destination);
    try {
      jobs::ZipEntryOutput output(destination, {}, false);
      output.Extract(zip, 0, &ahead);
      ADD_FAILURE() << "the extraction was not stopped";
    } catch (const JobError& error) {
      EXPECT_EQ(error.code, JobError::Code::kCancelled);
    }
    zip.Close(CZipArchive::afterException);
    EXPECT_TRUE(fs::is_empty(destination));
  }
}

}  // namespace
