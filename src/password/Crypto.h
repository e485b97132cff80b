// Pass-phrase-based encryption of a text into a byte array and back:
// key = MD5 of the pass phrase, RC2 (128 effective bits), CBC with an
// all-zero IV and PKCS #5 padding, over the length-prefixed string form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CCrypto {
 public:
  CCrypto();
  virtual ~CCrypto();
  CCrypto(const CCrypto&) = delete;
  CCrypto& operator=(const CCrypto&) = delete;

  virtual bool SetPassPhrase(const std::string& passPhrase);
  virtual bool EncryptText(const std::string& text, std::vector<std::uint8_t>& encrypted);
  virtual bool DecryptText(const std::vector<std::uint8_t>& encrypted, std::string& text);
  virtual bool EncryptBuffer(std::vector<std::uint8_t>& encrypted);
  virtual bool DecryptBuffer(const std::vector<std::uint8_t>& encrypted);

 private:
  struct Key;
  Key* m_key = nullptr;
  std::vector<std::uint8_t> m_stage;
};

// The pass phrase the program is built with.
const char* CipherPassPhrase();
