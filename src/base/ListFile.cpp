#include "ListFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "UniqueFd.h"

namespace base {

namespace {

bool StartsWithArchiveSignature(std::string_view data) {
  for (const std::string_view signature :
       {std::string_view("PK\x03\x04", 4), std::string_view("PK\x05\x06", 4),
        std::string_view("PK\x07\x08", 4), std::string_view("Rar!\x1a\x07", 6)}) {
    if (data.substr(0, signature.size()) == signature) return true;
  }
  return false;
}

}  // namespace

bool ReadListFileLine(const std::string& path, std::string& line) {
  // Non-blocking, so that a named pipe given as the list cannot hold the start.
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  const int fd = file.Get();
  if (fd < 0) return false;
  struct stat info {};
  std::string data;
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxListFileBytes;
  while (ok) {
    char block[65536];
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    data.append(block, static_cast<std::size_t>(got));
    ok = static_cast<long long>(data.size()) <= kMaxListFileBytes;
  }
  if (!ok || StartsWithArchiveSignature(data) || data.find('\0') != std::string::npos) return false;
  line = data.substr(0, data.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool AnyItemExists(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    struct stat info {};
    // An item that cannot be reached is not known to be missing; the job
    // names it when it fails on it.
    if (::stat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR)) return true;
  }
  return false;
}

}  // namespace base
