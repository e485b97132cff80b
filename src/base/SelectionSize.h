// The size of a selection for the progress bar, from the file system's
// records alone: no file is opened, so a selected named pipe cannot make the
// count wait for a writer.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace base {

// Adds to `total` the sizes of the regular files at or below `item`;
// symbolic links inside folders count as themselves, other special files
// as nothing. `keepGoing` is asked before each entry of a folder; when it
// answers false the count stops there.
void AddSelectionSize(const std::string& item, std::atomic<std::int64_t>& total,
                      const std::function<bool()>& keepGoing);

}  // namespace base
