// The free space of the file system an extraction folder lies on, checked
// against what a run will write before it writes anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace output {

// Bytes an unprivileged user may still write where `folder` is (or would
// be created: its nearest existing parent); none when it cannot be told.
std::optional<std::uint64_t> FreeSpaceAt(const std::string& folder);

// The text shown when `needed` bytes do not fit in `available`.
std::string NotEnoughSpaceText(const std::string& folder, std::uint64_t needed, std::uint64_t available);

}  // namespace output
