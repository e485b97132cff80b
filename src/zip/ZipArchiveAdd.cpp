// The creating half of CZipArchive: entries for files, folders and symbolic
// links. Files are read and compressed by an EntryPipeline from the moment
// they are added; libzip takes their data only while Close() writes the
// archive, through the sources of EntrySources.h.
#include "ZipArchive.h"

#include <zip.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "EntryPipeline.h"
#include "EntrySources.h"
#include "FolderHandle.h"
#include "util/PathHelpers.h"
#include "util/Utf8Text.h"

namespace {

// Data shorter than this gains nothing from deflate and is stored.
constexpr std::size_t kShortestDeflated = 5;
constexpr std::uint16_t kExtendedTimestampId = 0x5455;
constexpr std::uint32_t kDosDirectoryAttribute = 0x10;

std::string SystemText(int error) { return std::strerror(error); }

std::string StripTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Reads up to `limit` bytes of a file, to learn whether it holds data at
// all and whether it is shorter than `limit`: files in /proc and /sys are
// listed with size 0 and hold data, and a file may be written after it was
// listed. Throws, naming the file, when it cannot be opened or read.
std::size_t ProbeLength(const std::string& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    throw JobError(JobError::Code::kFileError, "Cannot open " + path + ": " + SystemText(error));
  }
  char bytes[8];
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t count = ::read(fd, bytes + got, limit - got);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      ::close(fd);
      throw JobError(JobError::Code::kFileError, "Cannot read " + path + ": " + SystemText(error));
    }
    if (count == 0) break;
    got += static_cast<std::size_t>(count);
  }
  ::close(fd);
  return got;
}

// The DOS date holds the years 1980 to 2107; libzip takes an earlier year as
// 1980 but lets a later one wrap round (2110 would read as 1982), so a later
// time is taken as the last one the DOS date can hold.
time_t DosRangeTime(time_t time) {
  std::tm local {};
  if (!::localtime_r(&time, &local) || local.tm_year + 1900 <= 2107) return time;
  std::tm last {};
  last.tm_year = 2107 - 1900;
  last.tm_mon = 11;
  last.tm_mday = 31;
  last.tm_hour = 23;
  last.tm_min = 59;
  last.tm_sec = 58;
  last.tm_isdst = -1;
  const time_t clamped = std::mktime(&last);
  return clamped == static_cast<time_t>(-1) ? time : clamped;
}

std::string ReadLinkTarget(const std::string& path) {
  std::string target(4096, '\0');
  while (true) {
    const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
    if (got < 0) {
      const int error = errno;
      throw JobError(JobError::Code::kFileError,
                     "Cannot read link " + path + ": " + SystemText(error));
    }
    if (static_cast<std::size_t>(got) < target.size()) {
      target.resize(static_cast<std::size_t>(got));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

}  // namespace

void CZipArchive::SetRootPath(const std::string& root) {
  m_root = root;
  while (!m_root.empty() && m_root.back() == '/') m_root.pop_back();
}

std::string CZipArchive::EntryName(const std::string& path) const {
  const std::string clean = StripTrailingSeparators(path);
  const std::string prefix = m_root + "/";
  if (clean.size() > prefix.size() &&
      ToLowerAscii(clean.substr(0, prefix.size())) == ToLowerAscii(prefix)) {
    return clean.substr(prefix.size());
  }
  return GetNamePart(clean);
}

void CZipArchive::AddNewFile(const std::string& path, int level) {
  // A selected item is taken for what it points to.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int error = errno;
    throw JobError(JobError::Code::kFileError, "Cannot open " + path + ": " + SystemText(error));
  }
  const std::string clean = StripTrailingSeparators(path);
  AddEntry(clean, EntryName(clean), info, level);
}

void CZipArchive::AddNewFiles(const std::string& folder, int level) {
  const std::string top = StripTrailingSeparators(folder);
  const auto named = m_folderNames.find(top);
  // Paths of folders still to list, with the entry names of their contents.
  std::deque<std::pair<std::string, std::string>> folders{
      {top, named != m_folderNames.end() ? named->second : EntryName(top)}};
  while (!folders.empty()) {
    const auto [current, currentName] = folders.front();
    folders.pop_front();
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(current.c_str()), ::closedir);
    if (!listing) {
      const int error = errno;
      if (error == ENOENT && current != top) {
        m_goneFiles.push_back(current);
        continue;
      }
      throw JobError(JobError::Code::kFileError,
                     "Cannot open folder " + current + ": " + SystemText(error));
    }
    const std::string prefix = current + SeparatorFor(current);
    const std::shared_ptr<const FolderHandle> handle = FolderHandle::Open(::dirfd(listing.get()));
    while (const dirent* item = ::readdir(listing.get())) {
      const std::string name = item->d_name;
      if (name == "." || name == "..") continue;
      const std::string full = prefix + name;
      // Links inside the tree are stored as links, never followed. By the
      // folder's descriptor: no walk of the whole path for every file.
      struct stat info {};
      if (::fstatat(::dirfd(listing.get()), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
        const int error = errno;
        // Only a file that is really gone since it was listed is passed
        // over (and named to the user); any other failure is the job's.
        if (error == ENOENT) {
          m_goneFiles.push_back(full);
          continue;
        }
        throw JobError(JobError::Code::kFileError, "Cannot open " + full + ": " + SystemText(error));
      }
      const std::string entryName = currentName.empty() ? name : currentName + "/" + name;
      if (S_ISDIR(info.st_mode)) {
        folders.emplace_back(full, entryName);
      } else {
        AddEntry(full, entryName, info, level, handle);
      }
    }
  }
}

void CZipArchive::AddEntry(const std::string& path, const std::string& wantedName,
                           const struct stat& info, int level, const std::shared_ptr<const FolderHandle>& folder) {
  if (!m_archive) throw JobError(JobError::Code::kFailed, "The archive is not open.");
  // The archive never holds itself, nor the earlier file it replaces.
  if (S_ISREG(info.st_mode) && IsOwnOutput(info)) return;
  if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
    return;  // devices, pipes and sockets hold no file data
  }
  const std::optional<std::string> claimed = m_names.Claim(wantedName, info.st_dev, info.st_ino, path);
  if (S_ISDIR(info.st_mode)) m_folderNames.emplace(path, claimed.value_or(wantedName));
  if (!claimed) return;  // this very item has its entry already
  const std::string& name = *claimed;
  // A name that is not UTF-8 is stored as its bytes, without the UTF-8 mark.
  const zip_flags_t nameEncoding = IsValidUtf8(name) ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS;

  if (S_ISDIR(info.st_mode)) {
    const zip_int64_t index = zip_dir_add(m_archive, (name + "/").c_str(), nameEncoding);
    if (index < 0) ThrowLibraryError();
    SetEntryAttributes(static_cast<std::uint64_t>(index), info);
    return;
  }

  const bool isLink = S_ISLNK(info.st_mode);

  // What is known of the data decides the method and the encryption. A file
  // listed as shorter than 5 bytes is probed; one found empty is stored as
  // empty and never read again, so that no data written later can reach the
  // archive unencrypted.
  std::string inMemory;
  std::uint64_t size = 0;
  bool inPipeline = false;
  if (isLink) {
    inMemory = ReadLinkTarget(path);
    size = inMemory.size();
  } else {
    size = static_cast<std::uint64_t>(info.st_size);
    if (size < kShortestDeflated) size = ProbeLength(path, kShortestDeflated);
    inPipeline = size > 0;
  }
  // Short data and links are stored as they are.
  const bool store = level == 0 || size < kShortestDeflated || isLink;
  // libzip's own default is level 9; the job's default (-1) is zlib's 6.
  const int deflateLevel = (level >= 1 && level <= 9) ? level : 6;

  std::shared_ptr<EntryPipeline::Entry> pending;
  zip_source_t* source = nullptr;
  if (inPipeline) {
    if (!m_pipeline) m_pipeline = std::make_shared<EntryPipeline>();
    pending = std::make_shared<EntryPipeline::Entry>(path, store ? 0 : deflateLevel, size, folder);
    source = NewPipelineSource(*this, m_pipeline, pending, info.st_mtime);
  } else {
    source = NewMemorySource(*this, path, std::move(inMemory), info.st_mtime);
  }
  if (!source) ThrowLibraryError();
  const zip_int64_t added = zip_file_add(m_archive, name.c_str(), source, nameEncoding);
  if (added < 0) {
    zip_source_free(source);
    ThrowLibraryError();
  }
  const auto index = static_cast<std::uint64_t>(added);
  if (pending) {
    m_pipeline->Add(pending);
    // Its reading starts now, long before libzip writes it (and names it again).
    if (m_callback) m_callback->EntryStarted(path);
  }

  if (zip_set_file_compression(m_archive, index, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                               store ? 0 : static_cast<zip_uint32_t>(deflateLevel)) != 0) {
    ThrowLibraryError();
  }
  SetEntryEncryption(index, size > 0, isLink);
  SetEntryAttributes(index, info);
}

