// The traditional PKWARE stream cipher of ZIP entries: three 32-bit keys
// set from the password and updated with every plaintext byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zipformat {

class TraditionalZipEncryptor {
 public:
  static constexpr std::size_t kHeaderLength = 12;

  // Sets the keys from the password and encrypts the entry's 12-byte
  // header in place: 11 random bytes and the check byte last.
  void Start(const std::string& password, std::uint8_t header[kHeaderLength]);
  void Encrypt(std::uint8_t* data, std::size_t size);
  void Wipe();

 private:
  void Update(std::uint8_t plain);

  std::uint32_t m_keys[3] = {};
};

}  // namespace zipformat
