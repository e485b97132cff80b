#include "InterposedReads.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> g_largeReadsBeforeFailure{-1};
}  // namespace

void FailLargeReadAfter(int reads) { g_largeReadsBeforeFailure = reads; }

extern "C" ssize_t pread(int fd, void* buffer, size_t count, off_t offset) {
  if (count >= kLargeRead && g_largeReadsBeforeFailure.load() >= 0 && g_largeReadsBeforeFailure-- == 0) {
    errno = EIO;
    return -1;
  }
  return static_cast<ssize_t>(::syscall(SYS_pread64, fd, buffer, count, offset));
}

extern "C" ssize_t pread64(int fd, void* buffer, size_t count, off_t offset) {
  return pread(fd, buffer, count, offset);
}
