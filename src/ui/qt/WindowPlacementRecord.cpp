/*
 * Turns a window rectangle into a byte record and back, byte by byte, so the result does not
 * depend on the machine's byte order. The two directions share the field order and offsets, so a
 * change to one needs the same change in the other and a new version number.
 */
#include "WindowPlacementRecord.h"

#include <cstdint>

namespace ui {

namespace {

constexpr std::uint8_t kVersion = 1;
// Three bytes of mark and version plus four integers of four bytes: 19.
constexpr std::size_t kRecordSize = 3 + 4 * 4;

void PutInt(dialogs::WindowPlacement& record, std::int32_t value) {
  // Shifting the unsigned form keeps negative positions exact: -2 is stored as FE FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) record.push_back(static_cast<std::uint8_t>(bits >> shift));
}

std::int32_t GetInt(const dialogs::WindowPlacement& record, std::size_t at) {
  std::uint32_t bits = 0;
  // Starts at the highest byte, so 2C 01 00 00 gives 0x012C, which is 300.
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | record[at + static_cast<std::size_t>(i)];
  return static_cast<std::int32_t>(bits);
}

}  // namespace

dialogs::WindowPlacement EncodePlacement(const QRect& normalGeometry) {
  dialogs::WindowPlacement record{'P', 'W', kVersion};
  PutInt(record, normalGeometry.x());
  PutInt(record, normalGeometry.y());
  PutInt(record, normalGeometry.width());
  PutInt(record, normalGeometry.height());
  return record;
}

std::optional<QRect> DecodePlacement(const dialogs::WindowPlacement& record) {
  // The length is tested first, which keeps the indexes here and in GetInt() within the record.
  if (record.size() != kRecordSize || record[0] != 'P' || record[1] != 'W' || record[2] != kVersion) {
    return std::nullopt;
  }
  const QRect geometry(GetInt(record, 3), GetInt(record, 7), GetInt(record, 11), GetInt(record, 15));
  if (geometry.width() <= 0 || geometry.height() <= 0) return std::nullopt;
  return geometry;
}

}  // namespace ui
