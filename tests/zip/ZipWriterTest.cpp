// ZipWriter against libzip 1.7.3, which wrote the job's archives before it:
// the same entries, given to both the way the job gives them, must give the
// same bytes (apart from the random salts and cipher headers of encrypted
// data), and the real peers must accept what the writer makes.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nettle/pbkdf2.h>

#include <set>

#include "format/zip/ArchiveOutputFile.h"
#include "TestHarness.h"
#include "format/zip/WinZipAesKeySupply.h"
#include "ZipTestSupport.h"
#include "format/zip/TraditionalZipEncryptor.h"
#include "format/zip/WinZipAesEncryptor.h"
#include "format/zip/ZipWriter.h"
#include "base/JobError.h"
#include "base/Utf8Text.h"

namespace {

using Encryption = zipformat::ZipEntryHeader::Encryption;
using testing_support::TempDir;

constexpr char kPassword[] = "pw";
constexpr std::uint32_t kFolderAttributes = 0x41ed0010;
constexpr std::uint32_t kFileAttributes = 0x81a40000;
constexpr std::uint32_t kLinkAttributes = 0xa1ff0000;
constexpr time_t kMtime = 1700000000;

struct EntrySpec {
  std::string name {};
  std::string data {};  // uncompressed
  std::uint16_t method = 0;
  int level = 6;
  std::uint32_t attributes = kFileAttributes;
  time_t mtime = kMtime;
  bool known = false;  // CRC and size given at BeginEntry
  std::optional<std::uint64_t> plannedSize {};  // the size when listed, if not the data's

