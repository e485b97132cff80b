#include "CentralRecord.h"

#include <sys/stat.h>
#include <zlib.h>

#include <ctime>
#include <string_view>

#include "ZipRecords.h"
#include "base/ByteOrder.h"
#include "base/EntryNameDecoding.h"

namespace zipformat {
namespace {

constexpr std::uint16_t kZip64Field = 0x0001;
constexpr std::uint16_t kNtfsField = 0x000a;
constexpr std::uint16_t kExtendedTimestampField = 0x5455;
constexpr std::uint16_t kUnicodePathField = 0x7075;
constexpr std::uint16_t kAesField = 0x9901;
constexpr std::uint16_t kAesMethod = 99;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagStrongEncryption = 0x0040;
constexpr std::uint16_t kFlagUtf8 = 0x0800;
constexpr std::uint32_t kOverflow = 0xFFFFFFFF;
constexpr std::uint32_t kDosDirectory = 0x10;
constexpr std::uint32_t kDosReadOnly = 0x01;

enum class Host { kUnixLike, kDosLike, kUnknown };

Host HostOf(std::uint16_t madeBy) {
  switch (madeBy >> 8) {
    case 3:   // Unix
    case 19:  // OS X
      return Host::kUnixLike;
    case 0:   // MS-DOS and FAT
    case 6:   // OS/2 HPFS
    case 10:  // Windows NTFS
    case 14:  // VFAT
      return Host::kDosLike;
    default:
      return Host::kUnknown;
  }
}

struct ExtraFields {
  std::string_view unicodePath;
  std::uint32_t unicodePathCrc = 0;
  bool hasUnicodePath = false;
  bool hasExactTime = false;
  std::int64_t exactTime = 0;
  bool hasAes = false;
  std::uint16_t aesVersion = 0;
  std::uint8_t aesStrength = 0;
  std::uint16_t aesMethod = 0;
};

void ReadZip64(const std::uint8_t* field, std::size_t size, ZipEntry& entry) {
  // It holds, in this order, only the values that did not fit.
  std::size_t at = 0;
  for (std::uint64_t* value : {&entry.size, &entry.packedSize, &entry.localOffset}) {
    if (*value == kOverflow && at + 8 <= size) {
      *value = base::LoadLittleEndian64(field + at, 8);
      at += 8;
    }
  }
  if (entry.disk == 0xFFFF && at + 4 <= size) entry.disk = base::LoadLittleEndian(field + at);
}

void ReadNtfsTime(const std::uint8_t* field, std::size_t size, ExtraFields& extra) {
  // Four reserved bytes, then tagged blocks; tag 1 holds three FILETIMEs.
  for (std::size_t at = 4; at + 4 <= size;) {
    const std::uint16_t tag = base::LoadLittleEndian16(field + at);
    const std::uint16_t length = base::LoadLittleEndian16(field + at + 2);
    if (tag == 1 && length >= 8 && at + 4 + 8 <= size) {
      const std::uint64_t ticks = base::LoadLittleEndian64(field + at + 4, 8);
      constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
      extra.exactTime = static_cast<std::int64_t>(ticks / 10000000) - kSecondsFrom1601To1970;
      extra.hasExactTime = true;
      return;
    }
    at += 4 + length;
  }
}

ExtraFields ReadExtraFields(const std::uint8_t* extra, std::size_t length, ZipEntry& entry) {
  ExtraFields fields;
  for (std::size_t at = 0; at + 4 <= length;) {
    const std::uint16_t id = base::LoadLittleEndian16(extra + at);
    const std::size_t size = base::LoadLittleEndian16(extra + at + 2);
    if (at + 4 + size > length) break;  // broken from here on
    const std::uint8_t* field = extra + at + 4;
    switch (id) {
      case kZip64Field:
        ReadZip64(field, size, entry);
        break;
      case kExtendedTimestampField:
        // The extended timestamp of Unix tools wins over the NTFS times.
        if (size >= 5 && (field[0] & 1)) {
          fields.exactTime = static_cast<std::int32_t>(base::LoadLittleEndian(field + 1));
          fields.hasExactTime = true;
        }
        break;
      case kNtfsField:
        if (!fields.hasExactTime) ReadNtfsTime(field, size, fields);
        break;
      case kUnicodePathField:
        if (size >= 5 && field[0] == 1) {
          fields.unicodePathCrc = base::LoadLittleEndian(field + 1);
          fields.unicodePath = std::string_view(reinterpret_cast<const char*>(field + 5), size - 5);
          fields.hasUnicodePath = true;
        }
        break;
      case kAesField:
        if (size >= 7 && field[2] == 'A' && field[3] == 'E') {
          fields.aesVersion = base::LoadLittleEndian16(field);
          fields.aesStrength = field[4];
          fields.aesMethod = base::LoadLittleEndian16(field + 5);
          fields.hasAes = true;
        }
        break;
      default:
        break;
    }
    at += 4 + size;
  }
  return fields;
}

std::string NameOf(const ZipEntry& entry, const ExtraFields& extra, int codePage) {
  if ((entry.flags & kFlagUtf8) && base::IsValidUtf8(entry.storedName)) return entry.storedName;
  // The Unicode path field counts only while it belongs to the stored name.
  if (extra.hasUnicodePath && base::IsValidUtf8(extra.unicodePath) &&
      extra.unicodePathCrc == static_cast<std::uint32_t>(
                                  ::crc32(0, reinterpret_cast<const Bytef*>(entry.storedName.data()),
                                          static_cast<uInt>(entry.storedName.size())))) {
    return std::string(extra.unicodePath);
  }
  // A name flagged UTF-8 that is not (archivers that set the flag and wrote
  // the OEM code page anyway) is read as an unflagged one.
  return base::EntryNameAsUtf8(entry.storedName, codePage);
}

void SetEncryption(ZipEntry& entry, const ExtraFields& extra) {
  if (!(entry.flags & kFlagEncrypted)) return;
  if (entry.flags & kFlagStrongEncryption) {
    entry.encryption = EntryEncryption::kUnsupported;
    return;
  }
  if (entry.method != kAesMethod) {
    entry.encryption = EntryEncryption::kTraditional;
    return;
  }
  const int bits = extra.aesStrength == 1 ? 128 : extra.aesStrength == 2 ? 192 : extra.aesStrength == 3 ? 256 : 0;
  if (!extra.hasAes || bits == 0) {
    entry.encryption = EntryEncryption::kUnsupported;
    return;
  }
  entry.encryption = EntryEncryption::kWinZipAes;
  entry.aesKeyBits = bits;
  entry.aesChecksCrc = extra.aesVersion != 2;
  entry.method = extra.aesMethod;
}

void SetType(ZipEntry& entry) {
  const Host host = HostOf(entry.madeBy);
  const std::uint32_t mode = entry.externalAttributes >> 16;
  bool folder = false;
  if (host == Host::kUnixLike && mode != 0) {
    entry.unixMode = mode;
    folder = S_ISDIR(mode);
    if (S_ISLNK(mode)) entry.type = EntryType::kLink;
    if (S_ISCHR(mode) || S_ISBLK(mode) || S_ISFIFO(mode) || S_ISSOCK(mode)) entry.type = EntryType::kSpecialFile;
  } else if (host != Host::kUnknown) {
    folder = (entry.externalAttributes & kDosDirectory) != 0;
  }
  entry.readOnly = host == Host::kDosLike && (entry.externalAttributes & kDosReadOnly);
  // A name that ends in a separator names a folder, whatever its attributes.
  const char last = entry.name.empty() ? '\0' : entry.name.back();
  if (folder || last == '/' || last == '\\') entry.type = EntryType::kFolder;
}

}  // namespace

std::int64_t ZipEntry::ModificationTime() const {
  return hasExactTime ? exactTime : DosTimeToEpoch(dosDate, dosTime);
}

std::int64_t DosTimeToEpoch(std::uint16_t dosDate, std::uint16_t dosTime) {
  // Entries of one archive mostly share their times; each new one costs
  // a look at the time zone's file.
  thread_local std::uint32_t lastStamp = 0;
  thread_local std::int64_t lastTime = 0;
  const std::uint32_t stamp = (std::uint32_t{dosDate} << 16) | dosTime;
  if (stamp == lastStamp && stamp != 0) return lastTime;
  std::tm local{};
  local.tm_year = ((dosDate >> 9) & 0x7F) + 80;
  local.tm_mon = ((dosDate >> 5) & 0x0F) - 1;
  local.tm_mday = dosDate & 0x1F;
  local.tm_hour = dosTime >> 11;
  local.tm_min = (dosTime >> 5) & 0x3F;
  local.tm_sec = (dosTime & 0x1F) * 2;
  local.tm_isdst = -1;
  lastStamp = stamp;
  lastTime = static_cast<std::int64_t>(std::mktime(&local));
  return lastTime;
}

ZipEntry ParseCentralRecord(const std::uint8_t* record, std::uint64_t index, int nameCodePage) {
  ZipEntry entry;
  entry.index = index;
  entry.madeBy = base::LoadLittleEndian16(record + 4);
  entry.flags = base::LoadLittleEndian16(record + 8);
  entry.method = base::LoadLittleEndian16(record + 10);
  entry.dosTime = base::LoadLittleEndian16(record + 12);
  entry.dosDate = base::LoadLittleEndian16(record + 14);
  entry.crc = base::LoadLittleEndian(record + 16);
  entry.packedSize = base::LoadLittleEndian(record + 20);
  entry.size = base::LoadLittleEndian(record + 24);
  const std::size_t nameLength = base::LoadLittleEndian16(record + 28);
  const std::size_t extraLength = base::LoadLittleEndian16(record + 30);
  entry.disk = base::LoadLittleEndian16(record + 34);
  entry.externalAttributes = base::LoadLittleEndian(record + 38);
  entry.localOffset = base::LoadLittleEndian(record + 42);
  entry.storedName.assign(reinterpret_cast<const char*>(record + zip_records::kCentralHeaderSize), nameLength);

  const ExtraFields extra = ReadExtraFields(record + zip_records::kCentralHeaderSize + nameLength, extraLength, entry);
  entry.name = NameOf(entry, extra, nameCodePage);
  entry.hasExactTime = extra.hasExactTime;
  entry.exactTime = extra.exactTime;
  SetEncryption(entry, extra);
  SetType(entry);
  return entry;
}

}  // namespace zipformat
