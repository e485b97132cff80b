// WinZip AES-256 encryption of one entry's data (AE-2): keys derived from
// the password and a fresh random salt (WinZipAesKeySupply), AES in
// counter mode with a little-endian counter that starts at 1, and
// HMAC-SHA1 over the ciphertext, of which the first 10 bytes end the data.
#pragma once

#include <nettle/aes.h>
#include <nettle/hmac.h>

#include <cstddef>
#include <cstdint>
#include "WinZipAesKeySupply.h"

namespace zipformat {

class WinZipAesEncryptor {
 public:
  static constexpr std::size_t kSaltLength = WinZipAesKeySupply::kSaltLength;
  static constexpr std::size_t kCheckValueLength = WinZipAesKeySupply::kCheckValueLength;
  static constexpr std::size_t kPrefixLength = kSaltLength + kCheckValueLength;
  static constexpr std::size_t kCodeLength = 10;
  // What encryption adds to the data.
  static constexpr std::size_t kOverhead = kPrefixLength + kCodeLength;

  // Starts with the key; `prefix` receives the salt and the password check
  // value that start the entry's data.
  void Start(const WinZipAesKeySupply::Key& key, std::uint8_t prefix[kPrefixLength]);
  void Encrypt(std::uint8_t* data, std::size_t size);
  // The authentication code that ends the entry's data.
  void Finish(std::uint8_t code[kCodeLength]);
  void Wipe();

 private:
  static constexpr std::size_t kKeyLength = WinZipAesKeySupply::kKeyLength;
  static constexpr std::size_t kBlocksAtOnce = 64;

  void RefillKeyStream();

  aes256_ctx m_cipher {};
  hmac_sha1_ctx m_mac {};
  std::uint8_t m_counter[AES_BLOCK_SIZE] = {};
  std::uint8_t m_counters[kBlocksAtOnce * AES_BLOCK_SIZE] = {};
  std::uint8_t m_keyStream[kBlocksAtOnce * AES_BLOCK_SIZE] = {};
  std::size_t m_keyStreamUsed = sizeof m_keyStream;
};

}  // namespace zipformat
