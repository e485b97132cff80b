// The decoder helper's RAR 5 back end, driven directly on plain RAR 5
// archives (one volume, nothing encrypted, as the RAR 5 layer hands them
// over): entries selected by the offset of their file header, in any order,
// decode to what the peer tools extract; what it cannot select or decode is
// refused without losing the helper; the declared dictionary sets how much
// memory it may take.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "format/rar/decoder/DecoderSession.h"
#include "RarTestSupport.h"
#include "base/UniqueFd.h"
#include "base/WriteAll.h"

using namespace rar::decoder;
using namespace rar_test;

namespace {

// A file header of a RAR 5 archive, as far as these tests need it.
struct FileHeader {
  std::uint64_t offset = 0;  // where its block starts
  std::string name;
  std::uint64_t unpSize = 0;
  bool directory = false;
  std::size_t headerStart = 0;        // the bytes its CRC covers: size, type, ...
  std::size_t headerEnd = 0;
  std::size_t compressionInfoAt = 0;  // its compression information
  std::uint64_t dataAt = 0;
  std::uint64_t dataSize = 0;
};

std::uint64_t ReadNumber(const std::string& bytes, std::size_t* at) {
  std::uint64_t value = 0;
  for (int shift = 0; *at < bytes.size() && shift < 64; shift += 7) {
    const auto byte = static_cast<std::uint8_t>(bytes[(*at)++]);
    value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80)) break;
  }
  return value;
}

// The file headers of a plain archive, in their order.
std::vector<FileHeader> FileHeaders(const std::string& bytes) {
  constexpr std::uint64_t kFileBlock = 2;
  constexpr std::uint64_t kEndBlock = 5;
  std::vector<FileHeader> headers;
  std::size_t at = 8;  // past the signature
  while (at + 4 < bytes.size()) {
    FileHeader header;
    header.offset = at;
    at += 4;  // the header's CRC
    header.headerStart = at;
    const std::uint64_t size = ReadNumber(bytes, &at);
    header.headerEnd = at + size;
    const std::uint64_t type = ReadNumber(bytes, &at);
    const std::uint64_t flags = ReadNumber(bytes, &at);
    if (flags & 0x01) ReadNumber(bytes, &at);  // extra area size
    if (flags & 0x02) header.dataSize = ReadNumber(bytes, &at);
    header.dataAt = header.headerEnd;
    if (type == kFileBlock) {
      const std::uint64_t fileFlags = ReadNumber(bytes, &at);
      header.directory = fileFlags & 0x01;
      header.unpSize = ReadNumber(bytes, &at);
      ReadNumber(bytes, &at);  // attributes
      if (fileFlags & 0x02) at += 4;  // modification time
      if (fileFlags & 0x04) at += 4;  // CRC-32 of the data
      header.compressionInfoAt = at;
      ReadNumber(bytes, &at);
      ReadNumber(bytes, &at);  // host system
      const std::uint64_t nameSize = ReadNumber(bytes, &at);
      header.name = bytes.substr(at, nameSize);
      headers.push_back(header);
    }
    if (type == kEndBlock) break;
    at = header.headerEnd + header.dataSize;
  }
  return headers;
}

// Sets the dictionary a file header declares (128 KiB << `power`) and seals
// the header again.
void DeclareDictionary(std::string& bytes, const FileHeader& header, unsigned power) {
  // Compression information is written with padding bytes: its second byte
  // holds bits 7 to 13, the dictionary's among them.
  auto& second = reinterpret_cast<std::uint8_t&>(bytes[header.compressionInfoAt + 1]);
  second = static_cast<std::uint8_t>((second & ~0x78u) | ((power & 0x0F) << 3));
  const auto* sealed = reinterpret_cast<const Bytef*>(bytes.data() + header.headerStart);
  const uLong crc = ::crc32(0L, sealed, static_cast<uInt>(header.headerEnd - header.headerStart));
  for (int i = 0; i < 4; ++i) bytes[header.offset + i] = static_cast<char>(crc >> (8 * i));
}

std::string Rar5Fixture(const std::string& name) {
  return testing_support::ReadFile(testing_support::Rar5FixturesDir() + "/" + name);
}

base::UniqueFd MemoryFileHolding(const std::string& bytes) {
  base::UniqueFd fd(::memfd_create("rar5-test", MFD_CLOEXEC));
  EXPECT_TRUE(base::WriteAll(fd.Get(), bytes.data(), bytes.size()));
  return fd;
}

