// Rules that keep an archive's stored names inside the extraction folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The folder components and the file name of a stored name, "/" or "\"
// separated, with empty and "." components dropped. Empty when the name is
// absolute ("/x", "\x", "C:x"), has a ".." component, or names no file.
std::optional<std::vector<std::string>> SplitStoredName(const std::string& name);

// True when a symbolic link stored at `linkPath` (as returned by
// SplitStoredName) with the given target stays inside the extraction folder.
// Targets must be relative; ".." is allowed only as a leading run that does
// not climb above the folder. A ".." after a named component is refused,
// since that component may itself be a link that makes the climb go further.
bool IsLinkTargetInside(const std::vector<std::string>& linkPath, const std::string& target);
