// The texts that name an item the zip job leaves out of the archive, or
// stores otherwise than it was listed, one line each.
#pragma once

#include <string>
#include <sys/types.h>

namespace jobs {

// "<path> is a pipe, not a file: left out", and so for sockets and devices;
// empty for any other kind of file.
std::string NotAFileText(const std::string& path, mode_t mode);
// A file or folder replaced (by a link, a pipe, another one) after it was listed.
std::string NotTheListedFileText(const std::string& path);
// Another name of the archive being written, or of the file it replaces.
std::string OwnArchiveText(const std::string& path, const std::string& archive);
// A file whose size changed between its listing and the end of its reading.
std::string ChangedWhileReadText(const std::string& path);

}  // namespace jobs
