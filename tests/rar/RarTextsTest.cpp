// What whole RAR jobs tell the user for the conditions of the message
// table: each row sets up an archive (a fixture changed in one place, or
// one of the test writer's), runs a verb through the real dialog logic and
// compares the error box and what is left on disk.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <functional>

#include "base/ByteOrder.h"
#include "RarTestSupport.h"
#include "RarTestWriter.h"

namespace fs = std::filesystem;
using namespace rar_test;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

// A copy of a fixture in `dir`, with `change` applied to its bytes. A later
// RAR 5 volume is not listed on its own: it is found in the RAR 5 folder.
std::string ChangedCopy(const TempDir& dir, const std::string& name,
                        const std::function<void(std::string&)>& change = nullptr) {
  const std::string& listed = FixtureNamed(name).path;
  std::string bytes = ReadFile(listed.empty() ? Rar5FixturesDir() + "/" + name : listed);
  if (bytes.empty()) ADD_FAILURE() << name << " not found";
  if (change) change(bytes);
  const std::string copy = dir / name;
  WriteFile(copy, bytes);
  return copy;
}

// Gives the RAR 4 file header at `at` another CRC for its data, and seals
// the header again, so that only the data check fails.
void ChangeFileCrc(std::string& archive, std::size_t at) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(archive.data());
  const std::size_t size = base::LoadLittleEndian16(bytes + at + 5);
  bytes[at + 16] ^= 0x01;
  const uLong crc = ::crc32(0L, bytes + at + 2, static_cast<uInt>(size - 2));
  bytes[at] = static_cast<std::uint8_t>(crc);
  bytes[at + 1] = static_cast<std::uint8_t>(crc >> 8);
}

// Reads the RAR 5 variable-length integer at `at` and moves past it.
std::uint64_t Rar5Vint(const std::string& bytes, std::size_t& at) {
  std::uint64_t value = 0;
  for (int shift = 0;; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(bytes.at(at++));
    value |= std::uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) return value;
  }
}

// Calls `change` with the place of the first RAR 5 file header's file flags
// (the fields after them follow), then seals that header again.
void ChangeFirstRar5FileHeader(std::string& archive, const std::function<void(std::size_t)>& change) {
  std::size_t block = 8;  // after the signature
  for (;;) {
    std::size_t at = block + 4;
    const std::uint64_t size = Rar5Vint(archive, at);
    const std::size_t start = at;
    const std::uint64_t type = Rar5Vint(archive, at);
    const std::uint64_t flags = Rar5Vint(archive, at);
    if (flags & 0x01) Rar5Vint(archive, at);
    const std::uint64_t dataSize = (flags & 0x02) ? Rar5Vint(archive, at) : 0;
    if (type == 2) {
      change(at);
      const auto* bytes = reinterpret_cast<const Bytef*>(archive.data());
      const uLong crc = ::crc32(0L, bytes + block + 4, static_cast<uInt>(start + size - block - 4));
      for (int i = 0; i < 4; ++i) archive[block + i] = static_cast<char>(crc >> (8 * i));
      return;
    }
    block = start + size + dataSize;
  }
}

// Moves past a file header's flags, unpacked size, attributes, time and CRC,
// to its compression field.
std::size_t Rar5CompressionField(const std::string& archive, std::size_t at) {
  const std::uint64_t fileFlags = Rar5Vint(archive, at);
  Rar5Vint(archive, at);  // unpacked size
  Rar5Vint(archive, at);  // attributes
  if (fileFlags & 0x02) at += 4;  // modification time
  if (fileFlags & 0x04) at += 4;  // CRC
  return at;
}

// Gives the first RAR 5 file header another CRC for its data, so that only
// the data check fails.
void ChangeRar5FileCrc(std::string& archive) {
  ChangeFirstRar5FileHeader(archive, [&](std::size_t at) {
    std::size_t flags = at;
    ASSERT_TRUE(Rar5Vint(archive, flags) & 0x04) << "the file header carries a CRC";
    archive[Rar5CompressionField(archive, at) - 4] ^= 0x01;
  });
}

// Makes the first RAR 5 file header declare a dictionary of 128 KiB << n,
// in as many bytes as before.
void SetRar5Dictionary(std::string& archive, unsigned exponent) {
  ChangeFirstRar5FileHeader(archive, [&](std::size_t at) {
    std::size_t field = Rar5CompressionField(archive, at);
    const std::size_t begin = field;
    std::uint64_t value = Rar5Vint(archive, field);
    value = (value & ~(std::uint64_t{0xF} << 10)) | (std::uint64_t{exponent} << 10);
    for (std::size_t i = begin; i < field; ++i, value >>= 7) {
      archive[i] = static_cast<char>((value & 0x7F) | (i + 1 < field ? 0x80 : 0));
    }
    ASSERT_EQ(value, 0u) << "the field keeps its length";
  });
}

