// Turns a file manager's selection into the command line of pelorix: the
// items' absolute paths go into a private list file, and the zip verbs get
// the path of an archive that does not exist yet.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A selection the launcher cannot hand over; the text is for the user.
class LaunchError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

bool IsKnownVerb(const std::string& verb);
bool IsZipVerb(const std::string& verb);

// The item as an absolute, normalised path without a trailing "/"; refuses
// an empty name.
std::string AbsoluteItemPath(const std::string& item);

// Refuses a path that the list file cannot carry: one holding "*" or a line
// break.
void CheckListable(const std::string& path);

// "<folder>/<name without extension>.zip" for one item, "<folder>/<folder's
// name>.zip" for several, <folder> holding the first item; " (2)", " (3)" …
// go before ".zip" while something exists at the path.
std::string ProposeArchivePath(const std::vector<std::string>& absoluteItems);

// Writes the items, "*"-separated, on one line into a new file that only the
// user can read (in $XDG_RUNTIME_DIR, else /tmp); returns its path.
std::string WriteListFile(const std::vector<std::string>& absoluteItems);
