#include "SafeOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

#include "FileErrorText.h"
#include "PathHelpers.h"

namespace {

constexpr int kNameAttempts = 100;

std::string TemporaryName() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char suffix[17];
  std::snprintf(suffix, sizeof suffix, "%016llx", static_cast<unsigned long long>(generator()));
  return std::string(".pelorix-") + suffix;
}

[[noreturn]] void ThrowFileError(const std::string& path, int systemError) {
  throw SafeOutputError(SafeOutputError::fileError, FileErrorText(path, systemError), systemError);
}

void SetModificationTime(int fd, const char* name, std::time_t modificationTime) {
  const timespec times[2] = {{0, UTIME_OMIT}, {modificationTime, 0}};
  // Best effort, as for the permissions: the data are what matters.
  if (name) {
    ::utimensat(fd, name, times, AT_SYMLINK_NOFOLLOW);
  } else {
    ::futimens(fd, times);
  }
}

mode_t ProcessUmask() {
  // umask() cannot be read without changing it, which would race with other
  // threads creating files; the kernel shows it in the process status.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  }
  return 022;
}

}  // namespace

// ---- UniqueFd --------------------------------------------------------------

UniqueFd::~UniqueFd() {
  if (m_fd >= 0) ::close(m_fd);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = other.Release();
  }
  return *this;
}

int UniqueFd::Release() {
  const int fd = m_fd;
  m_fd = -1;
  return fd;
}

// ---- CExtractFolder --------------------------------------------------------

CExtractFolder::CExtractFolder(const std::string& root) : m_root(root) {
  const std::string opened = root.empty() ? "." : root;
  if (!root.empty() && !IsFolder(root)) CreateFolderPath(root);
  m_fd = UniqueFd(::open(opened.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (m_fd.Get() < 0) ThrowFileError(root.empty() ? "the current folder" : root, errno);
}

std::string CExtractFolder::DisplayPath(const std::vector<std::string>& components) const {
  std::string path = m_root;
  for (const std::string& part : components) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += part;
  }
  return path;
}

UniqueFd CExtractFolder::OpenSubfolder(const std::vector<std::string>& components) const {
  UniqueFd current(::fcntl(m_fd.Get(), F_DUPFD_CLOEXEC, 0));
  if (current.Get() < 0) ThrowFileError(DisplayPath({}), errno);
  std::vector<std::string> walked;
  for (const std::string& part : components) {
    walked.push_back(part);
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(current.Get(), part.c_str(), kFlags);
    if (fd < 0 && errno == ENOENT) {
      if (::mkdirat(current.Get(), part.c_str(), 0777) != 0 && errno != EEXIST) {
        ThrowFileError(DisplayPath(walked), errno);
      }
      fd = ::openat(current.Get(), part.c_str(), kFlags);
    }
    if (fd < 0) {
      if (errno == ELOOP || errno == ENOTDIR) {
        throw SafeOutputError(SafeOutputError::pathBlocked,
                              DisplayPath(walked) + " is not a folder", errno);
      }
      ThrowFileError(DisplayPath(walked), errno);
    }
    current = UniqueFd(fd);
  }
  return current;
}

// ---- CPendingFile ----------------------------------------------------------

CPendingFile::CPendingFile(int folderFd, std::string name, std::string displayPath)
    : m_folderFd(folderFd), m_name(std::move(name)), m_displayPath(std::move(displayPath)) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    m_tempName = TemporaryName();
    const int fd = ::openat(m_folderFd, m_tempName.c_str(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      m_fd = UniqueFd(fd);
      return;
    }
    if (errno != EEXIST) ThrowFileError(m_displayPath, errno);
  }
  ThrowFileError(m_displayPath, EEXIST);
}

CPendingFile::~CPendingFile() {
  if (m_committed) return;
  m_fd = UniqueFd();
  ::unlinkat(m_folderFd, m_tempName.c_str(), 0);
}

void CPendingFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(m_fd.Get(), data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(m_displayPath, errno);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

void CPendingFile::Finish(mode_t mode, std::time_t modificationTime) {
  ::fchmod(m_fd.Get(), mode);
  SetModificationTime(m_fd.Get(), nullptr, modificationTime);
  // close() may be the first to report a failed write (network file systems).
  if (::close(m_fd.Release()) != 0) ThrowFileError(m_displayPath, errno);
}

void CPendingFile::Commit(mode_t mode, std::time_t modificationTime) {
  Finish(mode, modificationTime);
  if (::renameat(m_folderFd, m_tempName.c_str(), m_folderFd, m_name.c_str()) != 0) {
    const int error = errno;
    if (error == EISDIR || error == ENOTEMPTY || error == EEXIST) {
      throw SafeOutputError(SafeOutputError::targetNotReplaced, m_displayPath, error);
    }
    ThrowFileError(m_displayPath, error);
  }
  m_committed = true;
}

bool CPendingFile::CommitIfAbsent(mode_t mode, std::time_t modificationTime) {
  Finish(mode, modificationTime);
  int result = ::renameat2(m_folderFd, m_tempName.c_str(), m_folderFd, m_name.c_str(),
                           RENAME_NOREPLACE);
  if (result != 0 && errno == EINVAL) {
    // File systems without the no-replace rename: look first.
    struct stat existing {};
    if (::fstatat(m_folderFd, m_name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) return false;
    result = ::renameat(m_folderFd, m_tempName.c_str(), m_folderFd, m_name.c_str());
  }
  if (result != 0) {
    if (errno == EEXIST) return false;
    ThrowFileError(m_displayPath, errno);
  }
  m_committed = true;
  return true;
}

// ---- Links and modes -------------------------------------------------------

void CreateSymbolicLink(int folderFd, const std::string& name, const std::string& displayPath,
                        const std::string& target, std::time_t modificationTime) {
  std::string tempName;
  for (int attempt = 0;; ++attempt) {
    tempName = TemporaryName();
    if (::symlinkat(target.c_str(), folderFd, tempName.c_str()) == 0) break;
    if (errno != EEXIST || attempt + 1 == kNameAttempts) ThrowFileError(displayPath, errno);
  }
  SetModificationTime(folderFd, tempName.c_str(), modificationTime);
  if (::renameat(folderFd, tempName.c_str(), folderFd, name.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(folderFd, tempName.c_str(), 0);
    if (error == EISDIR || error == ENOTEMPTY || error == EEXIST) {
      throw SafeOutputError(SafeOutputError::targetNotReplaced, displayPath, error);
    }
    ThrowFileError(displayPath, error);
  }
}

mode_t ExtractedFileMode(std::uint32_t unixMode, bool readOnly) {
  const mode_t permissions = unixMode & 0777;
  if (permissions != 0) return permissions;
  static const mode_t kUmask = ProcessUmask();
  mode_t mode = 0666 & ~kUmask;
  if (readOnly) mode &= ~static_cast<mode_t>(0222);
  return mode;
}
