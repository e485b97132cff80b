// The records that both readers beside libzip walk: the end of the central
// directory (with its ZIP64 form) and the sizes and place of one entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zip_records {

struct DirectoryEnd {
  std::uint64_t entryCount = 0;
  std::uint64_t start = 0;
  std::uint64_t size = 0;
};

// Reads `size` bytes of the archive at `offset` into `bytes`; false when
// they are not all there.
using ReadArchiveBytes =
    std::function<bool(std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& bytes)>;

// The last end record within the longest comment's reach, with the ZIP64
// end record's values where a locator points to one. Nothing when there is
// no end record. The values are as stored: the caller checks them.
std::optional<DirectoryEnd> FindDirectoryEnd(std::uint64_t archiveSize, const ReadArchiveBytes& read);

struct EntryExtent {
  std::uint64_t size = 0;
  std::uint64_t packedSize = 0;
  std::uint64_t localHeaderOffset = 0;
};

// A central header's sizes and local header offset, each taken from the
// ZIP64 extra field where the header holds 0xFFFFFFFF. `header` points to a
// whole central header followed by its name and `extraLength` bytes of
// extra fields.
EntryExtent CentralHeaderExtent(const std::uint8_t* header, std::size_t extraLength);

}  // namespace zip_records