  bool IsFolder() const { return !name.empty() && name.back() == '/'; }
  bool IsLink() const { return attributes == kLinkAttributes; }
  std::uint64_t Planned() const { return plannedSize.value_or(data.size()); }
  // As the job decides: folders and empty files are never encrypted, nor a
  // link's target under AES.
  Encryption EncryptionUnder(Encryption mode) const {
    if (IsFolder() || data.empty() || (IsLink() && mode == Encryption::aes256)) return Encryption::none;
    return mode;
  }
  // The level bits libzip's deflate sets.
  std::uint16_t LevelBits() const { return method != 8 ? 0 : level < 3 ? 4 : level > 7 ? 2 : 0; }
};

std::string RawDeflate(const std::string& data, int level) {
  z_stream stream {};
  EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
  std::string out(deflateBound(&stream, data.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::uint32_t Crc(const std::string& data) {
  return static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 generator(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(generator());
  return bytes;
}

std::string Stored(const EntrySpec& spec) { return spec.method == 8 ? RawDeflate(spec.data, spec.level) : spec.data; }

// Writes the entries with the writer; the data go in pieces of `piece` bytes.
void WriteEntries(zipformat::ArchiveOutputFile& file, const std::vector<EntrySpec>& entries, Encryption mode,
                  std::size_t piece = 100000) {
  zipformat::ZipWriter writer(file, mode == Encryption::none ? "" : kPassword);
  for (const EntrySpec& spec : entries) {
    zipformat::ZipEntryHeader header;
    header.name = spec.name;
    header.sourcePath = "/source/" + spec.name;
    header.method = spec.method;
    header.levelBits = spec.LevelBits();
    header.mtime = spec.mtime;
    header.externalAttributes = spec.attributes;
    header.encryption = spec.EncryptionUnder(mode);
    header.plannedSize = spec.Planned();
    std::optional<zipformat::ZipWriter::Known> known;
    if (spec.known) known = zipformat::ZipWriter::Known {Crc(spec.data), spec.data.size()};
    writer.BeginEntry(header, known);
    const std::string stored = Stored(spec);
    for (std::size_t at = 0; at < stored.size(); at += piece) {
      writer.WriteData(stored.data() + at, std::min(piece, stored.size() - at));
    }
    writer.EndEntry(Crc(spec.data), spec.data.size());
  }
  EXPECT_EQ(writer.EntryCount(), entries.size());
  writer.Finish();
}

void WriteWithWriter(const std::string& path, const std::vector<EntrySpec>& entries, Encryption mode) {
  zipformat::ArchiveOutputFile file(path);
  WriteEntries(file, entries, mode);
  file.Commit();
}

// A libzip source as the job's: the data come already compressed; the size
// is told before (when under 4 GiB), the sizes and CRC once read.
struct ReferenceSource {
  std::string stored;
  std::uint16_t method = 0;
  std::uint64_t planned = 0;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  std::uint16_t levelBits = 0;
  time_t mtime = 0;
  std::size_t position = 0;
  bool finished = false;
  zip_error_t error {};

  static zip_int64_t Dispatch(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* self = static_cast<ReferenceSource*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN:
        self->position = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        const std::size_t count = std::min<std::size_t>(length, self->stored.size() - self->position);
        std::memcpy(data, self->stored.data() + self->position, count);
        self->position += count;
        if (count == 0) self->finished = true;
        return static_cast<zip_int64_t>(count);
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_STAT: {
        auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &self->error);
        zip_stat_init(stat);
        stat->valid = ZIP_STAT_MTIME | ZIP_STAT_COMP_METHOD;
        stat->mtime = self->mtime;
        stat->comp_method = self->method;
        if (self->finished) {
          stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
          stat->size = self->size;
          stat->comp_size = self->stored.size();
          stat->crc = self->crc;
        } else if (self->planned < 0xFFFFFFFFu) {
          stat->valid |= ZIP_STAT_SIZE;
          stat->size = self->planned;
        }
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        auto* attributes = ZIP_SOURCE_GET_ARGS(zip_file_attributes_t, data, length, &self->error);
        if (self->method == 8) {
          attributes->valid |= ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
          attributes->general_purpose_bit_mask = 0x0006;
          attributes->general_purpose_bit_flags = self->levelBits;
        }
        return sizeof(zip_file_attributes_t);
      }
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&self->error, data, length);
      case ZIP_SOURCE_FREE:
        zip_error_fini(&self->error);
        delete self;
        return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
      default:
        zip_error_set(&self->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }
};

// The same entries through libzip, set up as the job sets them up.
void WriteWithLibzip(const std::string& path, const std::vector<EntrySpec>& entries, Encryption mode) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(archive, nullptr) << error;
  for (const EntrySpec& spec : entries) {
    const zip_flags_t encoding = base::IsValidUtf8(spec.name) ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;
    zip_int64_t index = -1;
    if (spec.IsFolder()) {
      index = zip_dir_add(archive, spec.name.c_str(), encoding);
    } else {
      auto* state = new ReferenceSource;
      zip_error_init(&state->error);
      state->stored = Stored(spec);
      state->method = spec.method;
      // libzip leaves the cipher's bytes out of its ZIP64 decision; the
      // writer counts them, as they are stored with the data.
      const Encryption cipher = spec.EncryptionUnder(mode);
      state->planned = spec.Planned() +
                       (cipher == Encryption::traditional ? zipformat::TraditionalZipEncryptor::kHeaderLength
                        : cipher == Encryption::aes256    ? zipformat::WinZipAesEncryptor::kOverhead
                                                          : 0);
      state->size = spec.data.size();
      state->crc = Crc(spec.data);
      state->levelBits = spec.LevelBits();
      state->mtime = spec.mtime;
      zip_source_t* source = zip_source_function(archive, &ReferenceSource::Dispatch, state);
      ASSERT_NE(source, nullptr);
      index = zip_file_add(archive, spec.name.c_str(), source, encoding);
      ASSERT_GE(index, 0) << zip_strerror(archive);
      ASSERT_EQ(zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), spec.method == 8 ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                         spec.method == 8 ? static_cast<zip_uint32_t>(spec.level) : 0), 0);
      const Encryption encryption = spec.EncryptionUnder(mode);
      if (encryption != Encryption::none) {
        ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                          encryption == Encryption::aes256 ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE, kPassword), 0);
      }
    }
    ASSERT_GE(index, 0) << zip_strerror(archive);
    const auto at = static_cast<zip_uint64_t>(index);
    // A time before 1970 takes the first DOS moment, where libzip would keep
    // its month and day in 1980.
    const time_t dosMoment = spec.mtime < 0 ? testing_support::LocalTime(1980, 1, 1, 0, 0, 0) : spec.mtime;
    ASSERT_EQ(zip_file_set_mtime(archive, at, dosMoment, 0), 0);
    if (spec.mtime >= 0 && spec.mtime <= INT32_MAX) {
      const auto seconds = static_cast<std::uint32_t>(spec.mtime);
      const zip_uint8_t field[5] = {1, static_cast<zip_uint8_t>(seconds), static_cast<zip_uint8_t>(seconds >> 8),
                                    static_cast<zip_uint8_t>(seconds >> 16), static_cast<zip_uint8_t>(seconds >> 24)};
      ASSERT_EQ(zip_file_extra_field_set(archive, at, 0x5455, ZIP_EXTRA_FIELD_NEW, field, sizeof field,
                                         ZIP_FL_LOCAL | ZIP_FL_CENTRAL), 0);
    }
    ASSERT_EQ(zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, spec.attributes), 0);
  }
  ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Load32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
  return value;
}

