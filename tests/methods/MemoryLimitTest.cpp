// The library decoders allocate what the data ask for, within a limit: an
// absurd dictionary or window is refused before it is allocated, with a text
// that names the memory it would need; a large one on a small entry costs
// only what the entry can use.
#include <gtest/gtest.h>

#include "DecodeSupport.h"
#include "PackedEntries.h"
#include "TestHarness.h"
#include "base/ByteOrder.h"

namespace methods_test {
namespace {

using testing_support::RunCommand;
using testing_support::ShellQuote;

std::vector<std::uint8_t> CommandOutput(const std::string& command) {
  testing_support::TempDir dir;
  EXPECT_EQ(RunCommand("cd " + ShellQuote(dir.str()) + " && " + command + " > out"), 0) << command;
  const std::string bytes = testing_support::ReadFile(dir / "out");
  return {bytes.begin(), bytes.end()};
}

// An XZ stream whose one LZMA2 filter asks for a 4 GiB dictionary, its block
// header's CRC-32 mended, so that only the size is wrong.
std::vector<std::uint8_t> XzWithHugeDictionary() {
  std::vector<std::uint8_t> xz = CommandOutput("printf 'small data' | xz -c -1");
  constexpr std::size_t kBlock = 12;  // after the stream header
  const std::size_t headerSize = (xz.at(kBlock) + 1) * 4;
  std::size_t at = kBlock + 2;
  const auto skipNumber = [&] {
    while (xz.at(at++) & 0x80) {
    }
  };
  if (xz[kBlock + 1] & 0x40) skipNumber();  // compressed size
  if (xz[kBlock + 1] & 0x80) skipNumber();  // uncompressed size
  EXPECT_EQ(xz.at(at), 0x21) << "the filter is LZMA2";
  EXPECT_EQ(xz.at(at + 1), 1) << "with one property byte";
  xz.at(at + 2) = 40;  // the dictionary size code of 4 GiB - 1
  const std::uint32_t crc = Crc32({xz.begin() + kBlock, xz.begin() + kBlock + headerSize - 4});
  base::StoreLittleEndian(xz.data() + kBlock + headerSize - 4, crc);
  return xz;
}

// The ZIP LZMA header (encoder version, properties size, properties) with a
// dictionary of 4 GiB - 1, then the start of a stream.
std::vector<std::uint8_t> LzmaWithHugeDictionary() {
  return {9, 20, 5, 0, 0x5d, 0xff, 0xff, 0xff, 0xff, 0, 0x20, 0x10, 0x81, 0x3c, 0x00};
}

// A Zstandard frame header whose window is 2 GiB (window descriptor:
// exponent 21 over 1 KiB), then a block that is never reached.
std::vector<std::uint8_t> ZstdWithHugeWindow() {
  return {0x28, 0xb5, 0x2f, 0xfd, 0x00, 21 << 3, 0x01, 0x00, 0x00, 'x'};
}

struct LimitCase {
  const char* label;
  std::uint16_t method;
  std::vector<std::uint8_t> (*packed)();
  const char* text;
};

void PrintTo(const LimitCase& limitCase, std::ostream* out) { *out << limitCase.label; }

class MemoryLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(MemoryLimitTest, RefusesWhatWouldNeedTooMuchMemory) {
  const LimitCase& limitCase = GetParam();
  zipformat::MethodParameters parameters;
  parameters.method = limitCase.method;
  parameters.unpackedSize = std::uint64_t{8} << 30;
  const std::vector<std::uint8_t> packed = limitCase.packed();
  parameters.packedSize = packed.size();
  const Decoded decoded = DecodeAll(parameters, packed);
  ASSERT_TRUE(decoded.error) << Describe(decoded);
  EXPECT_EQ(decoded.error->code, JobError::Code::kDataError);
  EXPECT_NE(std::string(decoded.error->what()).find(limitCase.text), std::string::npos) << decoded.error->what();
  EXPECT_TRUE(decoded.data.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Methods, MemoryLimitTest,
    ::testing::Values(LimitCase{"lzma", 14, LzmaWithHugeDictionary, "the LZMA dictionary needs 4096 MiB"},
                      LimitCase{"xz", 95, XzWithHugeDictionary, "the XZ data needs 409"},
                      LimitCase{"zstd", 93, ZstdWithHugeWindow, "the Zstandard window needs 2048 MiB"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MemoryLimitTest, AHugeLzmaDictionaryOnASmallEntryDecodes) {
  testing_support::TempDir dir;
  const std::vector<std::uint8_t> sample = SampleData();
  testing_support::WriteFile(dir / "sample", std::string(sample.begin(), sample.end()));
  ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) + " && 7z a -bd -tzip -mm=LZMA out.zip sample >/dev/null"), 0);
  PackedEntry entry = ReadPackedEntry(dir / "out.zip", "sample");
  ASSERT_GE(entry.packed.size(), 9u);
  base::StoreLittleEndian(entry.packed.data() + 5, 0xffffffff);
  const Decoded decoded = DecodeAll(entry.parameters, entry.packed);
  ASSERT_FALSE(decoded.error) << Describe(decoded);
  EXPECT_TRUE(decoded.data == sample);
}

}  // namespace
}  // namespace methods_test
