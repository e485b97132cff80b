// Each decoded method on data that peer archivers and compressors wrote:
// the decoder hands out exactly the bytes that went in, however its source
// and its reader cut the stream.
#include <gtest/gtest.h>

#include <string>

#include "DecodeSupport.h"
#include "PackedEntries.h"
#include "TestHarness.h"

namespace methods_test {
namespace {

using testing_support::RunCommand;
using testing_support::ShellQuote;

struct PeerCase {
  const char* label;
  // Writes "out" from the file "sample" in the current folder: a ZIP archive
  // holding it, or (with `rawMethod`) the bare packed stream.
  const char* command;
  std::uint16_t rawMethod = 0;
};

void PrintTo(const PeerCase& peerCase, std::ostream* out) { *out << peerCase.label; }

class PeerDataTest : public ::testing::TestWithParam<PeerCase> {};

TEST_P(PeerDataTest, DecodesToTheOriginalBytes) {
  const PeerCase& peerCase = GetParam();
  testing_support::TempDir dir;
  const std::vector<std::uint8_t> sample = SampleData();
  testing_support::WriteFile(dir / "sample", std::string(sample.begin(), sample.end()));
  std::string output;
  ASSERT_EQ(RunCommand("cd " + ShellQuote(dir.str()) + " && " + peerCase.command + " 2>&1", &output), 0)
      << output;

  PackedEntry entry;
  if (peerCase.rawMethod != 0) {
    const std::string packed = testing_support::ReadFile(dir / "out");
    entry.packed.assign(packed.begin(), packed.end());
    entry.parameters.method = peerCase.rawMethod;
    entry.parameters.packedSize = entry.packed.size();
    entry.parameters.unpackedSize = sample.size();
    entry.crc = Crc32(sample);
  } else {
    entry = ReadPackedEntry(dir / "out", "sample");
  }
  ASSERT_EQ(entry.parameters.unpackedSize, sample.size());

  for (const auto& [inPiece, outPiece] : {std::pair<std::size_t, std::size_t>{65536, 65536}, {61, 7}}) {
    const Decoded decoded = DecodeAll(entry.parameters, entry.packed, inPiece, outPiece);
    ASSERT_FALSE(decoded.error) << Describe(decoded) << " (pieces " << inPiece << "/" << outPiece << ")";
    EXPECT_TRUE(decoded.data == sample) << Describe(decoded) << " (pieces " << inPiece << "/" << outPiece << ")";
    EXPECT_EQ(Crc32(decoded.data), entry.crc);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Methods, PeerDataTest,
    ::testing::Values(PeerCase{"stored_by_zip", "zip -q -0 out.zip sample && mv out.zip out"},
                      PeerCase{"deflate_by_zip", "zip -q -9 out.zip sample && mv out.zip out"},
                      PeerCase{"deflate_fast_by_zip", "zip -q -1 out.zip sample && mv out.zip out"},
                      PeerCase{"deflate_by_7z", "7z a -bd -tzip -mm=Deflate -mx=9 out.zip sample >/dev/null && mv out.zip out"},
                      PeerCase{"deflate64_by_7z", "7z a -bd -tzip -mm=Deflate64 -mx=9 out.zip sample >/dev/null && mv out.zip out"},
                      PeerCase{"deflate64_fast_by_7z", "7z a -bd -tzip -mm=Deflate64 -mx=1 out.zip sample >/dev/null && mv out.zip out"},
                      PeerCase{"bzip2_by_7z", "7z a -bd -tzip -mm=BZip2 out.zip sample >/dev/null && mv out.zip out"},
                      PeerCase{"lzma_by_7z", "7z a -bd -tzip -mm=LZMA out.zip sample >/dev/null && mv out.zip out"},
                      PeerCase{"xz_by_xz", "xz -c -6 sample > out", 95},
                      PeerCase{"xz_sha256_by_xz", "xz -c -1 --check=sha256 sample > out", 95},
                      PeerCase{"zstd_by_zstd", "zstd -q -c -19 sample > out", 93},
                      PeerCase{"zstd_two_frames_by_zstd",
                               "head -c 100000 sample | zstd -q -c > out && tail -c +100001 sample | zstd -q -c >> out",
                               93}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace methods_test
