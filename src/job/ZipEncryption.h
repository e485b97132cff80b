// How the zip job encrypts the entries of an archive that has a password.
// The numbers are those kept in the setting "EncryptionMethod".
#pragma once

#include <cstdint>

namespace job {

enum class ZipEncryption : std::int32_t {
  zipCrypto = 0,  // traditional PKWARE encryption, readable by every unzipper
  aes256 = 1,     // WinZip AES-256 (AE-2)
};

// The method a stored number stands for; any number not known gives the
// compatible default.
inline ZipEncryption ZipEncryptionFromSetting(std::int32_t value) {
  return value == static_cast<std::int32_t>(ZipEncryption::aes256) ? ZipEncryption::aes256
                                                                    : ZipEncryption::zipCrypto;
}

}  // namespace job
