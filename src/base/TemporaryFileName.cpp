#include "TemporaryFileName.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "UniqueFd.h"

namespace base {
namespace {

constexpr std::string_view kTag = "pelorix-";
constexpr std::string_view kEnd = ".tmp";
constexpr std::size_t kHexDigits = 16;
constexpr std::size_t kLongestName = 255;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// The label cut to `room` bytes, at the start of a UTF-8 sequence.
std::string_view CutLabel(std::string_view label, std::size_t room) {
  if (label.size() <= room) return label;
  std::size_t end = room;
  while (end > 0 && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80) --end;
  return label.substr(0, end);
}

}  // namespace

std::string TemporaryFileName(std::string_view label) {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char digits[kHexDigits + 1];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(generator()));
  // "." [label "."] tag digits end
  const std::size_t fixed = 1 + kTag.size() + kHexDigits + kEnd.size();
  std::string name = ".";
  if (!label.empty()) {
    const std::string_view kept = CutLabel(label, kLongestName - fixed - 1);
    if (!kept.empty()) name.append(kept).append(".");
  }
  name.append(kTag).append(digits).append(kEnd);
  return name;
}

bool IsTemporaryFileName(std::string_view name) {
  const std::size_t tail = kTag.size() + kHexDigits + kEnd.size();
  if (name.size() < 1 + tail || name.front() != '.') return false;
  const std::size_t tag = name.size() - tail;
  // The tag follows the leading dot or the dot after a label.
  if (name[tag - 1] != '.' || name.substr(tag, kTag.size()) != kTag) return false;
  for (std::size_t i = tag + kTag.size(); i < tag + kTag.size() + kHexDigits; ++i) {
    if (!IsHexDigit(name[i])) return false;
  }
  return name.substr(name.size() - kEnd.size()) == kEnd;
}

bool HoldTemporaryFile(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

void RemoveAbandonedTemporaryFiles(int folderFd) {
  struct stat folder {};
  if (::fstat(folderFd, &folder) != 0) return;
  static std::mutex mutex;
  static std::set<std::pair<dev_t, ino_t>> looked;
  {
    std::lock_guard lock(mutex);
    if (!looked.emplace(folder.st_dev, folder.st_ino).second) return;
  }
  UniqueFd opened(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (opened.Get() < 0) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(opened.Get()), ::closedir);
  if (!listing) return;
  const int listingFd = opened.Release();  // closed with the listing
  while (const dirent* item = ::readdir(listing.get())) {
    if (!IsTemporaryFileName(item->d_name)) continue;
    // Opened without following a link and without waiting on a pipe.
    const UniqueFd file(::openat(listingFd, item->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid() || !HoldTemporaryFile(file.Get())) {
      continue;
    }
    // Only the very file that was found unlocked goes.
    struct stat named {};
    if (::fstatat(listingFd, item->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev &&
        named.st_ino == info.st_ino) {
      ::unlinkat(listingFd, item->d_name, 0);
    }
  }
}

}  // namespace base