std::uint16_t Load16(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes.at(at)) | (static_cast<unsigned char>(bytes.at(at + 1)) << 8));
}

// Where each entry's (encrypted) data lie, from the central directory of an
// archive with a plain end record.
std::vector<std::pair<std::size_t, std::size_t>> DataRanges(const std::string& archive) {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  const std::size_t end = archive.size() - 22;
  std::size_t record = Load32(archive, end + 16);
  for (unsigned i = 0; i < Load16(archive, end + 10); ++i) {
    const std::size_t header = Load32(archive, record + 42);
    const std::size_t data = header + 30 + Load16(archive, header + 26) + Load16(archive, header + 28);
    ranges.emplace_back(data, data + Load32(archive, record + 20));
    record += 46 + Load16(archive, record + 28) + Load16(archive, record + 30) + Load16(archive, record + 32);
  }
  return ranges;
}

// Byte for byte the same, but for the encrypted data of entries whose
// encryption starts from random bytes.
void ExpectSameArchive(const std::string& oursPath, const std::string& referencePath, bool encrypted) {
  const std::string ours = ReadFile(oursPath);
  const std::string reference = ReadFile(referencePath);
  ASSERT_EQ(ours.size(), reference.size());
  const auto ranges = encrypted ? DataRanges(ours) : std::vector<std::pair<std::size_t, std::size_t>>();
  for (std::size_t at = 0; at < ours.size(); ++at) {
    if (ours[at] == reference[at]) continue;
    bool inData = false;
    for (const auto& [from, to] : ranges) inData |= at >= from && at < to;
    if (!inData) {
      ADD_FAILURE() << "first difference outside entry data at offset " << at;
      return;
    }
  }
}

// Reads every entry back through libzip (which checks the CRC, and the
// authentication code of AES data) and compares its contents.
void ExpectContents(const std::string& path, const std::vector<EntrySpec>& entries, Encryption mode) {
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  ASSERT_NE(archive, nullptr) << error;
  ASSERT_EQ(zip_get_num_entries(archive, 0), static_cast<zip_int64_t>(entries.size()));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].name);
    zip_file_t* entry = zip_fopen_index_encrypted(archive, i, 0, mode == Encryption::none ? nullptr : kPassword);
    ASSERT_NE(entry, nullptr) << zip_strerror(archive);
    std::string contents;
    char block[65536];
    zip_int64_t got = 0;
    while ((got = zip_fread(entry, block, sizeof block)) > 0) contents.append(block, static_cast<std::size_t>(got));
    EXPECT_EQ(got, 0) << zip_file_strerror(entry);
    EXPECT_TRUE(contents == entries[i].data);
    zip_fclose(entry);
  }
  zip_discard(archive);
}

