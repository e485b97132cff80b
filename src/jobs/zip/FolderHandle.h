// A folder of the tree being zipped, held open while files of it wait to be
// read, so that a worker opens each file by its name in the folder: no walk
// of the whole path, whose lookups and copies cost about as much as reading
// a tiny file. Each handle costs a descriptor, so at most kMaxOpen exist at
// once, and never more than a quarter of the descriptors the process may
// have; files of a folder without one are opened by their paths.
#pragma once

#include <atomic>
#include <memory>

#include "base/UniqueFd.h"

namespace jobs {

class FolderHandle {
 public:
  static constexpr int kMaxOpen = 256;

  // A handle on the folder open as `fd` (which stays the caller's), or null
  // when as many handles as allowed are open already or the descriptor
  // cannot be duplicated. A folder too deep to be reached by its path is
  // `needed`: only the quarter of the descriptor limit holds it back.
  static std::shared_ptr<const FolderHandle> Open(int fd, bool needed = false);
  ~FolderHandle();
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;

  int Fd() const { return m_fd.Get(); }

 private:
  explicit FolderHandle(int fd) : m_fd(fd) {}

  const base::UniqueFd m_fd;
  static std::atomic<int> s_open;
};

}  // namespace jobs
