#include "CentralDirectory.h"

#include <algorithm>
#include <utility>

#include "ZipRecords.h"
#include "base/ByteOrder.h"

namespace zip_records {

namespace {
constexpr std::uint64_t kOverflow = 0xFFFFFFFF;
constexpr std::uint64_t kWindow = 1 << 20;
}  // namespace

std::optional<DirectoryEnd> FindDirectoryEnd(std::uint64_t archiveSize, const ReadArchiveBytes& read) {
  const std::uint64_t tailSize = std::min<std::uint64_t>(archiveSize, kLongestTail);
  std::vector<std::uint8_t> tail;
  if (tailSize < kEndRecordSize || !read(archiveSize - tailSize, tailSize, tail)) return std::nullopt;
  std::size_t at = tailSize - kEndRecordSize + 1;
  do {
    if (at-- == 0) return std::nullopt;
  } while (base::LoadLittleEndian64(&tail[at], 4) != kEndOfCentralDirectory);

  DirectoryEnd end;
  end.thisDisk = base::LoadLittleEndian64(&tail[at + 4], 2);
  end.directoryDisk = base::LoadLittleEndian64(&tail[at + 6], 2);
  end.entryCount = base::LoadLittleEndian64(&tail[at + 10], 2);
  end.size = base::LoadLittleEndian64(&tail[at + 12], 4);
  end.start = base::LoadLittleEndian64(&tail[at + 16], 4);
  end.recordOffset = archiveSize - tailSize + at;
  std::vector<std::uint8_t> locator;
  if (end.recordOffset < kZip64LocatorSize || !read(end.recordOffset - kZip64LocatorSize, kZip64LocatorSize, locator) ||
      base::LoadLittleEndian64(locator.data(), 4) != kZip64Locator) {
    return end;
  }
  std::vector<std::uint8_t> bytes;
  const auto isZip64End = [&](std::uint64_t offset) {
    return read(offset, kZip64EndRecordSize, bytes) &&
           base::LoadLittleEndian64(bytes.data(), 4) == kZip64EndOfCentralDirectory;
  };
  std::uint64_t zip64Offset = base::LoadLittleEndian64(&locator[8], 8);
  const std::uint64_t justBefore = end.recordOffset - kZip64LocatorSize - kZip64EndRecordSize;
  if (!isZip64End(zip64Offset)) {
    if (end.recordOffset < kZip64LocatorSize + kZip64EndRecordSize || !isZip64End(justBefore)) return end;
    zip64Offset = justBefore;
  }
  end.thisDisk = static_cast<std::uint32_t>(base::LoadLittleEndian64(&bytes[16], 4));
  end.directoryDisk = static_cast<std::uint32_t>(base::LoadLittleEndian64(&bytes[20], 4));
  end.entryCount = base::LoadLittleEndian64(&bytes[32], 8);
  end.size = base::LoadLittleEndian64(&bytes[40], 8);
  end.start = base::LoadLittleEndian64(&bytes[48], 8);
  end.recordOffset = zip64Offset;
  end.zip64 = true;
  return end;
}

std::size_t PutDirectoryEnd(std::uint8_t* start, const DirectoryEnd& end, bool zip64) {
  zip64 = zip64 || end.entryCount > 0xFFFF || end.start >= kOverflow || end.size >= kOverflow;
  std::uint8_t* p = start;
  if (zip64) {
    p = base::Put32(p, kZip64EndOfCentralDirectory);
    p = base::Put64(p, kZip64EndRecordSize - 12);
    p = base::Put16(p, 45);  // made by
    p = base::Put16(p, 45);  // needed
    p = base::Put32(p, 0);   // this disk
    p = base::Put32(p, 0);   // the directory's disk
    p = base::Put64(p, end.entryCount);
    p = base::Put64(p, end.entryCount);
    p = base::Put64(p, end.size);
    p = base::Put64(p, end.start);
    p = base::Put32(p, kZip64Locator);
    p = base::Put32(p, 0);
    p = base::Put64(p, end.start + end.size);
    p = base::Put32(p, 1);  // disks in all
  }
  const auto count16 = static_cast<std::uint16_t>(std::min<std::uint64_t>(end.entryCount, 0xFFFF));
  p = base::Put32(p, kEndOfCentralDirectory);
  p = base::Put16(p, 0);
  p = base::Put16(p, 0);
  p = base::Put16(p, count16);
  p = base::Put16(p, count16);
  p = base::Put32(p, static_cast<std::uint32_t>(std::min(end.size, kOverflow)));
  p = base::Put32(p, static_cast<std::uint32_t>(std::min(end.start, kOverflow)));
  p = base::Put16(p, 0);  // comment length
  return static_cast<std::size_t>(p - start);
}

CentralRecordWalker::CentralRecordWalker(ReadArchiveBytes read, std::uint64_t start, std::uint64_t end)
    : m_read(std::move(read)), m_end(end), m_at(start), m_windowStart(start) {}

bool CentralRecordWalker::Hold(std::uint64_t length) {
  if (length > m_end - m_at) return false;
  if (m_at >= m_windowStart && m_at + length <= m_windowStart + m_window.size()) return true;
  m_windowStart = m_at;
  return m_read(m_at, static_cast<std::size_t>(std::min(kWindow, m_end - m_at)), m_window) &&
         m_at + length <= m_windowStart + m_window.size();
}

const std::uint8_t* CentralRecordWalker::Next() {
  if (m_at >= m_end || !Hold(kCentralHeaderSize)) return nullptr;
  const std::uint8_t* record = &m_window[m_at - m_windowStart];
  if (base::LoadLittleEndian64(record, 4) != kCentralHeader) return nullptr;
  const std::uint64_t length = kCentralHeaderSize + base::LoadLittleEndian64(record + 28, 2) +
                               base::LoadLittleEndian64(record + 30, 2) +
                               base::LoadLittleEndian64(record + 32, 2);
  if (!Hold(length)) return nullptr;
  m_recordOffset = m_at;
  m_at += length;
  return &m_window[m_recordOffset - m_windowStart];
}

}  // namespace zip_records
