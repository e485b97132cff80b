// The creating half of CZipArchive: entries for files, folders and symbolic
// links. Each entry goes to the ArchiveEntryWriter, which has its file read
// and compressed from the moment it is added and writes it in its turn.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "ArchiveEntryWriter.h"
#include "FolderHandle.h"
#include "LeftOutText.h"
#include "ZipArchive.h"
#include "base/AsciiText.h"
#include "base/PathHelpers.h"
#include "base/Translation.h"
#include "base/UniqueFd.h"
#include "format/zip/ArchiveOutputFile.h"

namespace {

// Data shorter than this gains nothing from deflate and is stored.
constexpr std::size_t kShortestDeflated = 5;
constexpr std::uint32_t kDosDirectoryAttribute = 0x10;
constexpr std::uint16_t kMethodDeflate = 8;
// General purpose bits 1-2 of a deflated entry.
constexpr std::uint16_t kMaximumBits = 1 << 1;
constexpr std::uint16_t kSuperFastBits = 2 << 1;

// The error of a file the job cannot open or read: `pattern` names the path
// (%1) and the system's reason (%2).
[[noreturn]] void ThrowFileError(const std::string& pattern, const std::string& path, int error) {
  throw JobError(JobError::Code::kFileError, base::FormatText(pattern, {path, std::strerror(error)}));
}

std::string StripTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Reads up to `limit` bytes of the file `name` in `folder`, to learn whether
// it holds data at all and whether it is shorter than `limit`: files in /proc
// and /sys are listed with size 0 and hold data, and a file may be written
// after it was listed. Null when it is no longer the file that was listed.
// Throws, naming the file, when it cannot be opened or read.
std::optional<std::size_t> ProbeLength(int folder, const char* name, const std::string& path,
                                       const struct stat& listed, bool selected, std::size_t limit) {
  const base::UniqueFd fd(::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (selected ? 0 : O_NOFOLLOW)));
  if (fd.Get() < 0) {
    const int error = errno;
    if (error == ELOOP && !selected) return std::nullopt;
    ThrowFileError(base::Tr("ZipJob", "Cannot open %1: %2"), path, error);
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != listed.st_dev ||
      info.st_ino != listed.st_ino) {
    return std::nullopt;
  }
  char bytes[8];
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t count = ::read(fd.Get(), bytes + got, limit - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      ThrowFileError(base::Tr("ZipJob", "Cannot read %1: %2"), path, error);
    }
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  return got;
}

