// The rules that keep an archive's stored names, and the targets of the
// links it holds, inside the extraction folder. The same for every format.
#pragma once

#include <string>
#include <vector>

namespace output {

using NameParts = std::vector<std::string>;

enum class NameVerdict {
  kInside,        // the parts name a file or folder below the destination
  kLeadsOutside,  // absolute ("/x", "\x"), a drive letter ("C:x") or a ".." part
  kNamesNothing,  // empty, or only separators and "." parts
  kBadCharacter,  // holds a NUL, which would cut the name short for the system
};

// Splits a stored name at "/" and "\" (archives made on other systems use
// either), dropping empty and "." parts. `parts` is filled only for kInside.
// A name ending in a separator names a folder, never a file.
NameVerdict SplitEntryName(const std::string& name, NameParts* parts, bool isFolder = false);

// Whether a symbolic link stored at `linkPath` (as split above) with this
// target resolves inside the destination. The target must be relative and
// may climb with ".." only as a leading run that stays within the folders
// of the link's own path, which the output walk has made sure are real
// folders. A ".." after a named part is refused, since that part may itself
// be a link that makes the climb go further.
bool LinkTargetStaysInside(const NameParts& linkPath, const std::string& target);

// The entry's name as texts show it: "(no name)" for an empty name.
std::string ShownEntryName(const std::string& name);

}  // namespace output
