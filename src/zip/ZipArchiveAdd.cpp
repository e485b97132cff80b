// The creating half of CZipArchive: entries for files, folders and symbolic
// links. libzip reads every entry's data only while Close() writes the
// archive, through a source of ours that reads files in 65,536-byte blocks
// and tells the callback about each block, so that progress and cancel
// follow the data as it is compressed.
#include "ZipArchive.h"

#include <zip.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "PathHelpers.h"

namespace {

constexpr std::size_t kReadBlock = 65536;
constexpr std::uint16_t kExtendedTimestampId = 0x5455;
constexpr std::uint32_t kDosDirectoryAttribute = 0x10;

std::string SystemText(int error) { return std::strerror(error); }

std::string StripTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Data of one entry: a file read block by block, or the target of a
// symbolic link held in memory. Lives from zip_file_add until libzip frees it.
class EntrySource {
 public:
  EntrySource(CZipArchive& archive, std::string path, std::uint64_t size, time_t mtime,
              std::string linkTarget, bool isLink)
      : m_archive(archive),
        m_path(std::move(path)),
        m_size(size),
        m_mtime(mtime),
        m_linkTarget(std::move(linkTarget)),
        m_isLink(isLink) {
    zip_error_init(&m_error);
  }
  ~EntrySource() {
    CloseFile();
    zip_error_fini(&m_error);
  }

  static zip_int64_t Dispatch(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* self = static_cast<EntrySource*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN: return self->Open();
      case ZIP_SOURCE_READ: return self->Read(static_cast<char*>(data), length);
      case ZIP_SOURCE_CLOSE: self->CloseFile(); return 0;
      case ZIP_SOURCE_STAT: return self->Stat(data, length);
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&self->m_error, data, length);
      case ZIP_SOURCE_FREE: delete self; return 0;
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        zip_error_set(&self->m_error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

 private:
  // Tells the callback about `amount` bytes; false when it asks to abort.
  bool Report(std::uint64_t amount) {
    CZipActionCallback* callback = m_archive.Callback();
    if (!callback || callback->Callback(amount)) return true;
    zip_error_set(&m_error, ZIP_ER_CANCELLED, 0);
    return false;
  }

  zip_int64_t Fail(int zipError, int systemError, const std::string& text) {
    zip_error_set(&m_error, zipError, systemError);
    m_archive.SetSourceFailure(text);
    return -1;
  }

  zip_int64_t Open() {
    // An amount of 0 between two entries still lets the callback abort.
    if (!Report(0)) return -1;
    if (CZipActionCallback* callback = m_archive.Callback()) callback->EntryStarted(m_path);
    m_position = m_length = 0;
    m_atEnd = false;
    if (m_isLink) return 0;
    m_fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
      const int error = errno;
      return Fail(ZIP_ER_OPEN, error, "Cannot open " + m_path + ": " + SystemText(error));
    }
    ::posix_fadvise(m_fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    m_block.resize(kReadBlock);
    return 0;
  }

  // Refills the block from the file (a link's target comes whole); false on
  // a read error or an abort.
  bool FillBlock() {
    if (m_isLink) {
      m_block.assign(m_linkTarget.begin(), m_linkTarget.end());
      m_position = 0;
      m_length = m_block.size();
      m_atEnd = true;
      return Report(m_length);
    }
    std::size_t filled = 0;
    while (filled < kReadBlock) {
      const ssize_t got = ::read(m_fd, m_block.data() + filled, kReadBlock - filled);
      if (got < 0) {
        if (errno == EINTR) continue;
        const int error = errno;
        Fail(ZIP_ER_READ, error, "Cannot read " + m_path + ": " + SystemText(error));
        return false;
      }
      if (got == 0) {
        m_atEnd = true;
        break;
      }
      filled += static_cast<std::size_t>(got);
    }
    m_position = 0;
    m_length = filled;
    return filled == 0 || Report(filled);
  }

  zip_int64_t Read(char* data, zip_uint64_t wanted) {
    if (m_position == m_length) {
      if (m_atEnd) return 0;
      if (!FillBlock()) return -1;
      if (m_length == 0) return 0;
    }
    const std::size_t count = std::min<std::size_t>(m_length - m_position, wanted);
    std::memcpy(data, m_block.data() + m_position, count);
    m_position += count;
    return static_cast<zip_int64_t>(count);
  }

  zip_int64_t Stat(void* data, zip_uint64_t length) {
    auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
    if (!stat) return -1;
    zip_stat_init(stat);
    stat->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
    stat->size = m_size;
    stat->mtime = m_mtime;
    return sizeof(zip_stat_t);
  }

  void CloseFile() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    // Only the entry being written holds a block, however many are queued.
    std::vector<char>().swap(m_block);
  }