// The writer's archive of the entries is libzip's but for random bytes, holds
// the entries, and the peers find it sound (unzip knows no AES).
void ExpectLikeLibzipAndSoundToPeers(const TempDir& dir, const std::vector<EntrySpec>& entries, Encryption mode) {
  const std::string ours = dir / "ours.zip";
  const std::string reference = dir / "libzip.zip";
  WriteWithWriter(ours, entries, mode);
  WriteWithLibzip(reference, entries, mode);
  ExpectSameArchive(ours, reference, mode != Encryption::none);
  ExpectContents(ours, entries, mode);
  const char* password = mode == Encryption::none ? "" : kPassword;
  if (mode != Encryption::aes256) {
    EXPECT_EQ(zip_testing::UnzipTest(ours, password), 0);
  }
  EXPECT_EQ(zip_testing::SevenZipTest(ours, password), 0);
}

const char* ModeName(Encryption mode) {
  return mode == Encryption::none ? "none" : mode == Encryption::traditional ? "traditional" : "aes256";
}

class ZipWriterEncryption : public testing::TestWithParam<Encryption> {};

// Every kind of entry the job writes, through buffered and flushed header
// patches, with every encryption.
TEST_P(ZipWriterEncryption, WritesWhatLibzipWroteAndPeersAcceptIt) {
  const Encryption mode = GetParam();
  TempDir dir;
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "line " + std::to_string(i % 37) + " of some text\n";
  const std::vector<EntrySpec> entries = {
      {.name = "s/", .attributes = kFolderAttributes},
      {.name = "s/empty"},
      {.name = "s/link", .data = "a.txt", .attributes = kLinkAttributes},
      {.name = "s/a.txt", .data = "some text, some text.\n\n\n", .method = 8},
      {.name = "s/\xc3\xbc/\xc3\xa9.txt", .data = "hi"},
      {.name = "s/d/small", .data = "abc", .known = true},
      {.name = "s/d/rnd", .data = RandomBytes(300000, 1), .method = 8, .level = 9, .known = true},
      {.name = "s/d/text", .data = text, .method = 8, .level = 1},
      // Larger than the output buffer: its header is patched in the file.
      {.name = "s/big", .data = RandomBytes(3 << 20, 2)},
      {.name = "s/big-known", .data = RandomBytes((1 << 20) + 7, 3), .known = true},
      // Not UTF-8: stored as its bytes, without the UTF-8 mark.
      {.name = "caf\xe9 and twenty bytes", .data = "twenty-five bytes of text"},
      {.name = "before 1980", .data = "old", .mtime = 14000000},
      {.name = "before 1970", .data = "older", .mtime = -86400 * 400},
      {.name = "after 2038", .data = "later", .mtime = 2200000000},
  };
  ExpectLikeLibzipAndSoundToPeers(dir, entries, mode);
}

