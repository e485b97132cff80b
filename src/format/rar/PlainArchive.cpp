#include "PlainArchive.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <string>

namespace rar {
namespace {

const std::uint8_t kRar4Marker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
const std::uint8_t kRar5Marker[8] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};

std::string NameOf(std::size_t index) { return "e" + std::to_string(index); }

void Put16(std::vector<std::uint8_t>& out, unsigned value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// RAR 4: the size and the low half of the CRC in the base header.
void SealHeader(std::vector<std::uint8_t>& header) {
  header[5] = static_cast<std::uint8_t>(header.size());
  header[6] = static_cast<std::uint8_t>(header.size() >> 8);
  const uLong crc = ::crc32(0L, header.data() + 2, static_cast<uInt>(header.size() - 2));
  header[0] = static_cast<std::uint8_t>(crc);
  header[1] = static_cast<std::uint8_t>(crc >> 8);
}

std::vector<std::uint8_t> Rar4Start(bool solid) {
  std::vector<std::uint8_t> out(kRar4Marker, kRar4Marker + sizeof kRar4Marker);
  std::vector<std::uint8_t> header{0, 0, 0x73};
  Put16(header, solid ? 0x0008 : 0);
  Put16(header, 0);
  Put16(header, 0);
  Put32(header, 0);
  SealHeader(header);
  out.insert(out.end(), header.begin(), header.end());
  return out;
}

std::vector<std::uint8_t> Rar4FileHeader(const SetEntry& entry, std::uint64_t packSize,
                                         std::size_t index) {
  const FileHeader& source = entry.header;
  const std::string name = NameOf(index);
  const bool large = packSize > 0xFFFFFFFFull || source.unpSize > 0xFFFFFFFFull;
  std::uint16_t flags = source.flags & (kFileSolid | kFileDirectoryMask);
  flags |= 0x8000;
  if (large) flags |= kFileLarge;
  std::vector<std::uint8_t> header{0, 0, 0x74};
  Put16(header, flags);
  Put16(header, 0);
  Put32(header, static_cast<std::uint32_t>(packSize));
  Put32(header, static_cast<std::uint32_t>(source.unpSize));
  header.push_back(0);  // MS-DOS host: no host-specific handling in unarr
  Put32(header, entry.crc);
  Put32(header, source.dosTime);
  header.push_back(source.unpVer);
  header.push_back(source.method);
  Put16(header, static_cast<unsigned>(name.size()));
  Put32(header, 0x20);
  if (large) {
    Put32(header, static_cast<std::uint32_t>(packSize >> 32));
    Put32(header, static_cast<std::uint32_t>(source.unpSize >> 32));
  }
  header.insert(header.end(), name.begin(), name.end());
  SealHeader(header);
  return header;
}

std::vector<std::uint8_t> Rar4End() {
  std::vector<std::uint8_t> end{0, 0, 0x7B};
  Put16(end, 0x4000);
  Put16(end, 0);
  SealHeader(end);
  return end;
}

void PutVint(std::vector<std::uint8_t>& out, std::uint64_t value) {
  do {
    const auto low = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
    out.push_back(value ? low | 0x80 : low);
  } while (value);
}

// RAR 5: the CRC-32 and the size in front of the fields, which run from the
// type on.
std::vector<std::uint8_t> Rar5Header(const std::vector<std::uint8_t>& fields) {
  std::vector<std::uint8_t> sized;
  PutVint(sized, fields.size());
  sized.insert(sized.end(), fields.begin(), fields.end());
  const uLong crc = ::crc32(0L, sized.data(), static_cast<uInt>(sized.size()));
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(crc));
  header.insert(header.end(), sized.begin(), sized.end());
  return header;
}

enum : std::uint64_t { kRar5Main = 1, kRar5File = 2, kRar5End = 5 };
constexpr std::uint64_t kRar5HasData = 0x0002;
constexpr std::uint64_t kRar5ArchiveSolid = 0x0004;
constexpr std::uint64_t kRar5WindowsHost = 0;
constexpr std::uint64_t kRar5ArchiveAttribute = 0x20;

std::vector<std::uint8_t> Rar5Start(bool solid) {
  std::vector<std::uint8_t> out(kRar5Marker, kRar5Marker + sizeof kRar5Marker);
  std::vector<std::uint8_t> fields;
  PutVint(fields, kRar5Main);
  PutVint(fields, 0);
  PutVint(fields, solid ? kRar5ArchiveSolid : 0);
  const std::vector<std::uint8_t> header = Rar5Header(fields);
  out.insert(out.end(), header.begin(), header.end());
  return out;
}

constexpr std::uint64_t kRar5DictionaryUnit = 128 * 1024;
constexpr unsigned kRar5DictionaryShift = 10;
constexpr std::uint64_t kRar5DictionaryBits = 0xF;
constexpr std::uint64_t kRar5SolidBit = 0x40;

// The entry's compression field with the dictionary of PlainDictionarySize.
std::uint64_t PlainCompression(const FileHeader& source) {
  unsigned exponent = 0;
  while ((kRar5DictionaryUnit << exponent) < PlainDictionarySize(source)) ++exponent;
  return (source.rar5Compression & ~(kRar5DictionaryBits << kRar5DictionaryShift)) |
         (std::uint64_t{exponent} << kRar5DictionaryShift);
}

// No CRC and no hash: the layer checks the data itself, keyed checksums
// included. The compression field is the entry's own (method, dictionary,
// solid stream).
std::vector<std::uint8_t> Rar5FileHeader(const SetEntry& entry, std::uint64_t packSize,
                                         std::size_t index) {
  const FileHeader& source = entry.header;
  const std::string name = NameOf(index);
  std::vector<std::uint8_t> fields;
  PutVint(fields, kRar5File);
  PutVint(fields, kRar5HasData);
  PutVint(fields, packSize);
  PutVint(fields, 0);  // file flags: no time, no CRC
  PutVint(fields, source.unpSize);
  PutVint(fields, kRar5ArchiveAttribute);
  PutVint(fields, PlainCompression(source));
  PutVint(fields, kRar5WindowsHost);
  PutVint(fields, name.size());
  fields.insert(fields.end(), name.begin(), name.end());
  return Rar5Header(fields);
}

std::vector<std::uint8_t> Rar5End() {
  std::vector<std::uint8_t> fields;
  PutVint(fields, kRar5End);
  PutVint(fields, 0);
  PutVint(fields, 0);
  return Rar5Header(fields);
}

}  // namespace

std::vector<std::uint8_t> PlainArchiveStart(Signature format, bool solid) {
  return format == Signature::kRar5 ? Rar5Start(solid) : Rar4Start(solid);
}

std::vector<std::uint8_t> PlainFileHeader(Signature format, const SetEntry& entry,
                                          std::uint64_t packSize, std::size_t index) {
  return format == Signature::kRar5 ? Rar5FileHeader(entry, packSize, index)
                                    : Rar4FileHeader(entry, packSize, index);
}

std::uint64_t PlainDictionarySize(const FileHeader& header) {
  const bool ownStream = (header.rar5Compression & kRar5SolidBit) == 0;
  if (header.dictionarySize <= kLargestPlainDictionary || !ownStream ||
      header.unpSize > kLargestPlainDictionary) {
    return header.dictionarySize;
  }
  return std::max(kRar5DictionaryUnit, std::bit_ceil(header.unpSize));
}

std::vector<std::uint8_t> PlainArchiveEnd(Signature format) {
  return format == Signature::kRar5 ? Rar5End() : Rar4End();
}

}  // namespace rar
