#include "ArchiveOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "ZipError.h"
#include "base/TemporaryFileName.h"
#include "base/Translation.h"
#include "base/Trash.h"
#include "base/UniqueFd.h"
#include "base/WriteAll.h"

namespace zipformat {

namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, applied by open()
// Written data are sent to the disk in steps of this much while the archive
// grows, so that the flush before it takes its name has little left to do.
constexpr off_t kWriteBackStep = 8 << 20;

bool UnnamedFilesUnsupported(int error) {
  // Old kernels answer EISDIR, file systems without support EOPNOTSUPP.
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

}  // namespace

ArchiveOutputFile::ArchiveOutputFile(const std::string& target) : m_target(target) {
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  m_name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (m_name.empty() || m_name == "." || m_name == "..") ThrowCreateError(EISDIR);

  m_folderFd = base::UniqueFd(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (m_folderFd.Get() < 0) ThrowCreateError(errno);
  char resolved[PATH_MAX];
  if (::realpath(folder.c_str(), resolved)) m_folderPath = resolved;

  mode_t keptMode = 0;
  struct stat existing {};
  if (::fstatat(m_folderFd.Get(), m_name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISDIR(existing.st_mode)) ThrowCreateError(EISDIR);
    m_hadTarget = true;
    m_targetDevice = existing.st_dev;
    m_targetInode = existing.st_ino;
    // A replaced archive keeps the permissions it had.
    if (S_ISREG(existing.st_mode)) keptMode = existing.st_mode & 07777;
  }

  // What a killed run left here goes now.
  base::RemoveAbandonedTemporaryFiles(m_folderFd.Get());
  m_fd = base::UniqueFd(::openat(m_folderFd.Get(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, kNewFileMode));
  if (m_fd.Get() < 0 && UnnamedFilesUnsupported(errno)) {
    for (int attempt = 0; attempt < 100 && m_fd.Get() < 0; ++attempt) {
      m_temporaryName = base::TemporaryFileName(m_name);
      m_fd = base::UniqueFd(::openat(m_folderFd.Get(), m_temporaryName.c_str(),
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode));
      if (m_fd.Get() < 0 && errno != EEXIST) break;
    }
    if (m_fd.Get() < 0) m_temporaryName.clear();
    if (m_fd.Get() >= 0) base::HoldTemporaryFile(m_fd.Get());
  }
  if (m_fd.Get() < 0) ThrowCreateError(errno);
  if (keptMode) ::fchmod(m_fd.Get(), keptMode);

  struct stat own {};
  if (::fstat(m_fd.Get(), &own) == 0) {
    m_device = own.st_dev;
    m_inode = own.st_ino;
  }
}

ArchiveOutputFile::~ArchiveOutputFile() {
  if (!m_committed && !m_temporaryName.empty()) ::unlinkat(m_folderFd.Get(), m_temporaryName.c_str(), 0);
}

bool ArchiveOutputFile::IsOwnFile(dev_t device, ino_t inode) const {
  if (device == m_device && inode == m_inode) return true;
  return m_hadTarget && device == m_targetDevice && inode == m_targetInode;
}

void ArchiveOutputFile::ThrowCreateError(int error) const {
  throw JobError(JobError::Code::kFileError,
                 base::FormatText(base::Tr("ZipWriter", "Cannot create %1: %2"), {m_target, std::strerror(error)}));
}

int ArchiveOutputFile::WriteAll(const void* data, std::size_t size) {
  if (!base::WriteAll(m_fd.Get(), data, size)) return errno;
  m_written += static_cast<off_t>(size);
  if (m_written - m_writtenBack >= kWriteBackStep) {
    // Starts the write-back and returns at once; the flush in Commit() waits for it.
    ::sync_file_range(m_fd.Get(), m_writtenBack, m_written - m_writtenBack, SYNC_FILE_RANGE_WRITE);
    m_writtenBack = m_written;
  }
  return 0;
}

void ArchiveOutputFile::Flush() {
  if (::fsync(m_fd.Get()) != 0) ThrowCreateError(errno);
}

void ArchiveOutputFile::FlushFolder() const {
  // The folder's new entry reaches the disk too; file systems that cannot
  // sync a folder keep it as they do.
  const base::UniqueFd folder(::openat(m_folderFd.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
}

int ArchiveOutputFile::LinkUnnamedFile(const std::string& name) {
  const std::string self = "/proc/self/fd/" + std::to_string(m_fd.Get());
  if (::linkat(AT_FDCWD, self.c_str(), m_folderFd.Get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  // Without /proc, linking by the descriptor itself needs more rights.
  if (errno == ENOENT && ::linkat(m_fd.Get(), "", m_folderFd.Get(), name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  return errno;
}

void ArchiveOutputFile::Commit() {
  if (m_committed) return;
  // The data are on the disk before any name leads to them.
  Flush();
  // The archive it replaces goes where the user can get it back.
  if (m_hadTarget) m_trashedEarlier = base::MoveToTrash(m_folderFd.Get(), m_folderPath, m_name);
  if (m_temporaryName.empty()) {
    // Where nothing is at the target the unnamed file takes its name at
    // once; otherwise it gets a temporary name only now, just before it
    // replaces the earlier file. Held, that name tells a later run that a
    // kill in between left it.
    int error = LinkUnnamedFile(m_name);
    if (error == 0) {
      m_committed = true;
      FlushFolder();
      return;
    }
    base::HoldTemporaryFile(m_fd.Get());
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
      m_temporaryName = base::TemporaryFileName(m_name);
      error = LinkUnnamedFile(m_temporaryName);
    }
    if (error != 0) {
      m_temporaryName.clear();
      ThrowCreateError(error);
    }
  }
  if (::renameat(m_folderFd.Get(), m_temporaryName.c_str(), m_folderFd.Get(), m_name.c_str()) != 0) {
    const int error = errno;
    ::unlinkat(m_folderFd.Get(), m_temporaryName.c_str(), 0);
    m_temporaryName.clear();
    ThrowCreateError(error);
  }
  m_committed = true;
  FlushFolder();
}

}  // namespace zipformat
