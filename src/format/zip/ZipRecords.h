// Signatures and sizes of the ZIP format's records.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zip_records {
inline constexpr std::uint32_t kLocalHeader = 0x04034b50;
inline constexpr std::uint32_t kCentralHeader = 0x02014b50;
inline constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
inline constexpr std::uint32_t kZip64EndOfCentralDirectory = 0x06064b50;
inline constexpr std::uint32_t kZip64Locator = 0x07064b50;
inline constexpr std::uint32_t kDataDescriptor = 0x08074b50;

// Fixed parts of the records, before their names, extra fields and comments.
inline constexpr std::size_t kLocalHeaderSize = 30;
inline constexpr std::size_t kCentralHeaderSize = 46;
inline constexpr std::size_t kEndRecordSize = 22;
inline constexpr std::size_t kZip64EndRecordSize = 56;
inline constexpr std::size_t kZip64LocatorSize = 20;

// The end record with the longest comment it can carry.
inline constexpr std::size_t kLongestTail = kEndRecordSize + 0xFFFF;
}  // namespace zip_records
