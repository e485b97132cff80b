#include "WinZipAesEncryptor.h"

#include <cstring>

#include "base/SecretMemory.h"

namespace zipformat {

namespace {

// The counter block as a 128-bit little-endian number.
void Increment(std::uint8_t counter[AES_BLOCK_SIZE]) {
  for (std::size_t i = 0; i < AES_BLOCK_SIZE && ++counter[i] == 0; ++i) {
  }
}

}  // namespace

void WinZipAesEncryptor::Start(const WinZipAesKeySupply::Key& key, std::uint8_t prefix[kPrefixLength]) {
  aes256_set_encrypt_key(&m_cipher, key.derived);
  hmac_sha1_set_key(&m_mac, kKeyLength, key.derived + kKeyLength);
  std::memcpy(prefix, key.salt, kSaltLength);
  std::memcpy(prefix + kSaltLength, key.derived + 2 * kKeyLength, kCheckValueLength);
  std::memset(m_counter, 0, sizeof m_counter);
  m_keyStreamUsed = sizeof m_keyStream;
}

void WinZipAesEncryptor::RefillKeyStream() {
  for (std::size_t block = 0; block < kBlocksAtOnce; ++block) {
    Increment(m_counter);
    std::memcpy(m_counters + block * AES_BLOCK_SIZE, m_counter, AES_BLOCK_SIZE);
  }
  aes256_encrypt(&m_cipher, sizeof m_keyStream, m_keyStream, m_counters);
  m_keyStreamUsed = 0;
}

void WinZipAesEncryptor::Encrypt(std::uint8_t* data, std::size_t size) {
  std::uint8_t* const start = data;
  const std::size_t total = size;
  while (size > 0) {
    if (m_keyStreamUsed == sizeof m_keyStream) RefillKeyStream();
    std::size_t count = sizeof m_keyStream - m_keyStreamUsed;
    if (count > size) count = size;
    const std::uint8_t* stream = m_keyStream + m_keyStreamUsed;
    for (std::size_t i = 0; i < count; ++i) data[i] ^= stream[i];
    m_keyStreamUsed += count;
    data += count;
    size -= count;
  }
  hmac_sha1_update(&m_mac, total, start);
}

void WinZipAesEncryptor::Finish(std::uint8_t code[kCodeLength]) { hmac_sha1_digest(&m_mac, kCodeLength, code); }

void WinZipAesEncryptor::Wipe() {
  base::SecureWipe(&m_cipher, sizeof m_cipher);
  base::SecureWipe(&m_mac, sizeof m_mac);
  base::SecureWipe(m_keyStream, sizeof m_keyStream);
  m_keyStreamUsed = sizeof m_keyStream;
}

}  // namespace zipformat
