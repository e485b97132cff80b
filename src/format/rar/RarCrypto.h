// Ciphers of RAR 2.0 and RAR 3.x/4.x archives: the RAR 3 key derivation
// (with its SHA-1 variant), AES-128-CBC decryption, and the RAR 2.0 block
// cipher. Key material is wiped when it is no longer needed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/SecretMemory.h"

namespace rar {

using Salt = std::array<std::uint8_t, 8>;

struct Rar3Key {
  std::array<std::uint8_t, 16> key{};
  std::array<std::uint8_t, 16> iv{};
};

// Derives the AES key and IV from a password (UTF-8, converted to UTF-16LE
// inside) and an 8-byte salt. Slow by design.
Rar3Key DeriveRar3Key(const std::string& passwordUtf8, const Salt& salt);

// Derives once per distinct salt and keeps the results for the run; wipes
// them on Clear() and on destruction.
class Rar3KeyCache {
 public:
  explicit Rar3KeyCache(std::string passwordUtf8);
  ~Rar3KeyCache();
  Rar3KeyCache(const Rar3KeyCache&) = delete;
  Rar3KeyCache& operator=(const Rar3KeyCache&) = delete;

  const Rar3Key& Get(const Salt& salt);
  void Clear();

 private:
  std::string m_password;
  std::map<Salt, Rar3Key> m_keys;
};

// AES-128-CBC decryption as one stream; Reset() starts a fresh CBC chain
// (each part of a split entry is encrypted on its own).
class Rar3Decryptor {
 public:
  explicit Rar3Decryptor(const Rar3Key& key);
  ~Rar3Decryptor();
  Rar3Decryptor(const Rar3Decryptor&) = delete;
  Rar3Decryptor& operator=(const Rar3Decryptor&) = delete;

  // `size` must be a multiple of 16.
  void Decrypt(std::uint8_t* data, std::size_t size);
  void Reset();

 private:
  struct State;
  std::unique_ptr<State> m_state;
};

// The RAR 2.0 cipher, set up afresh from the password for each entry.
class Rar20Cipher {
 public:
  explicit Rar20Cipher(const std::string& passwordBytes);
  ~Rar20Cipher();
  Rar20Cipher(const Rar20Cipher&) = delete;
  Rar20Cipher& operator=(const Rar20Cipher&) = delete;

  // `size` must be a multiple of 16.
  void Decrypt(std::uint8_t* data, std::size_t size);
  // Used by the set-up and by the test-only archive writer.
  void Encrypt(std::uint8_t* data, std::size_t size);

 private:
  void EncryptBlock(std::uint8_t block[16]);
  void DecryptBlock(std::uint8_t block[16]);
  void UpdateKeys(const std::uint8_t block[16]);

  std::array<std::uint32_t, 4> m_key{};
  std::array<std::uint8_t, 256> m_table{};
};

}  // namespace rar
