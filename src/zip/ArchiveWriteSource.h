// The libzip source through which a new archive is written into a
// CArchiveOutputFile: it reports that no archive exists yet, writes and
// patches the archive in place, and links the file into place when libzip
// commits the write. libzip's own file source would write a named temporary
// file beside the target instead, which a kill leaves behind.
#pragma once

#include <string>

#include <zip.h>

class CArchiveOutputFile;

// The source reads and writes `file`, which must outlive it. When the commit
// fails, `commitFailure` receives the text that names the target.
zip_source_t* MakeArchiveWriteSource(CArchiveOutputFile& file, std::string& commitFailure,
                                     zip_error_t* error);
