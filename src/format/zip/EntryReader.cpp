#include "EntryReader.h"

#include <libdeflate.h>

#include "ZipError.h"
#include "base/SecretMemory.h"
#include "base/Translation.h"

namespace zipformat {
namespace {

std::string ShownName(const ZipEntry& entry) {
  return entry.name.empty() ? base::Tr("EntryName", "(no name)") : entry.name;
}

// The text that heads an entry's error.
std::string Heading(JobError::Code code, const ZipEntry& entry) {
  switch (code) {
    case JobError::Code::kDataError:
      if (entry.method == 8) return base::Tr("ZipError", "Zlib library error (data error).");
      if (entry.method == 12) return base::Tr("ZipError", "Bzip2 library error (data error).");
      return ZipDescription(JobError::Code::kBadArchive);
    case JobError::Code::kTruncated:
      return ZipDescription(JobError::Code::kBadArchive);
    default:
      return ZipDescription(code);
  }
}

}  // namespace

JobError EntryError(JobError::Code code, const ZipEntry& entry, const std::string& what) {
  const std::string heading = Heading(code, entry);
  // The library decoders' texts are the heading itself.
  const bool saysMore = !what.empty() && what != heading;
  const std::string number = std::to_string(entry.index + 1);
  if (!saysMore) {
    return JobError(code,
                    base::FormatText(base::Tr("ZipEntry", "%1 Entry %2, %3."), {heading, number, ShownName(entry)}));
  }
  return JobError(
      code, base::FormatText(base::Tr("ZipEntry", "%1 Entry %2, %3: %4."), {heading, number, ShownName(entry), what}));
}

std::string UnsupportedMethodText(const ZipEntry& entry) {
  return base::FormatText(
      base::Tr("ZipEntry", "Cannot decompress %1: its compression method, %2 (%3), is not supported."),
      {ShownName(entry), MethodName(entry.method), std::to_string(entry.method)});
}

EntryReader::EntryReader(const ArchiveBytes& bytes, ZipEntry moved, const std::string& password,
                         WinZipAesKeySource* keys)
    : m_entry(std::move(moved)), m_range(bytes, m_entry.dataStart, m_entry.packedSize) {
  const ZipEntry& entry = m_entry;
  if (!entry.damage.empty()) throw EntryError(JobError::Code::kBadArchive, entry, entry.damage);
  if (entry.encryption == EntryEncryption::kUnsupported) {
    throw JobError(JobError::Code::kUnsupportedMethod,
                   base::FormatText(base::Tr("ZipEntry", "Cannot decrypt %1: its encryption method is not supported."),
                                    {ShownName(entry)}));
  }
  if (!IsDecodedMethod(entry.method)) throw JobError(JobError::Code::kUnsupportedMethod, UnsupportedMethodText(entry));

  PackedSource* packed = &m_range;
  std::uint64_t packedSize = entry.packedSize;
  if (entry.IsEncrypted() && password.empty()) throw ZipError(JobError::Code::kWrongPassword);
  if (entry.encryption == EntryEncryption::kTraditional) {
    if (packedSize < TraditionalDecryption::kHeaderLength) {
      throw EntryError(JobError::Code::kBadArchive, entry,
                       base::Tr("ZipEntry", "its encrypted data are shorter than their header"));
    }
    m_traditional.emplace(m_range, password);
    // With a data descriptor the CRC is not known when the header is
    // written: the time stands in for it.
    const std::uint8_t check = entry.HasDataDescriptor() ? static_cast<std::uint8_t>(entry.dosTime >> 8)
                                                         : static_cast<std::uint8_t>(entry.crc >> 24);
    if (!m_traditional->Passes(check)) throw ZipError(JobError::Code::kWrongPassword);
    packed = &*m_traditional;
    packedSize -= TraditionalDecryption::kHeaderLength;
  } else if (entry.encryption == EntryEncryption::kWinZipAes) {
    m_aes.emplace(m_range, entry.packedSize, entry.aesKeyBits);
    if (!m_aes->Salt()) {
      throw EntryError(JobError::Code::kBadArchive, entry, base::Tr("ZipEntry", "its encrypted data are too short"));
    }
    WinZipAesKeys derived;
    if (keys) {
      keys->Keys(entry, m_aes->Salt(), &derived);
    } else {
      DeriveWinZipAesKeys(password, entry.aesKeyBits, m_aes->Salt(), &derived);
    }
    const bool started = m_aes->Start(derived);
    base::SecureWipe(&derived, sizeof derived);
    if (!started) throw ZipError(JobError::Code::kWrongPassword);
    packed = &*m_aes;
    packedSize -= WinZipAesSaltLength(entry.aesKeyBits) + WinZipAesKeys::kCheckValueLength + kWinZipAesCodeLength;
  }
  MethodParameters parameters;
  parameters.method = entry.method;
  parameters.flags = entry.flags;
  parameters.unpackedSize = entry.size;
  parameters.packedSize = packedSize;
  try {
    m_decoder = MakeMethodDecoder(parameters, *packed);
  } catch (const JobError& error) {
    if (error.code == JobError::Code::kFileError) throw;
    throw EntryError(error.code, entry, error.what());
  }
}

EntryReader::~EntryReader() = default;

std::size_t EntryReader::Read(std::uint8_t* buffer, std::size_t size) {
  if (m_ended) return 0;
  std::size_t got = 0;
  try {
    got = m_decoder->Read(buffer, size);
  } catch (const JobError& error) {
    if (error.code == JobError::Code::kFileError) throw;
    throw EntryError(error.code, m_entry, error.what());
  }
  if (got > 0) {
    m_crc = static_cast<std::uint32_t>(libdeflate_crc32(m_crc, buffer, got));
    m_produced += got;
    return got;
  }
  m_ended = true;
  if (m_produced != m_entry.size) {
    throw EntryError(JobError::Code::kBadArchive, m_entry,
                     base::FormatText(base::Tr("ZipEntry", "its data end after %1 of its %2 bytes"),
                                      {std::to_string(m_produced), std::to_string(m_entry.size)}));
  }
  if (m_aes && !m_aes->Authenticates()) throw EntryError(JobError::Code::kAuthenticationFailed, m_entry);
  return 0;
}

bool EntryReader::CrcMatches() const {
  if (m_aes && !m_entry.aesChecksCrc) return true;
  return m_crc == m_entry.crc;
}

}  // namespace zipformat