DecoderArguments Rar5Arguments(std::uint64_t dictionary) {
  DecoderArguments arguments;
  arguments.format = DecoderFormat::kRar5;
  arguments.cpuSeconds = 60;
  arguments.memoryBytes = Rar5DecoderMemory(dictionary);
  return arguments;
}

// The helper at work on `bytes`, allowed the memory of `dictionary`.
struct Rar5Session {
  explicit Rar5Session(const std::string& bytes, std::uint64_t dictionary = 1 << 20) {
    const base::UniqueFd plain = MemoryFileHolding(bytes);
    started = session.Start(plain.Get(), Rar5Arguments(dictionary), nullptr);
  }

  // The entry's contents, or nothing when it did not decode intact.
  std::optional<std::string> Decode(const FileHeader& header) {
    if (!session.Select(header.offset, header.unpSize)) return std::nullopt;
    std::string content(header.unpSize, '\0');
    if (!content.empty() && !session.Read(content.data(), content.size())) return std::nullopt;
    return content;
  }

  DecoderSession session;
  bool started = false;
};

std::uint32_t Crc(const std::string& content) {
  return static_cast<std::uint32_t>(
      ::crc32(0L, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
}

class PlainRar5Fixture : public testing::TestWithParam<const char*> {};

// Every entry with data, in the archive's order; an entry that comes again
// (a newer version of it) replaces the one before, as extraction does. Hard
// links and symbolic links carry no data of their own.
TEST_P(PlainRar5Fixture, DecodesToWhatThePeersExtract) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const std::string bytes = Rar5Fixture(GetParam());
  const Fixture& fixture = FixtureNamed(GetParam());
  ASSERT_FALSE(fixture.expected.empty()) << "not in expected.json";
  Rar5Session helper(bytes);
  ASSERT_TRUE(helper.started);
  Tree decoded;
  for (const FileHeader& header : FileHeaders(bytes)) {
    SCOPED_TRACE(header.name);
    if (header.directory || header.unpSize == 0 || header.dataSize == 0) continue;
    const std::optional<std::string> content = helper.Decode(header);
    ASSERT_TRUE(content);
    decoded[header.name] = Item{"file", content->size(), Crc(*content), ""};
  }
  ASSERT_FALSE(decoded.empty());
  for (const auto& [name, item] : decoded) {
    const auto expected = fixture.expected.find(name);
    ASSERT_NE(expected, fixture.expected.end()) << name;
    EXPECT_EQ(item, expected->second) << name;
  }
  EXPECT_FALSE(helper.session.Lost());
}

INSTANTIATE_TEST_SUITE_P(Rar5Decoder, PlainRar5Fixture,
                         testing::Values("rar5-blake.rar", "rar5-solid.rar", "rar5-subdirs.rar",
                                         "rar5-symlink-unix.rar", "rar5-hlink.rar",
                                         "rar5-versions.rar", "test_read_format_rar5_arm.rar",
                                         "test_read_format_rar5_compressed.rar",
                                         "test_read_format_rar5_multiple_files_solid.rar",
                                         "test_read_format_rar5_win32.rar"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// In a solid stream each entry needs all before it: the helper decodes
// those it passes over, and starts over for one it has left behind.
TEST(Rar5Decoder, EntriesOfASolidStreamDecodeInAnyOrder) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const std::string bytes = Rar5Fixture("test_read_format_rar5_multiple_files_solid.rar");
  const Fixture& fixture = FixtureNamed("test_read_format_rar5_multiple_files_solid.rar");
  const std::vector<FileHeader> headers = FileHeaders(bytes);
  ASSERT_EQ(headers.size(), 4u);
  for (const std::vector<int>& order :
       std::vector<std::vector<int>>{{3, 2, 1, 0}, {2, 0, 3}, {1, 1}, {0, 3, 3, 1}}) {
    Rar5Session helper(bytes);
    ASSERT_TRUE(helper.started);
    for (const int index : order) {
      const FileHeader& header = headers[index];
      SCOPED_TRACE(testing::Message() << "entry " << index << " of " << testing::PrintToString(order));
      const std::optional<std::string> content = helper.Decode(header);
      ASSERT_TRUE(content);
      EXPECT_EQ(Crc(*content), fixture.expected.at(header.name).crc);
    }
  }
}

// An entry half read is passed over by the next selection.
TEST(Rar5Decoder, AnEntryLeftUnfinishedDoesNotDisturbTheNext) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const std::string bytes = Rar5Fixture("test_read_format_rar5_multiple_files_solid.rar");
  const std::vector<FileHeader> headers = FileHeaders(bytes);
  Rar5Session helper(bytes);
  ASSERT_TRUE(helper.started);
  ASSERT_TRUE(helper.session.Select(headers[0].offset, headers[0].unpSize));
  char some[100];
  ASSERT_TRUE(helper.session.Read(some, sizeof some));
  const std::optional<std::string> next = helper.Decode(headers[1]);
  ASSERT_TRUE(next);
  EXPECT_EQ(Crc(*next), FixtureNamed("test_read_format_rar5_multiple_files_solid.rar")
                            .expected.at(headers[1].name)
                            .crc);
}

struct BadSelection {
  const char* what;
  std::uint64_t offsetShift;  // from the second file header
  std::int64_t sizeShift;     // from its unpacked size
};

void PrintTo(const BadSelection& selection, std::ostream* out) { *out << selection.what; }

class RefusedSelection : public testing::TestWithParam<BadSelection> {};

// A selection the stream does not hold is refused; the helper stays and
// decodes what the stream does hold.
TEST_P(RefusedSelection, LeavesTheHelperAtWork) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const std::string bytes = Rar5Fixture("test_read_format_rar5_win32.rar");
  const std::vector<FileHeader> headers = FileHeaders(bytes);
  ASSERT_GE(headers.size(), 3u);
  Rar5Session helper(bytes);
  ASSERT_TRUE(helper.started);
  const FileHeader& target = headers[2];
  EXPECT_FALSE(helper.session.Select(target.offset + GetParam().offsetShift,
                                     target.unpSize + GetParam().sizeShift));
  EXPECT_FALSE(helper.session.Lost());
  for (const FileHeader& header : {headers[1], headers[2]}) {
    const std::optional<std::string> content = helper.Decode(header);
    ASSERT_TRUE(content) << header.name;
    EXPECT_EQ(Crc(*content),
              FixtureNamed("test_read_format_rar5_win32.rar").expected.at(header.name).crc);
  }
}

