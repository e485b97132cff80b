#include "Rar5Fields.h"

#include "base/ByteOrder.h"

namespace rar {

bool Rar5Fields::Vint(std::uint64_t* value) {
  if (m_failed) return false;
  std::uint64_t result = 0;
  for (int shift = 0; shift < 70; shift += 7) {
    if (m_pos == m_size) return Fail();
    const std::uint8_t byte = m_data[m_pos++];
    const std::uint64_t bits = byte & 0x7F;
    // The tenth byte holds the 64th bit alone.
    if (shift == 63 && bits > 1) return Fail();
    result |= bits << shift;
    if ((byte & 0x80) == 0) {
      *value = result;
      return true;
    }
  }
  return Fail();
}

bool Rar5Fields::Byte(std::uint8_t* value) {
  if (m_failed || Left() < 1) return Fail();
  *value = m_data[m_pos++];
  return true;
}

bool Rar5Fields::Word32(std::uint32_t* value) {
  if (m_failed || Left() < 4) return Fail();
  *value = base::LoadLittleEndian(m_data + m_pos);
  m_pos += 4;
  return true;
}

bool Rar5Fields::Word64(std::uint64_t* value) {
  if (m_failed || Left() < 8) return Fail();
  *value = base::LoadLittleEndian64(m_data + m_pos, 8);
  m_pos += 8;
  return true;
}

bool Rar5Fields::Bytes(std::uint64_t count, const std::uint8_t** bytes) {
  if (m_failed || count > Left()) return Fail();
  *bytes = m_data + m_pos;
  m_pos += static_cast<std::size_t>(count);
  return true;
}

bool Rar5Fields::Skip(std::uint64_t count) {
  const std::uint8_t* ignored = nullptr;
  return Bytes(count, &ignored);
}

bool Rar5Fields::Take(std::uint64_t count, Rar5Fields* part) {
  const std::uint8_t* start = nullptr;
  if (!Bytes(count, &start)) return false;
  *part = Rar5Fields(start, static_cast<std::size_t>(count));
  return true;
}

}  // namespace rar
