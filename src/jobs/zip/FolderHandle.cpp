#include "FolderHandle.h"

#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>

namespace jobs {

std::atomic<int> FolderHandle::s_open{0};

namespace {

int MostOpen(bool needed) {
  rlimit limit {};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return needed ? 4 * FolderHandle::kMaxOpen : FolderHandle::kMaxOpen;
  }
  const auto quarter = static_cast<int>(limit.rlim_cur / 4);
  return needed ? quarter : std::min(FolderHandle::kMaxOpen, quarter);
}

}  // namespace

std::shared_ptr<const FolderHandle> FolderHandle::Open(int fd, bool needed) {
  if (s_open.fetch_add(1) >= MostOpen(needed)) {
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

FolderHandle::~FolderHandle() { --s_open; }

}  // namespace jobs
