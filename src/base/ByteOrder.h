// Reading and writing words in a given byte order, and rotation, for file
// formats and ciphers.
#pragma once

#include <cstdint>

namespace base {

inline std::uint16_t LoadLittleEndian16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t LoadLittleEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
         (std::uint32_t{p[3]} << 24);
}

// The first `bytes` (at most 4) bytes, least significant first.
inline std::uint32_t LoadLittleEndian(const std::uint8_t* p, int bytes) {
  std::uint32_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint32_t{p[i]} << (8 * i);
  return value;
}

// The first `bytes` (at most 8) bytes, least significant first.
inline std::uint64_t LoadLittleEndian64(const std::uint8_t* p, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= std::uint64_t{p[i]} << (8 * i);
  return value;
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

// Appends the low `bytes` bytes of `value`, least significant first, to a
// byte vector or a string.
template <typename Bytes>
void AppendLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
  using Byte = typename Bytes::value_type;
  for (int i = 0; i < bytes; ++i) {
    out.push_back(static_cast<Byte>(static_cast<std::uint8_t>(value >> (8 * i))));
  }
}

// Stores `value` at `p`, least significant byte first, and answers the
// byte after it: records are written field after field.
inline std::uint8_t* Put16(std::uint8_t* p, std::uint16_t value) {
  p[0] = static_cast<std::uint8_t>(value);
  p[1] = static_cast<std::uint8_t>(value >> 8);
  return p + 2;
}

inline std::uint8_t* Put32(std::uint8_t* p, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return p + 4;
}

inline std::uint8_t* Put64(std::uint8_t* p, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
  return p + 8;
}

inline std::uint32_t Rotl(std::uint32_t value, int bits) {
  return (value << bits) | (value >> (32 - bits));
}

}  // namespace base
