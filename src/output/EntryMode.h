// The permissions of extracted files and folders. The process's umask
// applies as it does to every file a program creates; set-user-id,
// set-group-id and sticky bits are never given; the owner can always read
// a file and enter a folder.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace output {

// The process's umask, read without changing it.
mode_t ProcessUmask();

// `stored` holds the Unix permission bits the archive keeps, if any; an
// entry stored with no permission bits at all gets the default. Without
// stored bits: 0666 less the umask, less the write bits when the entry is
// marked read-only.
mode_t ExtractedFileMode(std::optional<std::uint32_t> stored, bool readOnly, mode_t umask);
mode_t ExtractedFolderMode(std::optional<std::uint32_t> stored, mode_t umask);

}  // namespace output