struct Row {
  const char* name;  // what the row shows
  const char* verb;
  // Prepares the archive in the folder and answers the path to give the
  // verb (as a lone argument when `lone`).
  std::function<std::string(const TempDir&)> setup;
  // The error box, for the folder of the archive.
  std::function<std::string(const TempDir&)> box;
  bool lone = false;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

std::vector<Row> Rows() {
  return {
      {"ACrcThatDiffersAfterAFinishedDecodeIsACrcFailure", "?Test?",
       [](const TempDir& dir) {
         return ChangedCopy(dir, "test_read_format_rar_compress_normal.rar",
                            [](std::string& bytes) { ChangeFileCrc(bytes, 20); });
       },
       [](const TempDir&) { return std::string("\nLibarchiveAddingTest.html - CRC failed"); }},
      {"AMissingVolumeComesBeforeTheFailureItCausesAndNamesUseSlashes", "?Test?",
       [](const TempDir& dir) {
         ChangedCopy(dir, "rar3-vols.part3.rar");
         return ChangedCopy(dir, "rar3-vols.part1.rar");
       },
       [](const TempDir& dir) {
         return "\nCannot find volume " + dir / "rar3-vols.part2.rar" +
                "\r\n\nvols/bigfile.txt     - CRC failed";
       }},
      {"DamagedDataInAVolumeNameThatVolume", "?Test?",
       [](const TempDir& dir) {
         ChangedCopy(dir, "rar3-vols.part1.rar");
         ChangedCopy(dir, "rar3-vols.part2.rar", [](std::string& bytes) { bytes[5000] ^= 0x40; });
         ChangedCopy(dir, "rar3-vols.part3.rar");
         return dir / "rar3-vols.part1.rar";
       },
       [](const TempDir& dir) {
         return "\nvols/bigfile.txt     : packed data CRC failed in volume " +
                dir / "rar3-vols.part2.rar" + "\r\n\nvols/bigfile.txt     - CRC failed";
       }},
      {"ARar5CrcThatDiffersAfterAFinishedDecodeIsACrcFailure", "?Test?",
       [](const TempDir& dir) {
         return ChangedCopy(dir, "test_read_format_rar5_compressed.rar", ChangeRar5FileCrc);
       },
       [](const TempDir&) { return std::string("\ntest.bin             - CRC failed"); }},
      {"AMissingRar5VolumeComesBeforeTheFailureItCauses", "?Test?",
       [](const TempDir& dir) {
         ChangedCopy(dir, "rar5-vols.part3.rar");
         return ChangedCopy(dir, "rar5-vols.part1.rar");
       },
       [](const TempDir& dir) {
         return "\nCannot find volume " + dir / "rar5-vols.part2.rar" +
                "\r\n\nvols/bigfile.txt     - CRC failed";
       }},
      {"DamagedDataInARar5VolumeNameThatVolume", "?Test?",
       [](const TempDir& dir) {
         ChangedCopy(dir, "rar5-vols.part1.rar");
         ChangedCopy(dir, "rar5-vols.part2.rar", [](std::string& bytes) { bytes[5000] ^= 0x40; });
         ChangedCopy(dir, "rar5-vols.part3.rar");
         return dir / "rar5-vols.part1.rar";
       },
       [](const TempDir& dir) {
         return "\nvols/bigfile.txt     : packed data CRC failed in volume " +
                dir / "rar5-vols.part2.rar" + "\r\n\nvols/bigfile.txt     - CRC failed";
       }},
      {"AFolderNamedLikeAnArchiveIsNamedAsAFolder", "?UnpackHere?",
       [](const TempDir& dir) {
         fs::create_directory(dir / "fold.rar");
         return dir / "fold.rar";
       },
       [](const TempDir& dir) { return dir / "fold.rar" + " is a folder, not a file."; }},
      {"ALoneArchiveThatIsNotThereIsNamedOnce", "",
       [](const TempDir& dir) { return dir / "gone.rar"; },
       [](const TempDir& dir) { return "\nCannot open " + dir / "gone.rar"; }, true},
      {"AMalformedExtendedTimeIsLeftOut", "?UnpackHere?",
       [](const TempDir& dir) { return ChangedCopy(dir, "rar3-bad-exttime.rar"); },
       [](const TempDir&) { return std::string(); }},
  };
}

class RarTexts : public testing::TestWithParam<Row> {};

TEST_P(RarTexts, AreThoseOfTheCondition) {
  SKIP_WITHOUT_RAR_FIXTURES();
  const Row& row = GetParam();
  TempDir dir;
  const std::string archive = row.setup(dir);
  ScriptedFrontEnd ui;
  if (row.lone) {
    testing_support::RunDialogKeep(ui, RarServices(), {archive});
  } else {
    RunRarVerb(ui, row.verb, archive);
  }
  const std::string box = row.box(dir);
  if (box.empty()) {
    EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
  } else {
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{box});
  }
}

