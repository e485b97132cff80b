#include "RarPackedData.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>

namespace rar {

EntryCipher CipherOf(const FileHeader& header) {
  if (!header.Encrypted()) return EntryCipher::kNone;
  if (header.rar5) {
    return header.rar5Encryption.supported ? EntryCipher::kRar5 : EntryCipher::kUnsupported;
  }
  if (header.unpVer >= 29) return EntryCipher::kRar3;
  if (header.unpVer == 20 || header.unpVer == 26) return EntryCipher::kRar20;
  return EntryCipher::kUnsupported;
}

PackedDataReader::PackedDataReader(const SetEntry& entry, RarKeyring* keys)
    : m_entry(entry), m_keys(keys), m_cipher(CipherOf(entry.header)),
      m_chain(entry.cipherChainAcrossParts) {
  for (std::size_t i = 0; i < entry.parts.size(); ++i) {
    m_total += entry.parts[i].size;
    // A part cut off within a cipher block cannot have been encrypted on
    // its own.
    if (m_cipher != EntryCipher::kNone && i + 1 < entry.parts.size() &&
        entry.parts[i].size % 16 != 0) {
      m_chain = true;
    }
  }
}

PackedDataReader::~PackedDataReader() = default;

bool PackedDataReader::StartPart() {
  const EntryPart& part = m_entry.parts[m_part];
  m_fd = base::UniqueFd(::open(part.volumePath.c_str(), O_RDONLY | O_CLOEXEC));
  if (m_fd.Get() < 0) return false;
  m_partDone = 0;
  m_partCrc = static_cast<std::uint32_t>(::crc32(0L, nullptr, 0));
  // Each part is encrypted on its own, unless the chain runs on across them.
  if (m_part > 0 && m_chain) return true;
  if (!m_keys) return true;
  if (m_cipher == EntryCipher::kRar3) {
    m_aes = std::make_unique<Rar3Decryptor>(m_keys->Rar3().Get(part.salt));
  } else if (m_cipher == EntryCipher::kRar5) {
    const Rar5Encryption& encryption = part.rar5Encryption;
    m_aes256 = std::make_unique<Rar5Decryptor>(
        m_keys->Rar5().Get(encryption.salt, encryption.kdfCount), encryption.iv);
  } else if (m_cipher == EntryCipher::kRar20) {
    m_rar20 = std::make_unique<Rar20Cipher>(m_keys->Password());
  }
  return true;
}

void PackedDataReader::FinishPart() {
  const EntryPart& part = m_entry.parts[m_part];
  if (part.hasPackedCrc && m_partCrc != part.packedCrc) m_damagedParts.push_back(part.volumePath);
  m_fd = base::UniqueFd();
  ++m_part;
}

void PackedDataReader::Decrypt(std::uint8_t* data, std::size_t size) {
  // A part that does not end on a cipher block is damaged: its tail is
  // passed on as it is and fails the entry's check.
  const std::size_t whole = size & ~std::size_t{15};
  if (m_aes) m_aes->Decrypt(data, whole);
  if (m_aes256) m_aes256->Decrypt(data, whole);
  if (m_rar20) m_rar20->Decrypt(data, whole);
}

bool PackedDataReader::Read(std::uint8_t* buffer, std::size_t size, std::size_t* got) {
  *got = 0;
  // With one chain across the parts a read is filled across part boundaries,
  // so that it stays a whole number of cipher blocks.
  const bool acrossParts = m_chain;
  while (m_part < m_entry.parts.size() && *got < size) {
    const EntryPart& part = m_entry.parts[m_part];
    if (m_fd.Get() < 0 && !StartPart()) return false;
    if (m_partDone == part.size) {
      FinishPart();
      continue;
    }
    const std::size_t want = static_cast<std::size_t>(
        std::min<std::uint64_t>(size - *got, part.size - m_partDone));
    std::uint8_t* target = buffer + *got;
    std::size_t done = 0;
    while (done < want) {
      const ssize_t n = ::pread(m_fd.Get(), target + done, want - done,
                                static_cast<off_t>(part.offset + m_partDone + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    m_partDone += done;
    *got += done;
    m_partCrc = static_cast<std::uint32_t>(::crc32(m_partCrc, target, static_cast<uInt>(done)));
    if (!acrossParts) {
      Decrypt(target, done);
      return true;
    }
  }
  if (acrossParts) Decrypt(buffer, *got);
  return true;
}

}  // namespace rar
