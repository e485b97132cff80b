// Writing a whole buffer to a file descriptor.
#pragma once

#include <cstddef>

namespace base {

// Writes all `size` bytes, going on after short writes and interruptions.
// False on failure, errno telling why (ENOSPC when nothing more is taken).
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace base
