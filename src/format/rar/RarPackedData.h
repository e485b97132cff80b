// Reads the packed data of one entry across all its parts, decrypting it when
// the entry is encrypted (AES-256 for RAR 5 entries, AES-128 for RAR 3.x/4.x
// entries, the RAR 2.0 cipher for RAR 2.x entries): each part on its own, or
// as one chain across the parts when the entry says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RarCrypto.h"
#include "RarSet.h"
#include "base/UniqueFd.h"

namespace rar {

enum class EntryCipher { kNone, kRar20, kRar3, kRar5, kUnsupported };

EntryCipher CipherOf(const FileHeader& header);

class PackedDataReader {
 public:
  // `keys` are used only for encrypted entries (null: no password).
  PackedDataReader(const SetEntry& entry, RarKeyring* keys);
  ~PackedDataReader();
  PackedDataReader(const PackedDataReader&) = delete;
  PackedDataReader& operator=(const PackedDataReader&) = delete;

  // Reads up to `size` bytes (a multiple of 16 when encrypted); sets `got`
  // to 0 at the end. False when a volume cannot be read.
  bool Read(std::uint8_t* buffer, std::size_t size, std::size_t* got);
  std::uint64_t TotalSize() const { return m_total; }
  // The volumes whose part of the entry, read through, failed the CRC of
  // its packed data.
  const std::vector<std::string>& DamagedParts() const { return m_damagedParts; }

 private:
  bool StartPart();
  void FinishPart();
  void Decrypt(std::uint8_t* data, std::size_t size);

  const SetEntry& m_entry;
  RarKeyring* m_keys;
  EntryCipher m_cipher;
  bool m_chain = false;  // one cipher chain across the parts
  std::size_t m_part = 0;
  base::UniqueFd m_fd;
  std::uint64_t m_partDone = 0;
  std::uint64_t m_total = 0;
  std::uint32_t m_partCrc = 0;
  std::vector<std::string> m_damagedParts;
  std::unique_ptr<Rar3Decryptor> m_aes;
  std::unique_ptr<Rar5Decryptor> m_aes256;
  std::unique_ptr<Rar20Cipher> m_rar20;
};

}  // namespace rar
