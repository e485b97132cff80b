#include "EntryDecryption.h"

#include <nettle/memops.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "Pbkdf2Sha1.h"
#include "base/SecretMemory.h"

namespace zipformat {
namespace {

constexpr unsigned kAesIterations = 1000;

// Reads exactly `size` bytes; false when the data end first.
bool ReadExactly(PackedSource& source, std::uint8_t* buffer, std::size_t size) {
  while (size > 0) {
    const std::size_t got = source.Read(buffer, size);
    if (got == 0) return false;
    buffer += got;
    size -= got;
  }
  return true;
}

const z_crc_t* CrcTable() {
  static const z_crc_t* const table = get_crc_table();
  return table;
}

// The counter block as a 128-bit little-endian number.
void Increment(std::uint8_t counter[AES_BLOCK_SIZE]) {
  for (std::size_t i = 0; i < AES_BLOCK_SIZE && ++counter[i] == 0; ++i) {
  }
}

}  // namespace

std::size_t ArchiveRange::Read(std::uint8_t* buffer, std::size_t size) {
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_left));
  const std::size_t got = wanted == 0 ? 0 : m_bytes.ReadSome(m_at, buffer, wanted);
  m_at += got;
  // An archive that ends early ends the data there.
  m_left = got < wanted ? 0 : m_left - got;
  return got;
}

// ---- Traditional PKWARE encryption -----------------------------------------

TraditionalDecryption::TraditionalDecryption(PackedSource& packed, const std::string& password)
    : m_packed(packed) {
  m_keys[0] = 305419896u;
  m_keys[1] = 591751049u;
  m_keys[2] = 878082192u;
  for (const char c : password) Update(static_cast<std::uint8_t>(c));
  std::uint8_t header[kHeaderLength];
  m_headerWhole = ReadExactly(m_packed, header, kHeaderLength);
  if (m_headerWhole) {
    Decrypt(header, kHeaderLength);
    m_checkByte = header[kHeaderLength - 1];
  }
  base::SecureWipe(header, sizeof header);
}

TraditionalDecryption::~TraditionalDecryption() { base::SecureWipe(m_keys, sizeof m_keys); }

void TraditionalDecryption::Update(std::uint8_t plain) {
  const z_crc_t* table = CrcTable();
  m_keys[0] = static_cast<std::uint32_t>(table[(m_keys[0] ^ plain) & 0xFF]) ^ (m_keys[0] >> 8);
  m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
  m_keys[2] = static_cast<std::uint32_t>(table[(m_keys[2] ^ (m_keys[1] >> 24)) & 0xFF]) ^ (m_keys[2] >> 8);
}

void TraditionalDecryption::Decrypt(std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint32_t temp = (m_keys[2] & 0xFFFF) | 2;
    const std::uint8_t plain = static_cast<std::uint8_t>(data[i] ^ static_cast<std::uint8_t>((temp * (temp ^ 1)) >> 8));
    data[i] = plain;
    Update(plain);
  }
}

std::size_t TraditionalDecryption::Read(std::uint8_t* buffer, std::size_t size) {
  const std::size_t got = m_packed.Read(buffer, size);
  Decrypt(buffer, got);
  return got;
}

// ---- WinZip AES ------------------------------------------------------------

std::size_t WinZipAesSaltLength(int keyBits) { return static_cast<std::size_t>(keyBits) / 16; }

void DeriveWinZipAesKeys(const std::string& password, int keyBits, const std::uint8_t* salt, WinZipAesKeys* keys) {
  const std::size_t keyLength = static_cast<std::size_t>(keyBits) / 8;
  Pbkdf2HmacSha1(reinterpret_cast<const std::uint8_t*>(password.data()), password.size(), salt,
                 WinZipAesSaltLength(keyBits), kAesIterations, keys->derived,
                 2 * keyLength + WinZipAesKeys::kCheckValueLength);
}

