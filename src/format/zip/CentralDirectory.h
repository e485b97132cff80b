// The records of the central directory: its end (with its ZIP64 form) as
// the reader finds it and the writer writes it, and the directory's records
// one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ZipRecords.h"

namespace zip_records {

struct DirectoryEnd {
  std::uint64_t entryCount = 0;
  std::uint64_t start = 0;  // within the directory's disk
  std::uint64_t size = 0;
  bool zip64 = false;  // the values are the ZIP64 end record's
  // Where they were found, in the archive's bytes: the records end there.
  std::uint64_t recordOffset = 0;
  std::uint32_t thisDisk = 0;       // the disk that holds the end record
  std::uint32_t directoryDisk = 0;  // the disk where the records start
};

// Reads `size` bytes of the archive at `offset` into `bytes`; false when
// they are not all there.
using ReadArchiveBytes =
    std::function<bool(std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& bytes)>;

// The last end record within the longest comment's reach, with the ZIP64
// end record's values where a locator points to one (or where the locator
// says, the ZIP64 end record lies just before it: bytes in front of the
// archive shift it). Nothing when there is no end record. The values are as
// stored: the caller checks them.
std::optional<DirectoryEnd> FindDirectoryEnd(std::uint64_t archiveSize, const ReadArchiveBytes& read);

// The most bytes PutDirectoryEnd writes.
inline constexpr std::size_t kLongestDirectoryEnd = kZip64EndRecordSize + kZip64LocatorSize + kEndRecordSize;

// Writes the end of a directory at `p`: the ZIP64 end record and its locator
// (when `zip64` or the numbers need them; the ZIP64 end record then follows
// the directory directly), then the end record without a comment. Answers
// the bytes written.
std::size_t PutDirectoryEnd(std::uint8_t* p, const DirectoryEnd& end, bool zip64);

// Walks the records of a central directory in windows of 1 MiB, so that the
// directory of a large archive is never held whole.
class CentralRecordWalker {
 public:
  CentralRecordWalker(ReadArchiveBytes read, std::uint64_t start, std::uint64_t end);

  // The next record, whole: header, name, extra fields and comment. Null
  // when the directory ends, or the next record is not whole or not a
  // central header. Valid until the next call.
  const std::uint8_t* Next();
  // Where the record Next answered starts.
  std::uint64_t RecordOffset() const { return m_recordOffset; }
  // Where the records walked so far end.
  std::uint64_t Position() const { return m_at; }
  bool AtEnd() const { return m_at == m_end; }

 private:
  // The `length` bytes at the position, whole, in the window.
  bool Hold(std::uint64_t length);

  ReadArchiveBytes m_read;
  std::uint64_t m_end;
  std::uint64_t m_at;
  std::vector<std::uint8_t> m_window;
  std::uint64_t m_windowStart;
  std::uint64_t m_recordOffset = 0;
};

}  // namespace zip_records