INSTANTIATE_TEST_SUITE_P(Rar5Decoder, RefusedSelection,
                         testing::Values(BadSelection{"offset_inside_the_data", 100, 0},
                                         BadSelection{"offset_past_the_end", 1 << 20, 0},
                                         BadSelection{"size_too_small", 0, -1},
                                         BadSelection{"size_too_large", 0, 1}),
                         [](const testing::TestParamInfo<BadSelection>& info) {
                           return std::string(info.param.what);
                         });

// Damaged packed data fail their entry, not the helper: the next entry of a
// stream that is not solid decodes.
TEST(Rar5Decoder, DamagedDataFailTheirEntryOnly) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  std::string bytes = Rar5Fixture("test_read_format_rar5_win32.rar");
  const std::vector<FileHeader> headers = FileHeaders(bytes);
  ASSERT_GE(headers.size(), 4u);
  const FileHeader& damaged = headers[2];
  bytes[damaged.dataAt + damaged.dataSize / 2] ^= 0x55;
  Rar5Session helper(bytes);
  ASSERT_TRUE(helper.started);
  EXPECT_FALSE(helper.Decode(damaged));
  EXPECT_FALSE(helper.session.Lost());
  const std::optional<std::string> next = helper.Decode(headers[3]);
  ASSERT_TRUE(next);
  EXPECT_EQ(Crc(*next),
            FixtureNamed("test_read_format_rar5_win32.rar").expected.at(headers[3].name).crc);
}

// The helper may take the memory of the dictionary its parent allows it,
// and no more: a stream that declares 64 MiB decodes when that was allowed,
// and fails when only 1 MiB was.
TEST(Rar5Decoder, MemoryFollowsTheDictionaryAllowed) {
  SKIP_WITHOUT_RAR5_FIXTURES();
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "sanitizers need their shadow memory";
#endif
  std::string bytes = Rar5Fixture("test_read_format_rar5_compressed.rar");
  const std::vector<FileHeader> headers = FileHeaders(bytes);
  ASSERT_EQ(headers.size(), 1u);
  DeclareDictionary(bytes, headers[0], 9);  // 128 KiB << 9 = 64 MiB
  const std::uint32_t expected =
      FixtureNamed("test_read_format_rar5_compressed.rar").expected.at(headers[0].name).crc;
  {
    Rar5Session helper(bytes, 64ull << 20);
    ASSERT_TRUE(helper.started);
    const std::optional<std::string> content = helper.Decode(headers[0]);
    ASSERT_TRUE(content);
    EXPECT_EQ(Crc(*content), expected);
  }
  Rar5Session helper(bytes, 1ull << 20);
  ASSERT_TRUE(helper.started);
  EXPECT_FALSE(helper.Decode(headers[0]));
}

}  // namespace
