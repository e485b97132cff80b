// The reading side of the ZIP layer, over our own reader: entry count and
// information from the central directory, and each entry's data read in
// 64 KiB blocks.
#include "ZipArchive.h"

std::uint64_t CZipArchive::GetCount() const { return m_reader ? m_reader->EntryCount() : 0; }

const zipformat::ZipEntry& CZipArchive::Entry(std::uint64_t index) const {
  if (!m_reader) throw JobError(JobError::Code::kFailed, "The archive is not open for reading.");
  return m_reader->Entry(index);
}

std::unique_ptr<zipformat::EntryReader> CZipArchive::OpenEntry(std::uint64_t index) const {
  const zipformat::ZipEntry& entry = Entry(index);
  if (entry.encryption == zipformat::EntryEncryption::kWinZipAes && !m_password.empty() && !m_aesKeys) {
    m_aesKeys = std::make_unique<zipformat::WinZipAesKeysAhead>(m_reader->Directory(), m_password, index,
                                                                 zipformat::WinZipAesKeysAhead::Threads());
  }
  return m_reader->OpenEntry(entry, m_password, m_aesKeys.get());
}

bool CZipArchive::ReadEntry(zipformat::EntryReader& reader, const zipformat::ZipReader::Blocks& blocks,
                            std::uint64_t countedBefore) const {
  return m_reader->ReadEntry(reader, blocks, countedBefore);
}

void CZipArchive::TestFile(std::uint64_t index, std::uint64_t countedBefore) {
  const zipformat::ZipEntry& entry = Entry(index);
  if (entry.type == zipformat::EntryType::kFolder) return;
  const std::unique_ptr<zipformat::EntryReader> reader = OpenEntry(index);
  if (!ReadEntry(*reader, {}, countedBefore)) {
    throw zipformat::EntryError(JobError::Code::kCrcMismatch, reader->Entry());
  }
}