WinZipAesDecryption::WinZipAesDecryption(PackedSource& packed, std::uint64_t packedSize, int keyBits)
    : m_packed(packed), m_keyLength(static_cast<std::size_t>(keyBits) / 8) {
  const std::size_t saltLength = WinZipAesSaltLength(keyBits);
  const std::uint64_t overhead = saltLength + WinZipAesKeys::kCheckValueLength + kWinZipAesCodeLength;
  if (packedSize < overhead) return;
  m_left = packedSize - overhead;
  m_whole = ReadExactly(m_packed, m_salt, saltLength) &&
            ReadExactly(m_packed, m_checkValue, WinZipAesKeys::kCheckValueLength);
}

WinZipAesDecryption::~WinZipAesDecryption() {
  base::SecureWipe(&m_cipher256, sizeof m_cipher256);
  base::SecureWipe(&m_cipher192, sizeof m_cipher192);
  base::SecureWipe(&m_cipher128, sizeof m_cipher128);
  base::SecureWipe(&m_mac, sizeof m_mac);
  base::SecureWipe(m_keyStream, sizeof m_keyStream);
}

bool WinZipAesDecryption::Start(const WinZipAesKeys& keys) {
  if (!m_whole) return false;
  if (!memeql_sec(keys.derived + 2 * m_keyLength, m_checkValue, WinZipAesKeys::kCheckValueLength)) return false;
  switch (m_keyLength) {
    case 32: aes256_set_encrypt_key(&m_cipher256, keys.derived); break;
    case 24: aes192_set_encrypt_key(&m_cipher192, keys.derived); break;
    default: aes128_set_encrypt_key(&m_cipher128, keys.derived); break;
  }
  hmac_sha1_set_key(&m_mac, m_keyLength, keys.derived + m_keyLength);
  std::memset(m_counter, 0, sizeof m_counter);
  m_keyStreamUsed = sizeof m_keyStream;
  return true;
}

void WinZipAesDecryption::RefillKeyStream() {
  constexpr std::size_t kBlocks = sizeof m_keyStream / AES_BLOCK_SIZE;
  for (std::size_t block = 0; block < kBlocks; ++block) {
    Increment(m_counter);
    std::memcpy(m_counters + block * AES_BLOCK_SIZE, m_counter, AES_BLOCK_SIZE);
  }
  switch (m_keyLength) {
    case 32: aes256_encrypt(&m_cipher256, sizeof m_keyStream, m_keyStream, m_counters); break;
    case 24: aes192_encrypt(&m_cipher192, sizeof m_keyStream, m_keyStream, m_counters); break;
    default: aes128_encrypt(&m_cipher128, sizeof m_keyStream, m_keyStream, m_counters); break;
  }
  m_keyStreamUsed = 0;
}

std::size_t WinZipAesDecryption::Read(std::uint8_t* buffer, std::size_t size) {
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_left));
  if (wanted == 0) return 0;
  const std::size_t got = m_packed.Read(buffer, wanted);
  m_left = got == 0 ? 0 : m_left - got;
  hmac_sha1_update(&m_mac, got, buffer);
  for (std::size_t done = 0; done < got;) {
    if (m_keyStreamUsed == sizeof m_keyStream) RefillKeyStream();
    const std::size_t count = std::min(got - done, sizeof m_keyStream - m_keyStreamUsed);
    const std::uint8_t* stream = m_keyStream + m_keyStreamUsed;
    for (std::size_t i = 0; i < count; ++i) buffer[done + i] ^= stream[i];
    m_keyStreamUsed += count;
    done += count;
  }
  return got;
}

bool WinZipAesDecryption::Authenticates() {
  std::uint8_t rest[4096];
  while (m_left > 0) {
    if (Read(rest, sizeof rest) == 0) return false;
  }
  std::uint8_t stored[kWinZipAesCodeLength];
  std::uint8_t computed[kWinZipAesCodeLength];
  if (!ReadExactly(m_packed, stored, sizeof stored)) return false;
  hmac_sha1_digest(&m_mac, sizeof computed, computed);
  return memeql_sec(stored, computed, sizeof stored) != 0;
}

}  // namespace zipformat
