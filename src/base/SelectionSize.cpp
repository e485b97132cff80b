#include "SelectionSize.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "PathHelpers.h"

namespace base {

void AddSelectionSize(const std::string& item, std::atomic<std::int64_t>& total,
                      const std::function<bool()>& keepGoing) {
  if (!IsFolder(item)) {
    struct stat info {};
    if (::stat(item.c_str(), &info) == 0 && S_ISREG(info.st_mode)) total += info.st_size;
    return;
  }
  DIR* folder = ::opendir(item.c_str());
  if (!folder) return;
  const std::string prefix = item + SeparatorFor(item);
  while (keepGoing()) {
    const dirent* entry = ::readdir(folder);
    if (!entry) break;
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // By the folder's descriptor: no walk of the whole path for every file.
    struct stat info {};
    if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      AddSelectionSize(prefix + name, total, keepGoing);
    } else if (S_ISREG(info.st_mode) || S_ISLNK(info.st_mode)) {
      total += info.st_size;
    }
  }
  ::closedir(folder);
}

}  // namespace base
