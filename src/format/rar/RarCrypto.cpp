#include "RarCrypto.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>

#include <cstring>
#include <utility>
#include <vector>

#include "base/ByteOrder.h"
#include "Rar3Sha1.h"

namespace rar {
namespace {

constexpr std::uint32_t kRar3HashRounds = 0x40000;
constexpr std::uint32_t kRar3IvStep = kRar3HashRounds / 16;

// Appends one code point as UTF-16LE.
void AppendUtf16Le(std::vector<std::uint8_t>& out, std::uint32_t codePoint) {
  auto unit = [&out](std::uint32_t u) {
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  if (codePoint >= 0x10000) {
    codePoint -= 0x10000;
    unit(0xD800 | (codePoint >> 10));
    unit(0xDC00 | (codePoint & 0x3FF));
  } else {
    unit(codePoint);
  }
}

// UTF-8 to UTF-16LE; a malformed sequence becomes U+FFFD, one per bad byte.
// Writes into `out`, which has room reserved so that it never reallocates
// (a reallocation would leave an unwiped copy of the password behind).
void Utf8ToUtf16Le(const std::string& text, std::vector<std::uint8_t>& out) {
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t lead = s[i];
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    std::uint32_t minimum = 0;
    if (lead < 0x80) {
      length = 1;
      codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07;
      minimum = 0x10000;
    }
    bool valid = length != 0 && i + length <= n;
    for (std::size_t k = 1; valid && k < length; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) {
        valid = false;
      } else {
        codePoint = (codePoint << 6) | (s[i + k] & 0x3F);
      }
    }
    if (valid && (codePoint < minimum || codePoint > 0x10FFFF ||
                  (codePoint >= 0xD800 && codePoint <= 0xDFFF))) {
      valid = false;
    }
    if (valid) {
      AppendUtf16Le(out, codePoint);
      i += length;
    } else {
      AppendUtf16Le(out, 0xFFFD);
      ++i;
    }
  }
}

// The standard CRC-32 table (polynomial 0xEDB88320).
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    table[i] = c;
  }
  return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

constexpr std::array<std::uint8_t, 256> kRar20InitialTable = {
    215, 19,  149, 35,  73,  197, 192, 205, 249, 28,  16,  119, 48,  221, 2,   42,
    232, 1,   177, 233, 14,  88,  219, 25,  223, 195, 244, 90,  87,  239, 153, 137,
    255, 199, 147, 70,  92,  66,  246, 13,  216, 40,  62,  29,  217, 230, 86,  6,
    71,  24,  171, 196, 101, 113, 218, 123, 93,  91,  163, 178, 202, 67,  44,  235,
    107, 250, 75,  234, 49,  167, 125, 211, 83,  114, 157, 144, 32,  193, 143, 36,
    158, 124, 247, 187, 89,  214, 141, 47,  121, 228, 61,  130, 213, 194, 174, 251,
    97,  110, 54,  229, 115, 57,  152, 94,  105, 243, 212, 55,  209, 245, 63,  11,
    164, 200, 31,  156, 81,  176, 227, 21,  76,  99,  139, 188, 127, 17,  248, 51,
    207, 120, 189, 210, 8,   226, 41,  72,  183, 203, 135, 165, 166, 60,  98,  7,
    122, 38,  155, 170, 69,  172, 252, 238, 39,  134, 59,  128, 236, 27,  240, 80,
    131, 3,   85,  206, 145, 79,  154, 142, 159, 220, 201, 133, 74,  64,  20,  129,
    224, 185, 138, 103, 173, 182, 43,  34,  254, 82,  198, 151, 231, 180, 58,  10,
    118, 26,  102, 12,  50,  132, 22,  191, 136, 111, 162, 179, 45,  4,   148, 108,
    161, 56,  78,  126, 242, 222, 15,  175, 146, 23,  33,  241, 181, 190, 77,  225,
    0,   46,  169, 186, 68,  95,  237, 65,  53,  208, 253, 168, 9,   18,  100, 52,
    116, 184, 160, 96,  109, 37,  30,  106, 140, 104, 150, 5,   204, 117, 112, 84,
};

