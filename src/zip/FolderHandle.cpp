/*
 * Duplicates a folder's descriptor into a shared handle, counting live handles in s_open so that
 * callers past kMaxOpen get null instead.
 */
#include "FolderHandle.h"

#include <fcntl.h>
#include <unistd.h>

std::atomic<int> FolderHandle::s_open{0};

std::shared_ptr<const FolderHandle> FolderHandle::Open(int fd) {
  if (s_open.fetch_add(1) >= kMaxOpen) {
    --s_open;
    return nullptr;
  }
  const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) {
    --s_open;
    return nullptr;
  }
  return std::shared_ptr<const FolderHandle>(new FolderHandle(copy));
}

FolderHandle::~FolderHandle() {
  ::close(m_fd);
  --s_open;
}