// Entries planned at sizes that take ZIP64 local headers (on small data:
// what counts is the size when listed).
TEST_P(ZipWriterEncryption, PlannedSizesDecideZip64HeadersAsInLibzip) {
  const Encryption mode = GetParam();
  TempDir dir;
  const std::string data = RandomBytes(5000, 4);
  const std::vector<EntrySpec> entries = {
      {.name = "stored, planned 5 GiB", .data = data, .plannedSize = 5ull << 30},
      {.name = "stored, planned 4 GiB - 1", .data = data, .plannedSize = 0xFFFFFFFFull},
      {.name = "stored, planned 4 GiB - 2", .data = data, .plannedSize = 0xFFFFFFFEull},
      // Under 4 GiB by no more than the cipher's 12 or 28 bytes, and by one more.
      {.name = "stored, planned 4 GiB - 13", .data = data, .plannedSize = 0xFFFFFFF3ull},
      {.name = "stored, planned 4 GiB - 14", .data = data, .plannedSize = 0xFFFFFFF2ull},
      {.name = "stored, planned 4 GiB - 29", .data = data, .plannedSize = 0xFFFFFFE3ull},
      {.name = "stored, planned 4 GiB - 30", .data = data, .plannedSize = 0xFFFFFFE2ull},
      {.name = "deflated, planned 4293656952", .data = data, .method = 8, .plannedSize = 4293656952ull},
      {.name = "deflated, planned 4293656964", .data = data, .method = 8, .plannedSize = 4293656964ull},
      {.name = "deflated, planned 4293656963", .data = data, .method = 8, .plannedSize = 4293656963ull},
      {.name = "deflated, planned 5 GiB", .data = data, .method = 8, .plannedSize = 5ull << 30},
  };
  ExpectLikeLibzipAndSoundToPeers(dir, entries, mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, ZipWriterEncryption,
                         testing::Values(Encryption::none, Encryption::traditional, Encryption::aes256),
                         [](const testing::TestParamInfo<Encryption>& info) { return std::string(ModeName(info.param)); });

// Small blocks and the large ones malloc maps apart.
std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// More entries than the plain end record counts: ZIP64 end records, and
// central directory records that leave memory for the scratch file.
TEST(ZipWriter, ManyEntriesTakeZip64EndRecordsAndNoMoreMemory) {
  TempDir dir;
  std::vector<EntrySpec> entries(70000);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].name = "d/entry-" + std::to_string(i);
    entries[i].data = std::string(1, static_cast<char>('a' + i % 26));
  }
  const std::string ours = dir / "ours.zip";
  {
    zipformat::ArchiveOutputFile file(ours);
    zipformat::ZipWriter writer(file, "");
    std::size_t heapAtStart = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      zipformat::ZipEntryHeader header;
      header.name = entries[i].name;
      header.mtime = kMtime;
      header.externalAttributes = kFileAttributes;
      header.plannedSize = 1;
      writer.BeginEntry(header);
      writer.WriteData(entries[i].data.data(), 1);
      writer.EndEntry(Crc(entries[i].data), 1);
      if (i == 0) heapAtStart = HeapInUse();
    }
    // About 4.5 MB of central directory records were made; the heap holds
    // none of them.
    EXPECT_LT(HeapInUse(), heapAtStart + (512 << 10));
    writer.Finish();
    file.Commit();
  }
  const std::string reference = dir / "libzip.zip";
  WriteWithLibzip(reference, entries, Encryption::none);
  ExpectSameArchive(ours, reference, false);
  const std::string bytes = ReadFile(ours);
  EXPECT_EQ(Load32(bytes, bytes.size() - 22 - 20 - 56), 0x06064b50u);  // the ZIP64 end record
  EXPECT_EQ(zip_testing::UnzipTest(ours), 0);
  EXPECT_EQ(zip_testing::SevenZipTest(ours), 0);
}

// An archive written from 5 GiB into a sparse file: its entries lie past
// 4 GiB, so their central records carry ZIP64 offsets and the end records
// are ZIP64 ones.
TEST(ZipWriter, OffsetsPast4GiBTakeZip64Fields) {
  TempDir dir;
  const std::string path = dir / "far.zip";
  const std::vector<EntrySpec> entries = {
      {.name = "s/", .attributes = kFolderAttributes},
      {.name = "s/a", .data = "the first entry's text"},
      {.name = "s/b", .data = RandomBytes(2 << 20, 6), .method = 8},
  };
  for (const Encryption mode : {Encryption::none, Encryption::traditional, Encryption::aes256}) {
    SCOPED_TRACE(ModeName(mode));
    {
      zipformat::ArchiveOutputFile file(path);
      const off_t start = 5ll << 30;
      ASSERT_EQ(::lseek(file.Fd(), start, SEEK_SET), start);
      WriteEntries(file, entries, mode);
      file.Commit();
    }
    const std::string script =
        "import sys, zipfile\n"
        "archive = zipfile.ZipFile(sys.argv[1])\n"
        "print(min(info.header_offset for info in archive.infolist()))\n";
    std::string output;
    EXPECT_EQ(testing_support::RunCommand(testing_support::Python3() + " -c " + testing_support::ShellQuote(script) + " " +
                                              testing_support::ShellQuote(path), &output), 0) << output;
    EXPECT_EQ(output, std::to_string(5ull << 30) + "\n");
    ExpectContents(path, entries, mode);
    // (7z takes a file that does not start with a ZIP record for no archive.)
    if (mode != Encryption::aes256) {
      EXPECT_EQ(zip_testing::UnzipTest(path, mode == Encryption::none ? "" : kPassword), 0);
    }
  }
}

