#include "ZipDirectory.h"

#include <algorithm>

#include "CentralRecord.h"
#include "ZipError.h"
#include "ZipRecords.h"
#include "base/ByteOrder.h"
#include "base/Translation.h"

namespace zipformat {
namespace {

using namespace zip_records;

constexpr std::uint64_t kCheckpointEvery = 1024;
constexpr std::size_t kLocalWindow = 64 * 1024;
constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
constexpr std::uint32_t kOverflow = 0xFFFFFFFF;

bool HasSignature(const ArchiveBytes& bytes, std::uint64_t offset, std::uint32_t signature) {
  std::uint8_t word[4];
  return bytes.Read(offset, word, sizeof word) && base::LoadLittleEndian(word) == signature;
}

}  // namespace

ZipDirectory::ZipDirectory(std::shared_ptr<const ArchiveBytes> bytes, int nameCodePage)
    : m_bytes(std::move(bytes)), m_nameCodePage(nameCodePage) {
  const auto end = FindDirectoryEnd(m_bytes->Size(), Reader());
  if (!end) throw ZipError(JobError::Code::kNoCentralDirectory);
  m_end = *end;
  if (m_bytes->PartsAreDisks() || m_end.thisDisk != 0) {
    // Every disk before the last must be there.
    for (std::uint32_t disk = 0; disk < m_end.thisDisk; ++disk) {
      std::uint64_t start = 0;
      if (!DiskStart(disk, &start)) {
        const std::string path = m_bytes->DiskPath(disk, m_end.thisDisk);
        throw JobError(JobError::Code::kFileError,
                       base::FormatText(base::Tr("ZipArchive", "Cannot find volume %1"), {path}));
      }
    }
  }
  std::uint64_t diskStart = 0;
  if (!DiskStart(m_end.directoryDisk, &diskStart)) throw ZipError(JobError::Code::kNoCentralDirectory);
  m_recordsEnd = m_end.recordOffset;
  const std::uint64_t declared = diskStart + m_end.start;
  const bool empty = m_end.size == 0 || m_end.entryCount == 0;
  if ((empty && declared <= m_recordsEnd) || HasSignature(*m_bytes, declared, kCentralHeader)) {
    m_start = declared;
  } else if (m_end.size <= m_recordsEnd && HasSignature(*m_bytes, m_recordsEnd - m_end.size, kCentralHeader)) {
    // The records lie where their size says, just before the end record:
    // everything is shifted by the bytes in front of the archive.
    m_start = m_recordsEnd - m_end.size;
    m_shift = static_cast<std::int64_t>(m_start) - static_cast<std::int64_t>(declared);
  } else {
    throw ZipError(JobError::Code::kNoCentralDirectory);
  }
  CountRecords(m_recordsEnd, m_end.entryCount);
}

zip_records::ReadArchiveBytes ZipDirectory::Reader() const {
  const ArchiveBytes* bytes = m_bytes.get();
  return [bytes](std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& out) {
    out.resize(size);
    return bytes->Read(offset, out.data(), size);
  };
}

bool ZipDirectory::DiskStart(std::uint32_t disk, std::uint64_t* start) const {
  if (disk == m_end.thisDisk) {
    *start = m_bytes->PartsAreDisks() ? m_bytes->PartStart(m_bytes->PartCount() - 1) : 0;
    return true;
  }
  // The parts before the last are the disks from the first on.
  if (!m_bytes->PartsAreDisks() || disk >= m_bytes->PartCount() - 1) return false;
  *start = m_bytes->PartStart(disk);
  return true;
}

void ZipDirectory::CountRecords(std::uint64_t end, std::uint64_t declaredCount) {
  CentralRecordWalker records(Reader(), m_start, end);
  while (records.Next()) {
    if (m_count % kCheckpointEvery == 0) m_checkpoints.push_back(records.RecordOffset());
    ++m_count;
  }
  // The records may stop short of the end record only by the comment-like
  // slack that some writers leave; anything else is damage.
  if (m_count < declaredCount && records.Position() < m_start + m_end.size) {
    m_damage =
        base::FormatText(base::Tr("ZipDirectory", "the central directory holds %1 whole records of the %2 it should"),
                         {std::to_string(m_count), std::to_string(declaredCount)});
  }
}

ZipDirectory::Cursor ZipDirectory::CursorAt(std::uint64_t index) const {
  if (index >= m_count) return Cursor(*this, m_count, m_recordsEnd);
  const std::uint64_t checkpoint = index / kCheckpointEvery;
  Cursor cursor(*this, checkpoint * kCheckpointEvery, m_checkpoints[checkpoint]);
  for (std::uint64_t skip = index % kCheckpointEvery; skip > 0; --skip) cursor.m_records.Next();
  cursor.m_index = index;
  return cursor;
}

ZipDirectory::Cursor::Cursor(const ZipDirectory& directory, std::uint64_t index, std::uint64_t recordOffset)
    : m_directory(&directory),
      m_index(index),
      m_records(directory.Reader(), recordOffset, directory.m_recordsEnd) {}

bool ZipDirectory::Cursor::Next(ZipEntry* entry) {
  if (m_index >= m_directory->m_count) return false;
  const std::uint8_t* record = m_records.Next();
  if (!record) return false;
  *entry = ParseCentralRecord(record, m_index++, m_directory->m_nameCodePage);
  m_directory->Locate(*entry, *this);
  return true;
}

const std::uint8_t* ZipDirectory::Cursor::Local(std::uint64_t offset, std::size_t size) {
  const std::uint64_t total = m_directory->m_bytes->Size();
  if (offset > total || size > total - offset) return nullptr;
  if (offset < m_windowStart || offset + size > m_windowStart + m_window.size()) {
    m_window.resize(std::max(size, kLocalWindow));
    m_window.resize(m_directory->m_bytes->ReadSome(offset, m_window.data(), m_window.size()));
    m_windowStart = offset;
  }
  if (offset + size > m_windowStart + m_window.size()) return nullptr;
  return m_window.data() + (offset - m_windowStart);
}

void ZipDirectory::Locate(ZipEntry& entry, Cursor& cursor) const {
  std::uint64_t diskStart = 0;
  if (!DiskStart(entry.disk, &diskStart)) {
    entry.damage = base::FormatText(base::Tr("ZipDirectory", "it lies on disk %1, which the archive does not have"),
                                    {std::to_string(entry.disk + 1)});
    return;
  }
  // Where the local header may be: shifted with the directory, where the
  // record says, and, in an archive past 4 GiB written without ZIP64,
  // whole multiples of 4 GiB further on.
  std::vector<std::uint64_t> candidates;
  const std::uint64_t stated = diskStart + entry.localOffset;
  if (m_shift != 0) candidates.push_back(stated + static_cast<std::uint64_t>(m_shift));
  candidates.push_back(stated);
  if (entry.localOffset < kOverflow) {
    for (std::uint64_t beyond = stated + k4GiB; beyond < m_start; beyond += k4GiB) candidates.push_back(beyond);
  }
  for (const std::uint64_t at : candidates) {
    const std::uint8_t* header = cursor.Local(at, kLocalHeaderSize);
    if (!header || base::LoadLittleEndian(header) != kLocalHeader) continue;
    const std::size_t nameLength = base::LoadLittleEndian16(header + 26);
    const std::size_t extraLength = base::LoadLittleEndian16(header + 28);
    const std::uint8_t* name = cursor.Local(at + kLocalHeaderSize, nameLength);
    const bool sameName =
        name && std::string_view(reinterpret_cast<const char*>(name), nameLength) == entry.storedName;
    // Another entry's header where this one's should be still takes the
    // bytes (entries that share them are what the overlap check finds), but
    // a header of this entry further on is its own.
    if (entry.placed && !sameName) continue;
    entry.placed = true;
    entry.headerStart = at;
    entry.dataStart = at + kLocalHeaderSize + nameLength + extraLength;
    if (!sameName) {
      entry.damage = base::Tr("ZipDirectory", "its local header names another file");
      continue;
    }
    entry.damage.clear();
    if (entry.dataStart > m_bytes->Size() || entry.packedSize > m_bytes->Size() - entry.dataStart) {
      entry.damage = base::Tr("ZipDirectory", "its data run past the end of the archive");
    }
    return;
  }
  if (!entry.placed) entry.damage = base::Tr("ZipDirectory", "its local header is missing");
}

}  // namespace zipformat