constexpr std::array<std::uint32_t, 4> kRar20InitialKey = {0xD3A3B879u, 0x3F6D12F7u, 0x7515A235u,
                                                          0xA4E7F123u};

}  // namespace

// ---------------------------------------------------------------------------
// RAR 3.x key derivation

Rar3Key DeriveRar3Key(const std::string& passwordUtf8, const Salt& salt) {
  // Every UTF-8 byte gives at most two UTF-16LE bytes.
  std::vector<std::uint8_t> raw;
  raw.reserve(passwordUtf8.size() * 2 + salt.size());
  Utf8ToUtf16Le(passwordUtf8, raw);
  raw.insert(raw.end(), salt.begin(), salt.end());

  Rar3Key result;
  Rar3Sha1 sha;
  for (std::uint32_t round = 0; round < kRar3HashRounds; ++round) {
    // The hash may rewrite `raw` (see Rar3Sha1); the next round hashes the
    // rewritten bytes, as archives written by the original tool expect.
    sha.Update(raw.data(), raw.size());
    std::uint8_t counter[3] = {static_cast<std::uint8_t>(round),
                               static_cast<std::uint8_t>(round >> 8),
                               static_cast<std::uint8_t>(round >> 16)};
    sha.Update(counter, sizeof(counter));
    if (round % kRar3IvStep == 0) {
      Rar3Sha1 snapshot = sha;
      snapshot.Final();
      result.iv[round / kRar3IvStep] = static_cast<std::uint8_t>(snapshot.State()[4]);
    }
  }
  sha.Final();
  for (int word = 0; word < 4; ++word) {
    base::StoreLittleEndian(result.key.data() + 4 * word, sha.State()[word]);
  }
  base::SecureWipe(raw.data(), raw.size());
  return result;
}

Rar3KeyCache::Rar3KeyCache(std::string passwordUtf8) : m_password(std::move(passwordUtf8)) {}

const Rar3Key& Rar3KeyCache::Get(const Salt& salt) {
  auto found = m_keys.find(salt);
  if (found == m_keys.end()) {
    found = m_keys.emplace(salt, DeriveRar3Key(m_password, salt)).first;
  }
  return found->second;
}

Rar3KeyCache::~Rar3KeyCache() {
  Clear();
  base::SecureWipe(m_password.data(), m_password.size());
}

void Rar3KeyCache::Clear() {
  for (auto& [salt, key] : m_keys) base::SecureWipe(&key, sizeof(key));
  m_keys.clear();
}

// ---------------------------------------------------------------------------
// AES-128-CBC

struct Rar3Decryptor::State {
  aes128_ctx aes;
  std::uint8_t firstIv[AES_BLOCK_SIZE];
  std::uint8_t iv[AES_BLOCK_SIZE];
};

Rar3Decryptor::Rar3Decryptor(const Rar3Key& key) : m_state(std::make_unique<State>()) {
  aes128_set_decrypt_key(&m_state->aes, key.key.data());
  std::memcpy(m_state->firstIv, key.iv.data(), AES_BLOCK_SIZE);
  Reset();
}

Rar3Decryptor::~Rar3Decryptor() {
  base::SecureWipe(m_state.get(), sizeof(State));
}

void Rar3Decryptor::Decrypt(std::uint8_t* data, std::size_t size) {
  cbc_decrypt(&m_state->aes, reinterpret_cast<nettle_cipher_func*>(aes128_decrypt), AES_BLOCK_SIZE,
              m_state->iv, size, data, data);
}

void Rar3Decryptor::Reset() { std::memcpy(m_state->iv, m_state->firstIv, AES_BLOCK_SIZE); }

// ---------------------------------------------------------------------------
// RAR 2.0 cipher