TEST(ZipWriter, AnArchiveOfNoEntriesIsTheEndRecordAlone) {
  TempDir dir;
  const std::string path = dir / "empty.zip";
  zipformat::ArchiveOutputFile file(path);
  zipformat::ZipWriter writer(file, "");
  writer.Finish();
  file.Commit();
  EXPECT_EQ(ReadFile(path), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  EXPECT_EQ(writer.EntryCount(), 0u);
}

// The file size limit stands for a full disk: writes fail with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_saved);
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
  }

 private:
  rlimit m_saved {};
  void (*m_savedHandler)(int) = nullptr;
};

TEST(ZipWriter, FailuresNameTheArchiveOrTheSource) {
  struct Case {
    const char* name;
    std::vector<std::size_t> entrySizes;
    std::uint64_t endSize;  // the uncompressed size told at the end; 0: the data's
    std::string expected;   // after the archive's path
  };
  const Case cases[] = {
      {"a large block written straight to the file", {3 << 20}, 0, ": File too large"},
      {"buffered entries flushed at the end", {100000, 100000, 100000}, 0, ": File too large"},
      {"an entry that outgrew 32 bits", {10}, 5ull << 30, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir / "out.zip";
    std::string failure;
    JobError::Code code = JobError::Code::kFailed;
    {
      FileSizeLimit limit(256 << 10);
      try {
        zipformat::ArchiveOutputFile file(path);
        zipformat::ZipWriter writer(file, "");
        for (const std::size_t size : c.entrySizes) {
          zipformat::ZipEntryHeader header;
          header.name = "entry";
          header.sourcePath = "/source/entry";
          header.plannedSize = size;
          const std::string data = RandomBytes(size, 5);
          writer.BeginEntry(header);
          writer.WriteData(data.data(), data.size());
          writer.EndEntry(Crc(data), c.endSize ? c.endSize : size);
        }
        writer.Finish();
      } catch (const JobError& error) {
        failure = error.what();
        code = error.code;
      }
    }
    EXPECT_EQ(code, JobError::Code::kFileError);
    if (c.expected.empty()) {
      EXPECT_EQ(failure, "Cannot read /source/entry: it grew past 4 GiB while it was read");
    } else {
      EXPECT_EQ(failure, "Cannot write " + path + c.expected);
    }
  }
}

// Keys come from the caller's thread and from the one deriving ahead: every
// one has a salt of its own and is what the password and that salt derive.
TEST(ZipWriter, EveryAesKeyHasItsOwnSaltAndDerivesFromIt) {
  const std::string password = "pässword";
  zipformat::WinZipAesKeySupply supply(password);
  std::set<std::string> salts;
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    zipformat::WinZipAesKeySupply::Key key {};
    supply.Take(key);
    EXPECT_TRUE(salts.insert(std::string(std::begin(key.salt), std::end(key.salt))).second);
    std::uint8_t expected[sizeof key.derived];
    pbkdf2_hmac_sha1(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()), 1000,
                     sizeof key.salt, key.salt, sizeof expected, expected);
    EXPECT_EQ(std::memcmp(expected, key.derived, sizeof expected), 0);
  }
}

}  // namespace
