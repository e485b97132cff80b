/*
 * Turns entry names into path parts and creates folders, links and files below an open root,
 * resolving each step from a directory descriptor already held. SplitEntryName yields the
 * NameParts that the OutputTree methods take; those that create or finish something need at least
 * one part. OpenParent walks to the containing folder, and its descriptor can be handed to
 * PendingFile::Create, which owns it from then on. A file then goes through Write and Commit,
 * while Discard closes and removes whatever is left.
 */
#include "RarOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "PathHelpers.h"

namespace rar {
namespace {

std::string TempName() {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string name = ".pelorix-";
  // 36 is the number of characters in kDigits, so the two must change together.
  for (int i = 0; i < 12; ++i) name += kDigits[random() % 36];
  return name;
}

// Expects a single path part, because O_NOFOLLOW guards only the last component. A symbolic link
// or a plain file there fails to open.
int OpenFolderAt(int dirFd, const std::string& name) {
  return ::openat(dirFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

// Empty and "." parts are dropped: "a/.//b/" gives {a, b}, while "./" leaves no part and is
// refused. After a false return, *parts may hold the parts read so far.
bool SplitEntryName(const std::string& name, NameParts* parts) {
  parts->clear();
  // A NUL would cut the name short where the system sees it.
  if (name.empty() || name.front() == '/' || name.front() == '\\' ||
      name.find('\0') != std::string::npos) {
    return false;
  }
  std::string current;
  auto finish = [&]() {
    if (current == "..") return false;
    if (!current.empty() && current != ".") parts->push_back(current);
    current.clear();
    return true;
  };
  for (char c : name) {
    if (c == '/' || c == '\\') {
      if (!finish()) return false;
    } else {
      current += c;
    }
  }
  // The last part has no separator behind it, so it is finished here.
  if (!finish()) return false;
  return !parts->empty();
}

bool LinkStaysInside(const NameParts& parts, const std::string& target) {
  if (target.empty() || target.front() == '/' || target.find('\0') != std::string::npos) {
    return false;
  }
  // Folders between the root and the link. For {a, b, link} this is 2, so "../../x" goes 2, 1, 0,
  // 1 and passes, while "../../../x" fails at its third "..". parts must not be empty, or the
  // subtraction wraps.
  std::size_t depth = parts.size() - 1;
  std::size_t start = 0;
  while (start <= target.size()) {
    std::size_t slash = target.find('/', start);
    if (slash == std::string::npos) slash = target.size();
    const std::string part = target.substr(start, slash - start);
    if (part == "..") {
      // Tested at each step, so a target that climbs out and comes back in is refused too.
      if (depth == 0) return false;
      --depth;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
    start = slash + 1;
  }
  return true;
}

OutputTree::~OutputTree() {
  if (m_root >= 0) ::close(m_root);
}

bool OutputTree::Open(const std::string& destination) {
  const std::string folder = destination.empty() ? "." : destination;
  // The result is not looked at; the open below decides whether the folder is usable.
  if (!IsFolder(folder)) CreateFolderPath(folder);
  m_root = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (destination.empty()) {
    m_prefix.clear();
  } else {
    // DisplayPath appends parts directly, so the prefix ends in a slash: "out" and "out/" both
    // give "out/".
    m_prefix = destination.back() == '/' ? destination : destination + "/";
  }
  return m_root >= 0;
}

std::string OutputTree::DisplayPath(const NameParts& parts) const {
  std::string path = m_prefix;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) path += '/';
    path += parts[i];
  }
  return path;
}

// The caller owns the returned descriptor. For {a, b, c.txt} the walk opens a, then b, and returns
// b; the last part is neither opened nor created.
int OutputTree::OpenParent(const NameParts& parts) const {
  // The walk closes each folder it leaves, so it starts from a duplicate and m_root stays open.
  int dir = ::fcntl(m_root, F_DUPFD_CLOEXEC, 3);
  for (std::size_t i = 0; dir >= 0 && i + 1 < parts.size(); ++i) {
    int next = OpenFolderAt(dir, parts[i]);
    // Only a missing part is created. The result of mkdirat is ignored because the second open
    // decides, which also covers a folder that another process made in between.
    if (next < 0 && errno == ENOENT) {
      ::mkdirat(dir, parts[i].c_str(), 0777);
      next = OpenFolderAt(dir, parts[i]);
    }
    ::close(dir);
    dir = next;
  }
  return dir;
}

bool OutputTree::MakeFolder(const NameParts& parts) const {
  const int parent = OpenParent(parts);
  if (parent < 0) return false;
  if (::mkdirat(parent, parts.back().c_str(), 0777) != 0 && errno != EEXIST) {
    ::close(parent);
    return false;
  }
  // EEXIST also comes from a file or a link of that name; opening it as a folder tells them apart.
  const int folder = OpenFolderAt(parent, parts.back());
  ::close(parent);
  if (folder < 0) return false;
  ::close(folder);
  return true;
}

void OutputTree::FinishFolder(const NameParts& parts, int mode, const EntryTimes& times) const {
  const int parent = OpenParent(parts);
  if (parent < 0) return;
  const int folder = OpenFolderAt(parent, parts.back());
  ::close(parent);
  if (folder < 0) return;
  if (mode >= 0) ::fchmod(folder, static_cast<mode_t>(mode));
  // UTIME_OMIT leaves the access time alone. Creating entries in a folder changes its modification
  // time, so an earlier call would lose this stamp.
  const struct timespec stamps[2] = {{0, UTIME_OMIT}, times.mtime};
  ::futimens(folder, stamps);
  ::close(folder);
}

bool OutputTree::MakeLink(const NameParts& parts, const std::string& target,
                          const EntryTimes& times) const {
  const int parent = OpenParent(parts);
  if (parent < 0) return false;
  const std::string temp = TempName();
  // Made under a temporary name because symlinkat does not replace an existing entry, whereas the
  // rename below does.
  bool ok = ::symlinkat(target.c_str(), parent, temp.c_str()) == 0;
  if (ok) {
    const struct timespec stamps[2] = {{0, UTIME_OMIT}, times.mtime};
    ::utimensat(parent, temp.c_str(), stamps, AT_SYMLINK_NOFOLLOW);
    // Fails when a folder already has the final name; the temporary link is then removed.
    ok = ::renameat(parent, temp.c_str(), parent, parts.back().c_str()) == 0;
    if (!ok) ::unlinkat(parent, temp.c_str(), 0);
  }
  ::close(parent);
  return ok;
}

PendingFile::~PendingFile() { Discard(); }

// dirFd is owned even when this fails, and Discard closes it. Only a name collision is retried, up
// to 16 times; another error ends the loop at once.
bool PendingFile::Create(int dirFd, const std::string& finalName) {
  m_dir = dirFd;
  m_finalName = finalName;
  for (int attempt = 0; attempt < 16 && m_fd < 0; ++attempt) {
    m_tempName = TempName();
    m_fd = ::openat(m_dir, m_tempName.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0 && errno != EEXIST) break;
  }
  // An empty name tells Discard that there is no file to unlink.
  if (m_fd < 0) m_tempName.clear();
  return m_fd >= 0;
}

bool PendingFile::Write(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(m_fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied for callers that report it.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PendingFile::TargetExists() const {
  struct stat info {};
  return ::fstatat(m_dir, m_finalName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Can succeed once. On failure the temporary name is kept so that Discard can remove the file.
bool PendingFile::Commit(int mode, bool readOnly, const EntryTimes& times) {
  if (m_fd < 0) return false;
  struct stat info {};
  // A given mode wins over readOnly. Otherwise readOnly strips the write bits from the created
  // mode, so 0644 becomes 0444.
  if (mode >= 0) {
    ::fchmod(m_fd, static_cast<mode_t>(mode));
  } else if (readOnly && ::fstat(m_fd, &info) == 0) {
    ::fchmod(m_fd, info.st_mode & 0555);
  }
  // Set after the last write, since writing would move the modification time again.
  const struct timespec stamps[2] = {{0, UTIME_OMIT}, times.mtime};
  ::futimens(m_fd, stamps);
  // close can report a delayed write error, so a failure here prevents the rename. The descriptor
  // is not closed a second time either way.
  const bool closed = ::close(m_fd) == 0;
  m_fd = -1;
  if (!closed || ::renameat(m_dir, m_tempName.c_str(), m_dir, m_finalName.c_str()) != 0) {
    return false;
  }
  m_tempName.clear();
  return true;
}

void PendingFile::Discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  // Needs m_dir, so the folder is closed only afterwards. After a successful Commit the name is
  // empty and the finished file stays.
  if (m_dir >= 0 && !m_tempName.empty()) ::unlinkat(m_dir, m_tempName.c_str(), 0);
  m_tempName.clear();
  if (m_dir >= 0) ::close(m_dir);
  m_dir = -1;
}

}  // namespace rar
