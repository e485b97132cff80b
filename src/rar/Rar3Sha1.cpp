#include "Rar3Sha1.h"

#include <cstring>

#include "RarCrypto.h"

namespace rar {
namespace {

inline std::uint32_t Rotl(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

inline std::uint32_t LoadBigEndian(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         std::uint32_t{p[3]};
}

inline void StoreLittleEndian(std::uint8_t* p, std::uint32_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
  p[2] = static_cast<std::uint8_t>(value >> 16);
  p[3] = static_cast<std::uint8_t>(value >> 24);
}

}  // namespace

Rar3Sha1::Rar3Sha1() { Reset(); }

Rar3Sha1::~Rar3Sha1() {
  SecureWipe(m_buffer.data(), m_buffer.size());
  SecureWipe(m_state.data(), sizeof(m_state));
}

void Rar3Sha1::Reset() {
  m_state = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
  m_count = 0;
  m_buffer.fill(0);
}

// One block of the standard compression function. The schedule runs in a
// ring of sixteen words, so after the 80 steps the ring holds words 64..79;
// with `writeBack` those are stored over the block.
void Rar3Sha1::Transform(std::uint8_t block[64], bool writeBack) {
  std::uint32_t w[16];
  for (int i = 0; i < 16; ++i) w[i] = LoadBigEndian(block + 4 * i);

  std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
  auto schedule = [&w](int i) {
    std::uint32_t& slot = w[i & 15];
    slot = Rotl(w[(i + 13) & 15] ^ w[(i + 8) & 15] ^ w[(i + 2) & 15] ^ slot, 1);
    return slot;
  };
  auto step = [&](std::uint32_t f, std::uint32_t k, std::uint32_t word) {
    const std::uint32_t t = Rotl(a, 5) + f + e + k + word;
    e = d;
    d = c;
    c = Rotl(b, 30);
    b = a;
    a = t;
  };
  for (int i = 0; i < 16; ++i) step((b & (c ^ d)) ^ d, 0x5A827999u, w[i]);
  for (int i = 16; i < 20; ++i) step((b & (c ^ d)) ^ d, 0x5A827999u, schedule(i));
  for (int i = 20; i < 40; ++i) step(b ^ c ^ d, 0x6ED9EBA1u, schedule(i));
  for (int i = 40; i < 60; ++i) step(((b | c) & d) | (b & c), 0x8F1BBCDCu, schedule(i));
  for (int i = 60; i < 80; ++i) step(b ^ c ^ d, 0xCA62C1D6u, schedule(i));

  m_state[0] += a;
  m_state[1] += b;
  m_state[2] += c;
  m_state[3] += d;
  m_state[4] += e;

  if (writeBack) {
    for (int i = 0; i < 16; ++i) StoreLittleEndian(block + 4 * i, w[i]);
  }
  SecureWipe(w, sizeof(w));
}

void Rar3Sha1::Update(std::uint8_t* data, std::size_t size) {
  std::size_t used = static_cast<std::size_t>(m_count & 63);
  m_count += size;
  std::size_t offset = 0;
  if (used + size > 63) {
    offset = 64 - used;
    std::memcpy(m_buffer.data() + used, data, offset);
    Transform(m_buffer.data(), false);
    for (; offset + 63 < size; offset += 64) Transform(data + offset, true);
    used = 0;
  }
  if (offset < size) std::memcpy(m_buffer.data() + used, data + offset, size - offset);
}

Rar3Sha1::Digest Rar3Sha1::Final() {
  const std::uint64_t bitCount = m_count * 8;
  std::size_t used = static_cast<std::size_t>(m_count & 63);
  m_buffer[used++] = 0x80;
  if (used > 56) {
    std::memset(m_buffer.data() + used, 0, 64 - used);
    Transform(m_buffer.data(), false);
    used = 0;
  }
  std::memset(m_buffer.data() + used, 0, 56 - used);
  for (int i = 0; i < 8; ++i) m_buffer[56 + i] = static_cast<std::uint8_t>(bitCount >> (56 - 8 * i));
  Transform(m_buffer.data(), false);

  Digest digest;
  for (int i = 0; i < 5; ++i) {
    digest[4 * i] = static_cast<std::uint8_t>(m_state[i] >> 24);
    digest[4 * i + 1] = static_cast<std::uint8_t>(m_state[i] >> 16);
    digest[4 * i + 2] = static_cast<std::uint8_t>(m_state[i] >> 8);
    digest[4 * i + 3] = static_cast<std::uint8_t>(m_state[i]);
  }
  return digest;
}

}  // namespace rar