std::string ReadLinkTarget(int folder, const char* name, const std::string& path) {
  std::string target(4096, '\0');
  while (true) {
    const ssize_t got = ::readlinkat(folder, name, target.data(), target.size());
    if (got < 0) {
      const int error = errno;
      ThrowFileError(base::Tr("ZipJob", "Cannot read link %1: %2"), path, error);
    }
    if (static_cast<std::size_t>(got) < target.size()) {
      target.resize(static_cast<std::size_t>(got));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

// A folder of a selected folder's tree still to be listed.
struct PendingFolder {
  std::string path;
  std::string entryName;  // the entry name of its contents' prefix
  std::shared_ptr<const jobs::FolderHandle> parent;  // null: opened by its path
  dev_t device = 0;       // as it was listed in its parent
  ino_t inode = 0;
};

// The last component of a path.
const char* LastName(const std::string& path) { return path.c_str() + path.rfind('/') + 1; }

}  // namespace

void CZipArchive::SetRootPath(const std::string& root) {
  m_root = root;
  while (!m_root.empty() && m_root.back() == '/') m_root.pop_back();
}

std::string CZipArchive::EntryName(const std::string& path) const {
  const std::string clean = StripTrailingSeparators(path);
  const std::string prefix = m_root + "/";
  if (clean.size() > prefix.size() &&
      base::ToLowerAscii(clean.substr(0, prefix.size())) == base::ToLowerAscii(prefix)) {
    return clean.substr(prefix.size());
  }
  return GetNamePart(clean);
}

void CZipArchive::PlanSelection(const std::vector<std::string>& items) {
  std::vector<std::string> names;
  names.reserve(items.size());
  for (const std::string& item : items) names.push_back(EntryName(StripTrailingSeparators(item)));
  m_names.Plan(names);
}

void CZipArchive::AddNewFile(const std::string& path, int level) {
  // A selected item is taken for what it points to.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int error = errno;
    ThrowFileError(base::Tr("ZipJob", "Cannot open %1: %2"), path, error);
  }
  const std::string clean = StripTrailingSeparators(path);
  AddEntry(clean, EntryName(clean), info, level, true, AT_FDCWD, nullptr);
}

void CZipArchive::AddNewFiles(const std::string& folder, int level) {
  const std::string top = StripTrailingSeparators(folder);
  const auto named = m_folderNames.find(top);
  std::deque<PendingFolder> folders;
  folders.push_back({top, named != m_folderNames.end() ? named->second : EntryName(top), nullptr, 0, 0});
  while (!folders.empty()) {
    const PendingFolder current = std::move(folders.front());
    folders.pop_front();
    const bool isTop = current.path == top;
    // Below the selected folder each one is opened in its parent, by its
    // name, without following a link, and must be the folder listed there.
    const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (isTop ? 0 : O_NOFOLLOW);
    base::UniqueFd fd(current.parent ? ::openat(current.parent->Fd(), LastName(current.path), flags)
                                     : ::open(current.path.c_str(), flags));
    if (fd.Get() < 0) {
      const int error = errno;
      if (error == ENOENT && !isTop) {
        m_goneFiles.push_back(current.path);
        continue;
      }
      if ((error == ELOOP || error == ENOTDIR) && !isTop) {
        m_notes.push_back(jobs::NotTheListedFileText(current.path));
        continue;
      }
      ThrowFileError(base::Tr("ZipJob", "Cannot open folder %1: %2"), current.path, error);
    }
    struct stat opened {};
    if (!isTop && (::fstat(fd.Get(), &opened) != 0 || opened.st_dev != current.device ||
                   opened.st_ino != current.inode)) {
      m_notes.push_back(jobs::NotTheListedFileText(current.path));
      continue;
    }
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::fdopendir(fd.Get()), ::closedir);
    if (!listing) {
      const int error = errno;
      ThrowFileError(base::Tr("ZipJob", "Cannot open folder %1: %2"), current.path, error);
    }
    fd.Release();
    const int folderFd = ::dirfd(listing.get());
    const std::string prefix = current.path + SeparatorFor(current.path);
    // Deep in a tree only the held folder reaches the items by their names.
    const bool deep = prefix.size() + NAME_MAX >= PATH_MAX;
    const std::shared_ptr<const jobs::FolderHandle> handle = jobs::FolderHandle::Open(folderFd, deep);
    while (const dirent* item = ::readdir(listing.get())) {
      const std::string name = item->d_name;
      if (name == "." || name == "..") continue;
      const std::string full = prefix + name;
      // Links inside the tree are stored as links, never followed. By the
      // folder's descriptor: no walk of the whole path for every file.
      struct stat info {};
      if (::fstatat(folderFd, item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        // Only a file that is really gone since it was listed is passed
        // over (and named to the user); any other failure is the job's.
        if (error == ENOENT) {
          m_goneFiles.push_back(full);
          continue;
        }
        ThrowFileError(base::Tr("ZipJob", "Cannot open %1: %2"), full, error);
      }
      const std::string entryName = current.entryName.empty() ? name : current.entryName + "/" + name;
      if (S_ISDIR(info.st_mode)) {
        folders.push_back({full, entryName, handle, info.st_dev, info.st_ino});
      } else {
        AddEntry(full, entryName, info, level, false, folderFd, handle);
      }
    }
  }
}

void CZipArchive::AddEntry(const std::string& path, const std::string& wantedName, const struct stat& info,
                           int level, bool selected, int folderFd,
                           const std::shared_ptr<const jobs::FolderHandle>& folder) {
  if (!m_output) throw JobError(JobError::Code::kFailed, "The archive is not open.");
  // The archive never holds itself, nor the earlier file it replaces; that
  // file met under another name is named to the user.
  if (S_ISREG(info.st_mode) && IsOwnOutput(info)) {
    if (path != StripTrailingSeparators(m_path)) m_notes.push_back(jobs::OwnArchiveText(path, m_path));
    return;
  }
  if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    // Devices, pipes and sockets hold no file data.
    m_notes.push_back(jobs::NotAFileText(path, info.st_mode));
    return;
  }
  // By its name in the folder, or a selected item by its path.
  const char* name = selected ? path.c_str() : LastName(path);
  const bool isLink = S_ISLNK(info.st_mode);
  // What is known of the data decides the method and the encryption. A file
  // listed as shorter than 5 bytes is probed; one found empty is stored as
  // empty and never read again, so that no data written later can reach the
  // archive unencrypted.
  std::uint64_t size = 0;
  std::string linkTarget;
  if (isLink) {
    linkTarget = ReadLinkTarget(folderFd, name, path);
    size = linkTarget.size();
  } else if (S_ISREG(info.st_mode)) {
    size = static_cast<std::uint64_t>(info.st_size);
    if (size < kShortestDeflated) {
      const std::optional<std::size_t> probed = ProbeLength(folderFd, name, path, info, selected, kShortestDeflated);
      if (!probed) {
        m_notes.push_back(jobs::NotTheListedFileText(path));
        return;
      }
      size = *probed;
    }
  }

  const std::optional<std::string> claimed = m_names.Claim(wantedName, info.st_dev, info.st_ino, path, selected);
  if (S_ISDIR(info.st_mode)) m_folderNames.emplace(path, claimed.value_or(wantedName));
  if (!claimed) return;  // this very item has its entry already

  jobs::ArchiveEntryWriter::Entry entry;
  zipformat::ZipEntryHeader& header = entry.header;
  header.name = *claimed;
  header.sourcePath = path;
  header.mtime = info.st_mtime;
  const std::uint32_t dosAttributes = S_ISDIR(info.st_mode) ? kDosDirectoryAttribute : 0;
  header.externalAttributes = (static_cast<std::uint32_t>(info.st_mode & 0xFFFF) << 16) | dosAttributes;

  if (S_ISDIR(info.st_mode)) {
    header.name += '/';
    entry.isFolder = true;
    EntryWriter().Add(std::move(entry));
    return;
  }

  // Short data and links are stored as they are.
  const bool store = level == 0 || size < kShortestDeflated || isLink;
  // The job's default level (-1) is zlib's 6.
  const int deflateLevel = (level >= 1 && level <= 9) ? level : 6;
  header.plannedSize = size;
  if (!store) {
    header.method = kMethodDeflate;
    // The kind of level it used, as deflate writers tell it.
    header.levelBits = deflateLevel < 3 ? kSuperFastBits : deflateLevel > 7 ? kMaximumBits : 0;
  }
  header.encryption = EntryEncryption(size > 0, isLink);
  entry.bytes = std::move(linkTarget);
  if (!isLink) entry.listedSize = static_cast<std::uint64_t>(info.st_size);
  if (!isLink && size > 0) {
    entry.source = std::make_shared<jobs::EntryPipeline::Entry>(
        path, store ? 0 : deflateLevel, size, jobs::EntryPipeline::Listed{info.st_dev, info.st_ino, selected}, folder);
  }
  EntryWriter().Add(std::move(entry));
}

zipformat::ZipEntryHeader::Encryption CZipArchive::EntryEncryption(bool hasData, bool isLink) const {
  // In a password job every entry that may hold data is encrypted, with one
  // exception: libarchive (bsdtar, file managers) reads a link's target apart
  // from file data and cannot decrypt an AES one, so under AES the target is
  // kept in the clear, as every entry's name is.
  using Encryption = zipformat::ZipEntryHeader::Encryption;
  const bool aes = m_encryptionMethod == encWinZipAes256;
  if (m_password.empty() || !hasData || (isLink && aes)) return Encryption::none;
  return aes ? Encryption::aes256 : Encryption::traditional;
}

jobs::ArchiveEntryWriter& CZipArchive::EntryWriter() {
  if (!m_entryWriter) {
    m_entryWriter = std::make_unique<jobs::ArchiveEntryWriter>(*m_output, m_password, m_callback, m_notes);
  }
  return *m_entryWriter;
}
