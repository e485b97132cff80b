// Archives whose entries flag their names as UTF-8 although they are not
// (archivers that set the flag and wrote the OEM code page anyway). libzip
// refuses the whole archive for one such name; here the flag of those
// entries is cleared in a view of the file, so that the names are read as
// unflagged ones and every entry stays reachable.
#pragma once

#include <string>

struct zip;

// Opens the archive read-only through that view. Null when the archive has
// no such names or cannot be opened even so; `error` then holds libzip's
// error code.
zip* OpenRelabellingMislabelledNames(const std::string& path, int& error);