  CZipArchive& m_archive;
  const std::string m_path;
  const std::uint64_t m_size;
  const time_t m_mtime;
  const std::string m_linkTarget;
  const bool m_isLink;
  zip_error_t m_error;
  int m_fd = -1;
  std::vector<char> m_block;
  std::size_t m_position = 0;
  std::size_t m_length = 0;
  bool m_atEnd = false;
};

std::string ReadLinkTarget(const std::string& path) {
  std::string target(4096, '\0');
  while (true) {
    const ssize_t got = ::readlink(path.c_str(), target.data(), target.size());
    if (got < 0) {
      const int error = errno;
      throw CZipException(CZipException::fileError,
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
    throw CZipException(CZipException::fileError, "Cannot open " + path + ": " + SystemText(error));
  }
  AddEntry(StripTrailingSeparators(path), info, level);
}

void CZipArchive::AddNewFiles(const std::string& folder, int level) {
  std::deque<std::string> folders{StripTrailingSeparators(folder)};
  while (!folders.empty()) {
    const std::string current = folders.front();
    folders.pop_front();
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(current.c_str()), ::closedir);
    if (!listing) {
      const int error = errno;
      throw CZipException(CZipException::fileError,
                          "Cannot open folder " + current + ": " + SystemText(error));
    }
    const std::string prefix = current + SeparatorFor(current);
    while (const dirent* item = ::readdir(listing.get())) {
      const std::string name = item->d_name;
      if (name == "." || name == "..") continue;
      const std::string full = prefix + name;
      // Links inside the tree are stored as links, never followed.
      struct stat info {};
      if (::lstat(full.c_str(), &info) != 0) continue;  // gone since it was listed
      if (S_ISDIR(info.st_mode)) {
        folders.push_back(full);
      } else {
        AddEntry(full, info, level);
      }
    }
  }
}

void CZipArchive::AddEntry(const std::string& path, const struct stat& info, int level) {
  if (!m_archive) throw CZipException(CZipException::genericError, "The archive is not open.");
  const std::string name = EntryName(path);

  if (S_ISDIR(info.st_mode)) {
    const zip_int64_t index = zip_dir_add(m_archive, (name + "/").c_str(), ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      if (zip_error_code_zip(zip_get_error(m_archive)) == ZIP_ER_EXISTS) {
        zip_error_clear(m_archive);
        return;
      }
      ThrowLibraryError();
    }
    SetEntryAttributes(static_cast<std::uint64_t>(index), info);
    return;
  }

  const bool isLink = S_ISLNK(info.st_mode);
  if (!isLink && !S_ISREG(info.st_mode)) return;  // devices, pipes and sockets hold no file data
  std::string linkTarget = isLink ? ReadLinkTarget(path) : std::string();
  const std::uint64_t size = isLink ? linkTarget.size() : static_cast<std::uint64_t>(info.st_size);

  auto* state = new EntrySource(*this, path, size, info.st_mtime, std::move(linkTarget), isLink);
  zip_source_t* source = zip_source_function(m_archive, &EntrySource::Dispatch, state);
  if (!source) {
    delete state;
    ThrowLibraryError();
  }
  const zip_int64_t added = zip_file_add(m_archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (added < 0) {
    zip_source_free(source);
    // The same name twice (an item selected twice, or two items outside the
    // root with one name): the first entry stays.
    if (zip_error_code_zip(zip_get_error(m_archive)) == ZIP_ER_EXISTS) {
      zip_error_clear(m_archive);
      return;
    }
    ThrowLibraryError();
  }
  const auto index = static_cast<std::uint64_t>(added);

  // Short data gains nothing from deflate; links are stored as they are.
  const bool store = level == 0 || size < 5 || isLink;
  // libzip's own default is level 9; the job's default (-1) is zlib's 6.
  const zip_uint32_t deflateLevel = (level >= 1 && level <= 9) ? static_cast<zip_uint32_t>(level) : 6;
  if (zip_set_file_compression(m_archive, index, store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                               store ? 0 : deflateLevel) != 0) {
    ThrowLibraryError();
  }
  if (!m_password.empty() && size > 0 &&
      zip_file_set_encryption(m_archive, index, ZIP_EM_TRAD_PKWARE, m_password.c_str()) != 0) {
    ThrowLibraryError();
  }
  SetEntryAttributes(index, info);
}

void CZipArchive::SetEntryAttributes(std::uint64_t index, const struct stat& info) {
  if (zip_file_set_mtime(m_archive, index, info.st_mtime, 0) != 0) ThrowLibraryError();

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
