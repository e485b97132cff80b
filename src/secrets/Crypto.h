// Pass-phrase-based encryption of a text into a byte array and back:
// key = MD5 of the pass phrase, RC2 (128 effective bits), CBC with an
// all-zero IV and PKCS #5 padding, over the length-prefixed string form.
// Every operation answers false on failure and then leaves its output
// unchanged. Key material and clear bytes are wiped when no longer needed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCrypto {
 public:
  CCrypto();
  ~CCrypto();
  CCrypto(const CCrypto&) = delete;
  CCrypto& operator=(const CCrypto&) = delete;

  // Derives a new key from the pass phrase; the instance is usable after.
  bool SetPassPhrase(const std::string& passPhrase);
  // encrypted := the encrypted string form of text.
  bool EncryptText(const std::string& text, std::vector<std::uint8_t>& encrypted);
  // text := the clear text of the encrypted string form.
  bool DecryptText(const std::vector<std::uint8_t>& encrypted, std::string& text);
  // Encrypts the stage into `encrypted`; the stage is empty afterwards.
  bool EncryptBuffer(std::vector<std::uint8_t>& encrypted);
  // Decrypts `encrypted` into the stage, read from its start.
  bool DecryptBuffer(const std::vector<std::uint8_t>& encrypted);

 private:
  struct Key;
  void ClearStage();

  std::unique_ptr<Key> m_key;
  // Clear bytes on their way into or out of the cipher.
  std::vector<std::uint8_t> m_stage;
};

namespace secrets {

// The pass phrase the program is built with.
const char* CipherPassPhrase();

}  // namespace secrets
