/*
 * Reads where each entry of an archive lies, straight from the ZIP records and without libzip.
 * ReadZipLayout goes from the end record, or its ZIP64 counterpart, to the central directory, then
 * has ReadLocalHeaders fill in where each entry's data start. It gives no layout at all if a
 * record it needs cannot be read or lacks its signature. EntriesLieApart takes the finished layout
 * and checks that no entry runs into the next one or into the directory.
 */
#include "ZipEntryLayout.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ZipRecords.h"
#include "util/ByteOrder.h"

namespace {

using namespace zip_records;

class File {
 public:
  // A failed open or fstat leaves the size at 0, which ReadZipLayout turns down as too short, so
  // the constructor needs no error report.
  explicit File(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (m_fd >= 0 && ::fstat(m_fd, &info) == 0) m_size = static_cast<std::uint64_t>(info.st_size);
  }
  ~File() {
    if (m_fd >= 0) ::close(m_fd);
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  std::uint64_t Size() const { return m_size; }
  bool Read(std::uint64_t at, std::size_t size, std::vector<std::uint8_t>* bytes) const {
    bytes->resize(size);
    // Written as a subtraction after the first comparison, so that a huge `at` plus `size` cannot
    // wrap round and pass.
    if (m_fd < 0 || at > m_size || size > m_size - at) return false;
    return ::pread(m_fd, bytes->data(), size, static_cast<off_t>(at)) == static_cast<ssize_t>(size);
  }

 private:
  int m_fd;
  std::uint64_t m_size = 0;
};

// Half-open: `end` is the first byte after the entry.
struct Span {
  std::uint64_t begin;
  std::uint64_t end;
};

// Finds where each entry's data start from its local header. Headers that
// lie close together are read in one call (an archive of tiny files would
// otherwise cost a call per entry).
bool ReadLocalHeaders(const File& file, std::vector<ZipEntryPlace>* entries) {
  constexpr std::uint64_t kHeaderSize = 30;
  constexpr std::uint64_t kMaxSpan = 256 * 1024;
  // Pointers are sorted rather than the entries, so the layout keeps the directory's order while
  // the file is read front to back.
  std::vector<ZipEntryPlace*> byOffset;
  byOffset.reserve(entries->size());
  for (ZipEntryPlace& place : *entries) byOffset.push_back(&place);
  std::sort(byOffset.begin(), byOffset.end(),
            [](const ZipEntryPlace* a, const ZipEntryPlace* b) { return a->headerOffset < b->headerOffset; });
  std::vector<std::uint8_t> span;
  for (std::size_t first = 0; first < byOffset.size();) {
    const std::uint64_t start = byOffset[first]->headerOffset;
    // The group grows while its last header still ends within 256 KiB of its start. With headers
    // at 0, 1000 and 300000, the first two share one read of 1030 bytes and the third starts a new
    // group.
    std::size_t last = first;
    while (last + 1 < byOffset.size() && byOffset[last + 1]->headerOffset - start + kHeaderSize <= kMaxSpan) ++last;
    if (!file.Read(start, byOffset[last]->headerOffset - start + kHeaderSize, &span)) return false;
    for (std::size_t i = first; i <= last; ++i) {
      const std::uint8_t* local = &span[byOffset[i]->headerOffset - start];
      if (LoadLittleEndian64(local, 4) != kLocalHeader) return false;
      // The lengths must come from the local header, since its extra data may differ in length
      // from the central copy. A header at 100 with a name of 8 and extra data of 28 puts the data
      // at 166.
      byOffset[i]->dataStart = byOffset[i]->headerOffset + kHeaderSize + LoadLittleEndian64(local + 26, 2) +
                               LoadLittleEndian64(local + 28, 2);
    }
    first = last + 1;
  }
  return true;
}

}  // namespace

std::optional<ZipLayout> ReadZipLayout(const std::string& archivePath) {
  const File file(archivePath);
  // The end record alone takes 22 bytes, and the search below relies on the tail being at least
  // that long.
  if (file.Size() < 22) return std::nullopt;
  // The end record: the last signature within the largest comment's reach.
  const std::uint64_t tailSize = std::min<std::uint64_t>(file.Size(), kLongestTail);
  std::vector<std::uint8_t> tail;
  if (!file.Read(file.Size() - tailSize, tailSize, &tail)) return std::nullopt;
  // Begins one past the last possible place because the loop steps back before it looks: a tail of
  // 22 bytes starts at 1 and tests 0. The loop can also stop at 0 without a match, hence the check
  // after it.
  std::size_t at = tail.size() - 22 + 1;
  do {
    --at;
  } while (at > 0 && LoadLittleEndian64(&tail[at], 4) != kEndOfCentralDirectory);
  if (LoadLittleEndian64(&tail[at], 4) != kEndOfCentralDirectory) return std::nullopt;
  const std::uint64_t endRecord = file.Size() - tailSize + at;
  std::uint64_t count = LoadLittleEndian64(&tail[at + 10], 2);
  std::uint64_t directorySize = LoadLittleEndian64(&tail[at + 12], 4);
  std::uint64_t directoryStart = LoadLittleEndian64(&tail[at + 16], 4);
  std::vector<std::uint8_t> bytes;
  // The ZIP64 locator sits in the 20 bytes right before the end record. If it or the record it
  // points to is not there, the values of the ordinary end record stay in use.
  if (endRecord >= 20 && file.Read(endRecord - 20, 20, &bytes) && LoadLittleEndian64(bytes.data(), 4) == kZip64Locator) {
    const std::uint64_t zip64End = LoadLittleEndian64(&bytes[8], 8);
    if (file.Read(zip64End, 56, &bytes) && LoadLittleEndian64(bytes.data(), 4) == kZip64EndOfCentralDirectory) {
      count = LoadLittleEndian64(&bytes[32], 8);
      directorySize = LoadLittleEndian64(&bytes[40], 8);
      directoryStart = LoadLittleEndian64(&bytes[48], 8);
    }
  }
  std::vector<std::uint8_t> directory;
  // The size is checked first because Read resizes the buffer before it tests the range.
  if (directorySize > file.Size() || !file.Read(directoryStart, directorySize, &directory)) return std::nullopt;

  ZipLayout layout;
  layout.directoryStart = directoryStart;
  std::size_t pos = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (pos + 46 > directory.size() || LoadLittleEndian64(&directory[pos], 4) != kCentralHeader) return std::nullopt;
    ZipEntryPlace place;
    place.flags = static_cast<std::uint16_t>(LoadLittleEndian64(&directory[pos + 8], 2));
    place.method = static_cast<std::uint16_t>(LoadLittleEndian64(&directory[pos + 10], 2));
    place.crc = static_cast<std::uint32_t>(LoadLittleEndian64(&directory[pos + 16], 4));
    std::uint64_t packed = LoadLittleEndian64(&directory[pos + 20], 4);
    std::uint64_t unpacked = LoadLittleEndian64(&directory[pos + 24], 4);
    const std::size_t nameLength = LoadLittleEndian64(&directory[pos + 28], 2);
    const std::size_t extraLength = LoadLittleEndian64(&directory[pos + 30], 2);
    const std::size_t commentLength = LoadLittleEndian64(&directory[pos + 32], 2);
    std::uint64_t offset = LoadLittleEndian64(&directory[pos + 42], 4);
    const std::size_t extraStart = pos + 46 + nameLength;
    if (extraStart + extraLength > directory.size()) return std::nullopt;
    // The ZIP64 field holds, in this order, the values that do not fit.
    for (std::size_t e = extraStart; e + 4 <= extraStart + extraLength;) {
      const std::uint64_t id = LoadLittleEndian64(&directory[e], 2);
      const std::size_t size = LoadLittleEndian64(&directory[e + 2], 2);
      if (id == 1) {
        std::size_t field = e + 4;
        // The field's stated size is cut to the end of the extra data, so an oversized one cannot
        // lead to reads beyond it.
        const std::size_t fieldEnd = std::min(e + 4 + size, extraStart + extraLength);
        for (std::uint64_t* value : {&unpacked, &packed, &offset}) {
          // Only a value of 0xFFFFFFFF has 8 bytes in the field. If just the packed size is marked
          // so, the first 8 bytes belong to it and not to the unpacked size.
          if (*value == 0xFFFFFFFF && field + 8 <= fieldEnd) {
            *value = LoadLittleEndian64(&directory[field], 8);
            field += 8;
          }
        }
      }
      e += 4 + size;
    }
    place.headerOffset = offset;
    place.packedSize = packed;
    place.size = unpacked;
    layout.entries.push_back(place);
    pos = extraStart + extraLength + commentLength;
  }
  if (!ReadLocalHeaders(file, &layout.entries)) return std::nullopt;
  return layout;
}

// Sorts the entries by position and compares neighbours. Gaps are accepted, as is an end equal to
// the next start: an entry ending at 216 passes if the next begins at 216 but not at 215. An
// archive without entries passes.
bool EntriesLieApart(const ZipLayout& layout) {
  std::vector<Span> spans;
  spans.reserve(layout.entries.size());
  for (const ZipEntryPlace& place : layout.entries) {
    spans.push_back({place.headerOffset, place.dataStart + place.packedSize});
  }
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
  for (std::size_t i = 0; i < spans.size(); ++i) {
    // The last entry has no neighbour, so it must end by the start of the central directory.
    const std::uint64_t next = i + 1 < spans.size() ? spans[i + 1].begin : layout.directoryStart;
    if (spans[i].end > next) return false;
  }
  return true;
}