void CZipArchive::SetEntryEncryption(std::uint64_t index, bool hasData, bool isLink) {
  // In a password job every entry that may hold data is encrypted, with one
  // exception: libarchive (bsdtar, file managers) reads a link's target apart
  // from file data and cannot decrypt an AES one, so under AES the target is
  // kept in the clear, as every entry's name is.
  const bool aes = m_encryptionMethod == encWinZipAes256;
  if (m_password.empty() || !hasData || (isLink && aes)) return;
  if (zip_file_set_encryption(m_archive, index, aes ? ZIP_EM_AES_256 : ZIP_EM_TRAD_PKWARE,
                              m_password.c_str()) != 0) {
    ThrowLibraryError();
  }
}

void CZipArchive::StopEntryData() {
  if (m_pipeline) m_pipeline->Stop();
  m_pipeline.reset();
}

void CZipArchive::SetEntryAttributes(std::uint64_t index, const struct stat& info) {
  if (zip_file_set_mtime(m_archive, index, DosRangeTime(info.st_mtime), 0) != 0) ThrowLibraryError();

  // The extended timestamp keeps the exact time in UTC beside the DOS time,
  // which has a two-second step and no time zone.
  if (info.st_mtime >= 0 && info.st_mtime <= INT32_MAX) {
    const auto seconds = static_cast<std::uint32_t>(info.st_mtime);
    const zip_uint8_t field[5] = {1, static_cast<zip_uint8_t>(seconds),
                                  static_cast<zip_uint8_t>(seconds >> 8),
                                  static_cast<zip_uint8_t>(seconds >> 16),
                                  static_cast<zip_uint8_t>(seconds >> 24)};
    if (zip_file_extra_field_set(m_archive, index, kExtendedTimestampId, ZIP_EXTRA_FIELD_NEW, field,
                                 sizeof field, ZIP_FL_LOCAL | ZIP_FL_CENTRAL) != 0) {
      ThrowLibraryError();
    }
  }

  const std::uint32_t dosAttributes = S_ISDIR(info.st_mode) ? kDosDirectoryAttribute : 0;
  const std::uint32_t attributes = (static_cast<std::uint32_t>(info.st_mode & 0xFFFF) << 16) | dosAttributes;
  if (zip_file_set_external_attributes(m_archive, index, 0, ZIP_OPSYS_UNIX, attributes) != 0) {
    ThrowLibraryError();
  }
}