INSTANTIATE_TEST_SUITE_P(Conditions, RarTexts, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

TEST(RarTexts, TheFileOfAnExtendedTimeThatIsMalformedIsExtracted) {
  SKIP_WITHOUT_RAR_FIXTURES();
  TempDir out;
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackTo?", FixtureNamed("rar3-bad-exttime.rar").path, out.str());
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(Snapshot(out.str()), FixtureNamed("rar3-bad-exttime.rar").expected);
}

// A folder the run made stays only where it holds something or was an
// entry of the archive, whatever ended the run.
TEST(RarTexts, FoldersTheRunMadeAndLeftEmptyGo) {
  TempDir dir;
  RarTestEntry kept{"kept", ""};
  kept.attributes = 040755;
  kept.extraFlags = 0x00E0;
  WriteRarTestArchive(dir / "damaged.rar", {kept, {"sub\\deeper\\bad.txt", std::string(300, 'b')}}, {});
  std::string bytes = ReadFile(dir / "damaged.rar");
  bytes[bytes.size() - 7 - 100] ^= 0x20;  // in the data of bad.txt
  WriteFile(dir / "damaged.rar", bytes);
  ScriptedFrontEnd ui;
  RunRarVerb(ui, "?UnpackToFolder?", dir / "damaged.rar");
  EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{"\nsub/deeper/bad.txt   - CRC failed"});
  EXPECT_TRUE(fs::is_directory(dir / "damaged/kept"));
  EXPECT_FALSE(fs::exists(dir / "damaged/sub"));

  // Nothing written at all: the folder made for the job goes too.
  WriteFile(dir / "only.rar", ReadFile(dir / "damaged.rar").substr(0, 20));
  ScriptedFrontEnd again;
  RunRarVerb(again, "?UnpackToFolder?", dir / "only.rar");
  EXPECT_EQ(again.boxes.size(), 1u);
  EXPECT_FALSE(fs::exists(dir / "only"));
}

// Each try after a wrong password starts the run again; what it met before
// the password was asked for is listed once, for RAR 4 and RAR 5 alike.
TEST(RarTexts, TextsBeforeAPasswordPromptAreListedOnce) {
  for (const auto& [format, escaping] :
       {std::pair{RarFormat::kRar4, "..\\evil.txt"}, std::pair{RarFormat::kRar5, "../evil.txt"}}) {
    SCOPED_TRACE(escaping);
    TempDir dir;
    TempDir out;
    RarTestOptions options;
    options.format = format;
    options.password = "right";
    WriteRarTestArchive(dir / "mixed.rar", {{escaping, "e"}, {"secret.txt", "s", true}}, options);
    ScriptedFrontEnd ui;
    ui.passwordAnswers = {std::string("wrong"), std::string("still wrong"), std::string("right")};
    RunRarVerb(ui, "?UnpackTo?", dir / "mixed.rar", out.str());
    EXPECT_EQ(ui.promptMessages.size(), 3u);
    EXPECT_EQ(BoxTexts(ui), std::vector<std::string>{
                                "Passed over ../evil.txt: its path leads outside the destination folder."});
    EXPECT_EQ(ReadFile(out / "secret.txt"), "s");
  }
}

// libarchive decodes no dictionary over 64 MiB, but an entry that starts
// a stream of its own never reaches back further than its size: one that
// declares 128 MiB or 1 GiB and unpacks to 1,200 bytes is unpacked and
// tested as peers do it, not reported damaged.
TEST(RarTexts, AnEntryThatDeclaresALargerDictionaryThanItNeedsIsUnpacked) {
  SKIP_WITHOUT_RAR_FIXTURES();
  const Fixture& fixture = FixtureNamed("test_read_format_rar5_compressed.rar");
  for (const unsigned exponent : {10u, 13u}) {
    SCOPED_TRACE(exponent);
    TempDir dir;
    TempDir out;
    const std::string archive = ChangedCopy(dir, "test_read_format_rar5_compressed.rar",
                                            [&](std::string& bytes) { SetRar5Dictionary(bytes, exponent); });
    ScriptedFrontEnd ui;
    RunRarVerb(ui, "?UnpackTo?", archive, out.str());
    EXPECT_TRUE(ui.boxes.empty()) << BoxTexts(ui).front();
    EXPECT_EQ(Snapshot(out.str()), fixture.expected);
    ScriptedFrontEnd test;
    RunRarVerb(test, "?Test?", archive);
    EXPECT_EQ(BoxTexts(test), std::vector<std::string>{"Test operation completed without errors"});
  }
}

}  // namespace
