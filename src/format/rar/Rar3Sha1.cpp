#include "Rar3Sha1.h"

#include <cstring>
#include <utility>

#include "base/ByteOrder.h"
#include "RarCrypto.h"

namespace rar {

Rar3Sha1::Rar3Sha1() { Reset(); }

Rar3Sha1::~Rar3Sha1() {
  base::SecureWipe(m_buffer.data(), m_buffer.size());
  base::SecureWipe(m_state.data(), sizeof(m_state));
}

void Rar3Sha1::Reset() {
  m_state = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u};
  m_count = 0;
  m_buffer.fill(0);
}

namespace {

// One of the 80 steps, unrolled at compile time so that the schedule ring
// indices are constants and the working variables stay in registers.
template <int I>
[[gnu::always_inline]] inline void Step(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c,
                                        std::uint32_t& d, std::uint32_t& e, std::uint32_t* w) {
  std::uint32_t word;
  if constexpr (I < 16) {
    word = w[I];
  } else {
    word = base::Rotl(w[(I + 13) & 15] ^ w[(I + 8) & 15] ^ w[(I + 2) & 15] ^ w[I & 15], 1);
    w[I & 15] = word;
  }
  std::uint32_t f;
  std::uint32_t k;
  if constexpr (I < 20) {
    f = (b & (c ^ d)) ^ d;
    k = 0x5A827999u;
  } else if constexpr (I < 40) {
    f = b ^ c ^ d;
    k = 0x6ED9EBA1u;
  } else if constexpr (I < 60) {
    f = ((b | c) & d) | (b & c);
    k = 0x8F1BBCDCu;
  } else {
    f = b ^ c ^ d;
    k = 0xCA62C1D6u;
  }
  const std::uint32_t t = base::Rotl(a, 5) + f + e + k + word;
  e = d;
  d = c;
  c = base::Rotl(b, 30);
  b = a;
  a = t;
}

template <int... I>
[[gnu::always_inline]] inline void AllSteps(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c,
                                            std::uint32_t& d, std::uint32_t& e, std::uint32_t* w,
                                            std::integer_sequence<int, I...>) {
  (Step<I>(a, b, c, d, e, w), ...);
}

}  // namespace

// One block of the standard compression function. The schedule runs in a
// ring of sixteen words, so after the 80 steps the ring holds words 64..79;
// with `writeBack` those are stored over the block.
void Rar3Sha1::Transform(std::uint8_t block[64], bool writeBack) {
  std::uint32_t w[16];
  for (int i = 0; i < 16; ++i) w[i] = base::LoadBigEndian(block + 4 * i);

  std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3], e = m_state[4];
  AllSteps(a, b, c, d, e, w, std::make_integer_sequence<int, 80>{});
  m_state[0] += a;
  m_state[1] += b;
  m_state[2] += c;
  m_state[3] += d;
  m_state[4] += e;

  if (writeBack) {
    for (int i = 0; i < 16; ++i) base::StoreLittleEndian(block + 4 * i, w[i]);
  }
  base::SecureWipe(w, sizeof(w));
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
