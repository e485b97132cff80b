#include "TraditionalZipEncryptor.h"

#include <zlib.h>

#include "base/SecretMemory.h"

namespace zipformat {

namespace {

const z_crc_t* CrcTable() {
  static const z_crc_t* const table = get_crc_table();
  return table;
}

}  // namespace

void TraditionalZipEncryptor::Update(std::uint8_t plain) {
  const z_crc_t* table = CrcTable();
  m_keys[0] = static_cast<std::uint32_t>(table[(m_keys[0] ^ plain) & 0xFF]) ^ (m_keys[0] >> 8);
  m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
  m_keys[2] = static_cast<std::uint32_t>(table[(m_keys[2] ^ (m_keys[1] >> 24)) & 0xFF]) ^ (m_keys[2] >> 8);
}

void TraditionalZipEncryptor::Start(const std::string& password, std::uint8_t header[kHeaderLength]) {
  m_keys[0] = 305419896u;
  m_keys[1] = 591751049u;
  m_keys[2] = 878082192u;
  for (const char c : password) Update(static_cast<std::uint8_t>(c));
  Encrypt(header, kHeaderLength);
}

void TraditionalZipEncryptor::Encrypt(std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint32_t temp = (m_keys[2] & 0xFFFF) | 2;
    const std::uint8_t plain = data[i];
    data[i] = static_cast<std::uint8_t>(plain ^ static_cast<std::uint8_t>((temp * (temp ^ 1)) >> 8));
    Update(plain);
  }
}

void TraditionalZipEncryptor::Wipe() { base::SecureWipe(m_keys, sizeof m_keys); }

}  // namespace zipformat