Rar20Cipher::Rar20Cipher(const std::string& passwordBytes)
    : m_key(kRar20InitialKey), m_table(kRar20InitialTable) {
  // The password with its terminating zero, padded to whole blocks.
  const std::size_t length = passwordBytes.size();
  std::vector<std::uint8_t> password((length + 1 + 15) / 16 * 16, 0);
  std::memcpy(password.data(), passwordBytes.data(), length);

  for (std::uint32_t j = 0; j < 256; ++j) {
    for (std::size_t i = 0; i < length; i += 2) {
      std::uint32_t a = kCrcTable[(password[i] - j) & 0xFF] & 0xFF;
      const std::uint32_t b = kCrcTable[(password[i + 1] + j) & 0xFF] & 0xFF;
      for (std::uint32_t k = 1; a != b; ++k) {
        std::swap(m_table[a], m_table[(a + i + k) & 0xFF]);
        a = (a + 1) & 0xFF;
      }
    }
  }
  Encrypt(password.data(), (length + 15) / 16 * 16);
  base::SecureWipe(password.data(), password.size());
}

Rar20Cipher::~Rar20Cipher() {
  base::SecureWipe(m_key.data(), sizeof(m_key));
  base::SecureWipe(m_table.data(), m_table.size());
}

void Rar20Cipher::Encrypt(std::uint8_t* data, std::size_t size) {
  for (std::size_t offset = 0; offset + 16 <= size; offset += 16) EncryptBlock(data + offset);
}

void Rar20Cipher::Decrypt(std::uint8_t* data, std::size_t size) {
  for (std::size_t offset = 0; offset + 16 <= size; offset += 16) DecryptBlock(data + offset);
}

namespace {

// One pass of the 32 rounds; encryption runs them forward, decryption
// backward, with the words in the same places either way.
struct Rar20Rounds {
  const std::array<std::uint32_t, 4>& key;
  const std::array<std::uint8_t, 256>& table;

  std::uint32_t Substitute(std::uint32_t t) const {
    return std::uint32_t{table[t & 0xFF]} | (std::uint32_t{table[(t >> 8) & 0xFF]} << 8) |
           (std::uint32_t{table[(t >> 16) & 0xFF]} << 16) |
           (std::uint32_t{table[(t >> 24) & 0xFF]} << 24);
  }

  void Run(std::uint8_t block[16], bool forward) const {
    std::uint32_t a = base::LoadLittleEndian(block) ^ key[0];
    std::uint32_t b = base::LoadLittleEndian(block + 4) ^ key[1];
    std::uint32_t c = base::LoadLittleEndian(block + 8) ^ key[2];
    std::uint32_t d = base::LoadLittleEndian(block + 12) ^ key[3];
    for (int step = 0; step < 32; ++step) {
      const std::uint32_t k = key[(forward ? step : 31 - step) & 3];
      const std::uint32_t ta = a ^ Substitute((c + base::Rotl(d, 11)) ^ k);
      const std::uint32_t tb = b ^ Substitute((d ^ base::Rotl(c, 17)) + k);
      a = c;
      b = d;
      c = ta;
      d = tb;
    }
    base::StoreLittleEndian(block, c ^ key[0]);
    base::StoreLittleEndian(block + 4, d ^ key[1]);
    base::StoreLittleEndian(block + 8, a ^ key[2]);
    base::StoreLittleEndian(block + 12, b ^ key[3]);
  }
};

}  // namespace

void Rar20Cipher::EncryptBlock(std::uint8_t block[16]) {
  Rar20Rounds{m_key, m_table}.Run(block, true);
  UpdateKeys(block);
}

void Rar20Cipher::DecryptBlock(std::uint8_t block[16]) {
  std::uint8_t cipherText[16];
  std::memcpy(cipherText, block, sizeof(cipherText));
  Rar20Rounds{m_key, m_table}.Run(block, false);
  UpdateKeys(cipherText);
  base::SecureWipe(cipherText, sizeof(cipherText));
}

void Rar20Cipher::UpdateKeys(const std::uint8_t block[16]) {
  for (int group = 0; group < 16; group += 4) {
    m_key[0] ^= kCrcTable[block[group]];
    m_key[1] ^= kCrcTable[block[group + 1]];
    m_key[2] ^= kCrcTable[block[group + 2]];
    m_key[3] ^= kCrcTable[block[group + 3]];
  }
}

}  // namespace rar
