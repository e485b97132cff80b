#include "PendingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "TemporaryName.h"
#include "base/FileErrorText.h"
#include "base/JobError.h"
#include "base/TemporaryFileName.h"
#include "base/WriteAll.h"

namespace output {
namespace {

[[noreturn]] void ThrowFileError(const std::string& path, int systemError) {
  throw JobError(JobError::Code::kFileError, base::FileErrorText(path, systemError), systemError);
}

bool IsTargetNotReplaced(int error) { return error == EISDIR || error == ENOTEMPTY || error == EEXIST; }

}  // namespace

PendingFile::PendingFile(OutputTree::Target target) : m_target(std::move(target)) {
  const int folder = m_target.folder.Get();
  // What a killed run left in this folder goes first (once per folder).
  base::RemoveAbandonedTemporaryFiles(folder);
  // Readable too, so that an earlier file can be compared with it.
  const int fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) {
    m_fd = base::UniqueFd(fd);
    return;
  }
  // Kernels and file systems without unnamed files answer with one of these.
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
    ThrowFileError(m_target.displayPath, errno);
  }
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    m_temporaryName = TemporaryName();
    const int named = ::openat(folder, m_temporaryName.c_str(),
                               O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (named >= 0) {
      m_fd = base::UniqueFd(named);
      base::HoldTemporaryFile(named);
      return;
    }
    if (errno != EEXIST) ThrowFileError(m_target.displayPath, errno);
  }
  ThrowFileError(m_target.displayPath, EEXIST);
}

PendingFile::~PendingFile() { Discard(); }

void PendingFile::Discard() {
  if (m_finished) return;
  m_fd = base::UniqueFd();
  if (!m_temporaryName.empty()) {
    ::unlinkat(m_target.folder.Get(), m_temporaryName.c_str(), 0);
    m_temporaryName.clear();
  }
  m_finished = true;
}

FileIdentity PendingFile::Identity() const {
  struct stat info {};
  ::fstat(m_fd.Get(), &info);
  return {info.st_dev, info.st_ino};
}

void PendingFile::Write(const void* data, std::size_t size) {
  if (!base::WriteAll(m_fd.Get(), data, size)) ThrowFileError(m_target.displayPath, errno);
}

bool PendingFile::LinkAs(const std::string& name) const {
  const std::string self = "/proc/self/fd/" + std::to_string(m_fd.Get());
  if (::linkat(AT_FDCWD, self.c_str(), m_target.folder.Get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
    return true;
  }
  if (errno != ENOENT) return false;
  // Without /proc: the descriptor itself, which needs more privilege.
  return ::linkat(m_fd.Get(), "", m_target.folder.Get(), name.c_str(), AT_EMPTY_PATH) == 0;
}

void PendingFile::FlushData() {
  if (::fdatasync(m_fd.Get()) != 0 && errno != EINVAL) ThrowFileError(m_target.displayPath, errno);
}

bool PendingFile::Place(bool replace) {
  const int folder = m_target.folder.Get();
  const char* finalName = m_target.name.c_str();
  // An earlier file is replaced only by data already on the disk, so that a
  // crash cannot leave it lost and the new one empty; a new name costs no wait.
  if (!m_temporaryName.empty()) {
    struct stat earlier {};
    if (replace && ::fstatat(folder, finalName, &earlier, AT_SYMLINK_NOFOLLOW) == 0) FlushData();
    // close() may be the first to report a failed write (network file systems).
    if (::close(m_fd.Release()) != 0) ThrowFileError(m_target.displayPath, errno);
    int result = 0;
    if (replace) {
      result = ::renameat(folder, m_temporaryName.c_str(), folder, finalName);
    } else {
      result = ::renameat2(folder, m_temporaryName.c_str(), folder, finalName, RENAME_NOREPLACE);
      if (result != 0 && errno == EINVAL) {
        struct stat existing {};
        if (::fstatat(folder, finalName, &existing, AT_SYMLINK_NOFOLLOW) == 0) return false;
        result = ::renameat(folder, m_temporaryName.c_str(), folder, finalName);
      }
    }
    if (result != 0) {
      if (!replace && errno == EEXIST) return false;
      const int error = errno;
      if (IsTargetNotReplaced(error)) {
        throw JobError(JobError::Code::kTargetNotReplaced, m_target.displayPath, error);
      }
      ThrowFileError(m_target.displayPath, error);
    }
    m_temporaryName.clear();
    return true;
  }

  // A new name is linked directly; an earlier file is replaced through a
  // temporary name that holds the complete data only for the instant
  // between the link and the rename.
  if (LinkAs(m_target.name)) return true;
  if (errno != EEXIST) ThrowFileError(m_target.displayPath, errno);
  if (!replace) return false;
  FlushData();
  // Held, the temporary name tells a later run whether a kill left it.
  base::HoldTemporaryFile(m_fd.Get());
  std::string temporary;
  for (int attempt = 0;; ++attempt) {
    temporary = TemporaryName();
    if (LinkAs(temporary)) break;
    if (errno != EEXIST || attempt + 1 == kTemporaryNameAttempts) {
      ThrowFileError(m_target.displayPath, errno);
    }
  }
  if (::renameat(folder, temporary.c_str(), folder, finalName) != 0) {
    const int error = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    if (IsTargetNotReplaced(error)) {
      throw JobError(JobError::Code::kTargetNotReplaced, m_target.displayPath, error);
    }
    ThrowFileError(m_target.displayPath, error);
  }
  return true;
}

Placement PendingFile::Commit(mode_t mode, const timespec& mtime) {
  const Placement placement =
      SetAsideEarlierFile(m_target.folder.Get(), m_target.folderPath, m_target.name, m_fd.Get());
  if (placement == Placement::kIdenticalKept) {
    Discard();
    return placement;
  }
  ::fchmod(m_fd.Get(), mode);
  const timespec times[2] = {{0, UTIME_OMIT}, mtime};
  ::futimens(m_fd.Get(), times);
  Place(true);
  m_fd = base::UniqueFd();
  m_finished = true;
  return placement;
}

bool PendingFile::CommitIfAbsent(mode_t mode, const timespec& mtime) {
  ::fchmod(m_fd.Get(), mode);
  const timespec times[2] = {{0, UTIME_OMIT}, mtime};
  ::futimens(m_fd.Get(), times);
  const bool placed = Place(false);
  if (!placed) Discard();
  m_fd = base::UniqueFd();
  m_finished = true;
  return placed;
}

}  // namespace output
