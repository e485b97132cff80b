/*
 * Locates the central directory from the end of an archive and decodes where one entry lies and
 * how large it is. Both functions start from the classic 16- and 32-bit fields and replace them
 * with 64-bit ones where ZIP64 data is present. Archive bytes come only through the caller's read
 * callback, and a failed tail read gives nullopt.
 */
#include "CentralDirectory.h"

#include <algorithm>

#include "ZipRecords.h"
#include "util/ByteOrder.h"

namespace zip_records {

namespace {
constexpr std::size_t kEndRecordSize = 22;
constexpr std::size_t kLocatorSize = 20;
constexpr std::size_t kZip64EndRecordSize = 56;
constexpr std::size_t kCentralHeaderSize = 46;
constexpr std::uint64_t kZip64ExtraId = 0x0001;
constexpr std::uint64_t kOverflow = 0xFFFFFFFF;
}  // namespace

std::optional<DirectoryEnd> FindDirectoryEnd(std::uint64_t archiveSize, const ReadArchiveBytes& read) {
  const std::uint64_t tailSize = std::min<std::uint64_t>(archiveSize, kLongestTail);
  std::vector<std::uint8_t> tail;
  if (tailSize < kEndRecordSize || !read(archiveSize - tailSize, tailSize, tail)) return std::nullopt;
  // Starts one past the last possible position, since the loop steps down before it compares. With
  // a 22-byte tail, at goes from 1 to 0, is tested once, and then the search gives up.
  std::size_t at = tailSize - kEndRecordSize + 1;
  do {
    if (at-- == 0) return std::nullopt;
  } while (LoadLittleEndian64(&tail[at], 4) != kEndOfCentralDirectory);

  DirectoryEnd end;
  end.entryCount = LoadLittleEndian64(&tail[at + 10], 2);
  end.size = LoadLittleEndian64(&tail[at + 12], 4);
  end.start = LoadLittleEndian64(&tail[at + 16], 4);
  const std::uint64_t recordOffset = archiveSize - tailSize + at;
  std::vector<std::uint8_t> bytes;
  // The locator sits directly before the end record. If any step here fails, the classic values
  // stay.
  if (recordOffset >= kLocatorSize && read(recordOffset - kLocatorSize, kLocatorSize, bytes) &&
      LoadLittleEndian64(bytes.data(), 4) == kZip64Locator &&
      read(LoadLittleEndian64(&bytes[8], 8), kZip64EndRecordSize, bytes) &&
      LoadLittleEndian64(bytes.data(), 4) == kZip64EndOfCentralDirectory) {
    end.entryCount = LoadLittleEndian64(&bytes[32], 8);
    end.size = LoadLittleEndian64(&bytes[40], 8);
    end.start = LoadLittleEndian64(&bytes[48], 8);
  }
  return end;
}

EntryExtent CentralHeaderExtent(const std::uint8_t* header, std::size_t extraLength) {
  EntryExtent extent;
  extent.packedSize = LoadLittleEndian64(header + 20, 4);
  extent.size = LoadLittleEndian64(header + 24, 4);
  extent.localHeaderOffset = LoadLittleEndian64(header + 42, 4);
  const std::uint8_t* extra = header + kCentralHeaderSize + LoadLittleEndian64(header + 28, 2);
  for (std::size_t at = 0; at + 4 <= extraLength;) {
    const std::uint64_t id = LoadLittleEndian64(extra + at, 2);
    const std::size_t size = LoadLittleEndian64(extra + at + 2, 2);
    if (id == kZip64ExtraId) {
      // It holds, in this order, only the values that did not fit.
      std::size_t field = at + 4;
      const std::size_t fieldEnd = std::min(at + 4 + size, extraLength);
      // Values that fit take no room in the field: if only the offset is 0xFFFFFFFF, the first 8
      // bytes are the offset. A truncated field leaves the remaining values at 0xFFFFFFFF.
      for (std::uint64_t* value : {&extent.size, &extent.packedSize, &extent.localHeaderOffset}) {
        if (*value == kOverflow && field + 8 <= fieldEnd) {
          *value = LoadLittleEndian64(extra + field, 8);
          field += 8;
        }
      }
      break;
    }
    at += 4 + size;
  }
  return extent;
}

}  // namespace zip_records
