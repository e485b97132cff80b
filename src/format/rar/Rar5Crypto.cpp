#include "Rar5Crypto.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <nettle/hmac.h>
#include <nettle/sha2.h>

#include <algorithm>
#include <cstring>

#include "base/ByteOrder.h"
#include "base/SecretMemory.h"

namespace rar {
namespace {

constexpr std::size_t kMaxPasswordUnits = 127;
// Rounds past the key's that give the hash key, and again the check value.
constexpr std::uint32_t kExtraRounds = 16;

// The longest prefix of the password that has at most 127 UTF-16 units
// (a four-byte sequence is two units; any other lead byte, one).
std::size_t PasswordPrefix(const std::string& password) {
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < password.size()) {
    const auto lead = static_cast<unsigned char>(password[i]);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::size_t width = length == 4 ? 2 : 1;
    if (units + width > kMaxPasswordUnits) break;
    units += width;
    i = std::min(password.size(), i + length);
  }
  return i;
}

void XorInto(std::uint8_t* into, const std::uint8_t* from, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) into[i] ^= from[i];
}

}  // namespace

Rar5Keys DeriveRar5Keys(const std::string& passwordUtf8, const Rar5Salt& salt,
                        std::uint8_t kdfCount) {
  hmac_sha256_ctx hmac;
  hmac_sha256_set_key(&hmac, PasswordPrefix(passwordUtf8),
                      reinterpret_cast<const std::uint8_t*>(passwordUtf8.data()));
  // PBKDF2 with one block: U1 = HMAC(salt || 1), Un = HMAC(Un-1), and the
  // XOR of all of them so far after 2^count, 2^count + 16 and 2^count + 32
  // rounds.
  std::uint8_t u[SHA256_DIGEST_SIZE];
  std::uint8_t sum[SHA256_DIGEST_SIZE];
  const std::uint8_t blockIndex[4] = {0, 0, 0, 1};
  hmac_sha256_update(&hmac, salt.size(), salt.data());
  hmac_sha256_update(&hmac, sizeof blockIndex, blockIndex);
  hmac_sha256_digest(&hmac, sizeof u, u);
  std::memcpy(sum, u, sizeof sum);

  Rar5Keys keys;
  const std::uint32_t rounds = std::uint32_t{1} << kdfCount;
  const std::uint32_t stops[3] = {rounds, rounds + kExtraRounds, rounds + 2 * kExtraRounds};
  std::uint8_t checkSum[SHA256_DIGEST_SIZE];
  std::uint8_t* const results[3] = {keys.key.data(), keys.hashKey.data(), checkSum};
  std::uint32_t round = 1;
  for (int stage = 0; stage < 3; ++stage) {
    for (; round < stops[stage]; ++round) {
      hmac_sha256_update(&hmac, sizeof u, u);
      hmac_sha256_digest(&hmac, sizeof u, u);
      XorInto(sum, u, sizeof sum);
    }
    std::memcpy(results[stage], sum, sizeof sum);
  }
  // The check value folds the last sum into eight bytes.
  for (std::size_t i = 0; i < sizeof checkSum; ++i) {
    keys.passwordCheck[i % keys.passwordCheck.size()] ^= checkSum[i];
  }
  base::SecureWipe(&hmac, sizeof hmac);
  base::SecureWipe(u, sizeof u);
  base::SecureWipe(sum, sizeof sum);
  base::SecureWipe(checkSum, sizeof checkSum);
  return keys;
}

PasswordVerdict CheckRar5Password(const Rar5Keys& keys, const Rar5CheckValue& stored) {
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_ctx sha;
  sha256_init(&sha);
  sha256_update(&sha, keys.passwordCheck.size(), stored.data());
  sha256_digest(&sha, sizeof digest, digest);
  if (std::memcmp(digest, stored.data() + keys.passwordCheck.size(), 4) != 0) {
    return PasswordVerdict::kUnknown;
  }
  return std::memcmp(keys.passwordCheck.data(), stored.data(), keys.passwordCheck.size()) == 0
             ? PasswordVerdict::kRight
             : PasswordVerdict::kWrong;
}

Rar5KeyCache::Rar5KeyCache(std::string passwordUtf8) : m_password(std::move(passwordUtf8)) {}

Rar5KeyCache::~Rar5KeyCache() {
  for (auto& [id, keys] : m_keys) base::SecureWipe(&keys, sizeof keys);
  base::SecureWipe(m_password.data(), m_password.size());
}

const Rar5Keys& Rar5KeyCache::Get(const Rar5Salt& salt, std::uint8_t kdfCount) {
  const auto id = std::make_pair(salt, kdfCount);
  auto found = m_keys.find(id);
  if (found == m_keys.end()) {
    found = m_keys.emplace(id, DeriveRar5Keys(m_password, salt, kdfCount)).first;
  }
  return found->second;
}

struct Rar5Decryptor::State {
  aes256_ctx aes;
  std::uint8_t iv[AES_BLOCK_SIZE];
};

Rar5Decryptor::Rar5Decryptor(const Rar5Keys& keys, const Rar5Iv& iv)
    : m_state(std::make_unique<State>()) {
  aes256_set_decrypt_key(&m_state->aes, keys.key.data());
  std::memcpy(m_state->iv, iv.data(), AES_BLOCK_SIZE);
}

Rar5Decryptor::~Rar5Decryptor() { base::SecureWipe(m_state.get(), sizeof(State)); }

void Rar5Decryptor::Decrypt(std::uint8_t* data, std::size_t size) {
  cbc_decrypt(&m_state->aes, reinterpret_cast<nettle_cipher_func*>(aes256_decrypt), AES_BLOCK_SIZE,
              m_state->iv, size, data, data);
}

std::uint32_t TweakedCrc32(std::uint32_t crc, const Rar5Keys& keys) {
  std::uint8_t value[4];
  base::StoreLittleEndian(value, crc);
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  hmac_sha256_ctx hmac;
  hmac_sha256_set_key(&hmac, keys.hashKey.size(), keys.hashKey.data());
  hmac_sha256_update(&hmac, sizeof value, value);
  hmac_sha256_digest(&hmac, sizeof digest, digest);
  base::SecureWipe(&hmac, sizeof hmac);
  // The digest folded into one word, byte by byte.
  std::uint32_t tweaked = 0;
  for (std::size_t i = 0; i < sizeof digest; ++i) {
    tweaked ^= std::uint32_t{digest[i]} << (8 * (i % 4));
  }
  return tweaked;
}

Blake2Digest TweakedBlake2(const Blake2Digest& digest, const Rar5Keys& keys) {
  Blake2Digest tweaked;
  hmac_sha256_ctx hmac;
  hmac_sha256_set_key(&hmac, keys.hashKey.size(), keys.hashKey.data());
  hmac_sha256_update(&hmac, digest.size(), digest.data());
  hmac_sha256_digest(&hmac, tweaked.size(), tweaked.data());
  base::SecureWipe(&hmac, sizeof hmac);
  return tweaked;
}

}  // namespace rar
