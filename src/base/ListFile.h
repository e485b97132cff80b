// The list file through which the launcher names the selected items, and
// the checks on what it names. Only a file that is plainly a list (a regular
// text file of bounded size, not an archive) is read, so that a mistaken
// argument is never read whole nor deleted.
#pragma once

#include <string>
#include <vector>

namespace base {

// The largest list file accepted; far more than any selection needs.
constexpr long long kMaxListFileBytes = 16ll << 20;

// line := the first line of the list file at `path` (without its line end).
// False, with `line` unchanged, when the path is not a list file: missing,
// unreadable, not a regular file, larger than kMaxListFileBytes, holding a
// NUL byte, or starting with a ZIP or RAR signature.
bool ReadListFileLine(const std::string& path, std::string& line);

// False when every path names nothing (or the list is empty).
bool AnyItemExists(const std::vector<std::string>& paths);

}  // namespace base
