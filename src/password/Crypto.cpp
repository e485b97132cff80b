#include "Crypto.h"

// TEMPORARY STUB: replaced by the cipher.
struct CCrypto::Key {};
CCrypto::CCrypto() = default;
CCrypto::~CCrypto() = default;
bool CCrypto::SetPassPhrase(const std::string&) { return false; }
bool CCrypto::EncryptText(const std::string&, std::vector<std::uint8_t>&) { return false; }
bool CCrypto::DecryptText(const std::vector<std::uint8_t>&, std::string&) { return false; }
bool CCrypto::EncryptBuffer(std::vector<std::uint8_t>&) { return false; }
bool CCrypto::DecryptBuffer(const std::vector<std::uint8_t>&) { return false; }
const char* CipherPassPhrase() { return PELORIX_PASS_PHRASE; }
