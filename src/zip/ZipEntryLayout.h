// Where the entries of a ZIP archive lie in the file. Entries whose data
// overlap another entry or the central directory make a few kilobytes
// unpack to gigabytes (overlap bombs); such an archive is damaged.
#pragma once

#include <string>

// True when every entry's local header and data lie apart from the others
// and before the central directory. An archive the check cannot read (no
// end record, a stub before the first entry) answers true: libzip's own
// checks judge it.
bool ZipEntriesLieApart(const std::string& archivePath);
