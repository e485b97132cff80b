#include "Pbkdf2Sha1.h"

#include <nettle/hmac.h>
#include <nettle/sha1.h>

#include <algorithm>
#include <cstring>

#include "base/SecretMemory.h"

namespace zipformat {
namespace {

constexpr std::uint32_t kSha1Start[_SHA1_DIGEST_LENGTH] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476,
                                                            0xC3D2E1F0};

void StoreBigEndian(std::uint8_t* p, const std::uint32_t* words) {
  for (int i = 0; i < _SHA1_DIGEST_LENGTH; ++i) {
    p[4 * i] = static_cast<std::uint8_t>(words[i] >> 24);
    p[4 * i + 1] = static_cast<std::uint8_t>(words[i] >> 16);
    p[4 * i + 2] = static_cast<std::uint8_t>(words[i] >> 8);
    p[4 * i + 3] = static_cast<std::uint8_t>(words[i]);
  }
}

// A block that holds a digest, padded as the last block of a message of
// one block more than the digest: the message of each HMAC half.
void PrepareDigestBlock(std::uint8_t block[SHA1_BLOCK_SIZE]) {
  std::memset(block, 0, SHA1_BLOCK_SIZE);
  block[SHA1_DIGEST_SIZE] = 0x80;
  constexpr std::uint64_t kBits = (SHA1_BLOCK_SIZE + SHA1_DIGEST_SIZE) * 8;
  block[SHA1_BLOCK_SIZE - 2] = static_cast<std::uint8_t>(kBits >> 8);
  block[SHA1_BLOCK_SIZE - 1] = static_cast<std::uint8_t>(kBits);
}

}  // namespace

void Pbkdf2HmacSha1(const std::uint8_t* password, std::size_t passwordLength, const std::uint8_t* salt,
                    std::size_t saltLength, unsigned rounds, std::uint8_t* out, std::size_t outLength) {
  // The states after the key's inner and outer pads.
  std::uint8_t key[SHA1_BLOCK_SIZE] = {};
  if (passwordLength > SHA1_BLOCK_SIZE) {
    sha1_ctx hash;
    sha1_init(&hash);
    sha1_update(&hash, passwordLength, password);
    sha1_digest(&hash, SHA1_DIGEST_SIZE, key);
  } else {
    std::memcpy(key, password, passwordLength);
  }
  std::uint32_t inner[_SHA1_DIGEST_LENGTH];
  std::uint32_t outer[_SHA1_DIGEST_LENGTH];
  std::uint8_t pad[SHA1_BLOCK_SIZE];
  std::memcpy(inner, kSha1Start, sizeof inner);
  std::memcpy(outer, kSha1Start, sizeof outer);
  for (std::size_t i = 0; i < SHA1_BLOCK_SIZE; ++i) pad[i] = key[i] ^ 0x36;
  nettle_sha1_compress(inner, pad);
  for (std::size_t i = 0; i < SHA1_BLOCK_SIZE; ++i) pad[i] = key[i] ^ 0x5C;
  nettle_sha1_compress(outer, pad);

  hmac_sha1_ctx mac;
  hmac_sha1_set_key(&mac, passwordLength, password);
  std::uint8_t block[SHA1_BLOCK_SIZE];
  PrepareDigestBlock(block);
  for (std::uint32_t number = 1; outLength > 0; ++number) {
    // The first round hashes the salt and the block's number.
    const std::uint8_t count[4] = {static_cast<std::uint8_t>(number >> 24), static_cast<std::uint8_t>(number >> 16),
                                   static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number)};
    hmac_sha1_update(&mac, saltLength, salt);
    hmac_sha1_update(&mac, sizeof count, count);
    std::uint8_t sum[SHA1_DIGEST_SIZE];
    hmac_sha1_digest(&mac, SHA1_DIGEST_SIZE, block);
    std::memcpy(sum, block, SHA1_DIGEST_SIZE);
    for (unsigned round = 1; round < rounds; ++round) {
      std::uint32_t state[_SHA1_DIGEST_LENGTH];
      std::memcpy(state, inner, sizeof state);
      nettle_sha1_compress(state, block);
      StoreBigEndian(block, state);
      std::memcpy(state, outer, sizeof state);
      nettle_sha1_compress(state, block);
      StoreBigEndian(block, state);
      for (std::size_t i = 0; i < SHA1_DIGEST_SIZE; ++i) sum[i] ^= block[i];
    }
    const std::size_t take = std::min<std::size_t>(outLength, SHA1_DIGEST_SIZE);
    std::memcpy(out, sum, take);
    out += take;
    outLength -= take;
    base::SecureWipe(sum, sizeof sum);
  }
  base::SecureWipe(key, sizeof key);
  base::SecureWipe(pad, sizeof pad);
  base::SecureWipe(block, sizeof block);
  base::SecureWipe(inner, sizeof inner);
  base::SecureWipe(outer, sizeof outer);
  base::SecureWipe(&mac, sizeof mac);
}

}  // namespace zipformat
