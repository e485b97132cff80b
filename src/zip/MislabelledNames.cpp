/*
 * Walks the central directory, notes the flag bytes to change as file offsets with their new
 * values, then serves the file to libzip with those bytes swapped in as they are read. The map is
 * built first, and an empty one ends the attempt before a PatchedFile is made. The descriptor
 * opened at the start then passes to the PatchedFile, which libzip drives through Dispatch and
 * ends with the FREE command. The file itself is opened read-only and stays as it is on disk.
 */
#include "MislabelledNames.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "CentralDirectory.h"
#include "ZipRecords.h"
#include "util/ByteOrder.h"
#include "util/EntryNameDecoding.h"

namespace {

using namespace zip_records;

constexpr std::uint8_t kUtf8FlagInHighByte = 0x08;  // general purpose bit 11
// The directory size comes from the file and sets the size of a buffer, so it is capped at 1 GiB
// before anything is allocated.
constexpr std::uint64_t kLargestCentralDirectory = 1ull << 30;

// Fills the whole buffer or fails: pread may return less than asked, so it repeats from where it
// stopped, and reaching the end of the file early counts as failure.
bool ReadAt(int fd, std::uint64_t offset, std::vector<std::uint8_t>& buffer) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    const ssize_t got = ::pread(fd, buffer.data() + done, buffer.size() - done,
                                static_cast<off_t>(offset + done));
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Byte offset → the byte to show there instead of the file's.
using Patches = std::map<std::uint64_t, std::uint8_t>;

// The flag bytes to clear for every entry whose name or comment is flagged
// UTF-8 but is not.
Patches FindMislabelledEntries(int fd, std::uint64_t fileSize) {
  Patches patches;
  const auto directory = FindDirectoryEnd(
      fileSize, [fd](std::uint64_t offset, std::size_t size, std::vector<std::uint8_t>& bytes) {
        bytes.resize(size);
        return ReadAt(fd, offset, bytes);
      });
  // The start is compared with the file size before the subtraction, which would otherwise wrap
  // round for a directory said to begin past the end.
  if (!directory || directory->size > kLargestCentralDirectory || directory->start > fileSize ||
      directory->size > fileSize - directory->start) {
    return patches;
  }
  std::vector<std::uint8_t> central(directory->size);
  if (!ReadAt(fd, directory->start, central)) return patches;

  // Each record is 46 fixed bytes plus name, extra data and comment. A wrong signature or a record
  // running past the buffer ends the walk, and the patches found so far are kept.
  for (std::size_t at = 0; at + 46 <= central.size();) {
    const std::uint8_t* header = &central[at];
    if (LoadLittleEndian64(header, 4) != kCentralHeader) break;
    const std::size_t nameLength = LoadLittleEndian64(header + 28, 2);
    const std::size_t extraLength = LoadLittleEndian64(header + 30, 2);
    const std::size_t commentLength = LoadLittleEndian64(header + 32, 2);
    const std::size_t total = 46 + nameLength + extraLength + commentLength;
    if (at + total > central.size()) break;
    const std::string_view name(reinterpret_cast<const char*>(header + 46), nameLength);
    const std::string_view comment(
        reinterpret_cast<const char*>(header + 46 + nameLength + extraLength), commentLength);
    if ((header[9] & kUtf8FlagInHighByte) && (!IsValidUtf8(name) || !IsValidUtf8(comment))) {
      // The 16-bit flags lie at offset 8 of a central header, low byte first, so bit 11 is bit 3
      // of byte 9: 0x08 becomes 0x00 and 0x09 becomes 0x01, leaving the other flags alone.
      patches[directory->start + at + 9] = header[9] & ~kUtf8FlagInHighByte;
      const std::uint64_t local = CentralHeaderExtent(header, extraLength).localHeaderOffset;
      std::vector<std::uint8_t> localHeader(30);
      if (local + 30 <= fileSize && ReadAt(fd, local, localHeader) &&
          LoadLittleEndian64(&localHeader[0], 4) == kLocalHeader) {
        // A local header keeps its flags at offset 6, so the high byte is at 7. Both copies are
        // changed so that the two headers still agree.
        patches[local + 7] = localHeader[7] & ~kUtf8FlagInHighByte;
      }
    }
    at += total;
  }
  return patches;
}

// A read-only, seekable view of the file with the patches applied.
class PatchedFile {
 public:
  // Takes over the descriptor: the destructor closes it, so the caller must not.
  PatchedFile(int fd, std::uint64_t size, Patches patches)
      : m_fd(fd), m_size(size), m_patches(std::move(patches)) {
    zip_error_init(&m_error);
  }
  ~PatchedFile() {
    ::close(m_fd);
    zip_error_fini(&m_error);
  }
  PatchedFile(const PatchedFile&) = delete;
  PatchedFile& operator=(const PatchedFile&) = delete;

  static zip_int64_t Dispatch(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* self = static_cast<PatchedFile*>(state);
    switch (command) {
      case ZIP_SOURCE_OPEN: self->m_position = 0; return 0;
      case ZIP_SOURCE_READ: return self->Read(static_cast<std::uint8_t*>(data), length);
      case ZIP_SOURCE_CLOSE: return 0;
      case ZIP_SOURCE_STAT: return self->Stat(data, length);
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&self->m_error, data, length);
      case ZIP_SOURCE_FREE: delete self; return 0;
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t offset = zip_source_seek_compute_offset(
            self->m_position, self->m_size, data, length, &self->m_error);
        if (offset < 0) return -1;
        self->m_position = static_cast<std::uint64_t>(offset);
        return 0;
      }
      case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(self->m_position);
      // Only reading and seeking commands are announced, none for writing. The list must end with
      // -1.
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_SUPPORTS, -1);
      default:
        zip_error_set(&self->m_error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

 private:
  zip_int64_t Read(std::uint8_t* data, zip_uint64_t wanted) {
    // The inner min keeps the subtraction from going below zero. With a size of 100, a read of 50
    // at position 90 gives 10 bytes, and one at position 120 gives 0.
    const std::uint64_t count = std::min<std::uint64_t>(wanted, m_size - std::min(m_size, m_position));
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got = ::pread(m_fd, data + done, count - done, static_cast<off_t>(m_position + done));
      if (got < 0) {
        zip_error_set(&m_error, ZIP_ER_READ, errno);
        return -1;
      }
      if (got == 0) break;
      done += static_cast<std::size_t>(got);
    }
    // Patches are keyed by file offset, so the first one at or after the position is looked up and
    // shifted into the buffer: reading 512 bytes from 1000, a patch at 1009 lands in data[9].
    for (auto patch = m_patches.lower_bound(m_position);
         patch != m_patches.end() && patch->first < m_position + done; ++patch) {
      data[patch->first - m_position] = patch->second;
    }
    m_position += done;
    return static_cast<zip_int64_t>(done);
  }

  zip_int64_t Stat(void* data, zip_uint64_t length) {
    auto* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
    if (!stat) return -1;
    zip_stat_init(stat);
    stat->valid = ZIP_STAT_SIZE;
    stat->size = m_size;
    return sizeof(zip_stat_t);
  }

  const int m_fd;
  const std::uint64_t m_size;
  const Patches m_patches;
  zip_error_t m_error;
  std::uint64_t m_position = 0;
};

}  // namespace

// When the file cannot be opened or nothing needs a patch, null is returned with `error`
// untouched, so the caller's earlier code stands.
zip* OpenRelabellingMislabelledNames(const std::string& path, int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0) {
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  Patches patches = FindMislabelledEntries(fd, static_cast<std::uint64_t>(info.st_size));
  if (patches.empty()) {
    ::close(fd);
    return nullptr;
  }
  auto* file = new PatchedFile(fd, static_cast<std::uint64_t>(info.st_size), std::move(patches));
  zip_error_t failure;
  zip_error_init(&failure);
  zip_source_t* source = zip_source_function_create(&PatchedFile::Dispatch, file, &failure);
  if (!source) {
    // Without a source libzip will never send the FREE command, so the object is deleted here,
    // which also closes the descriptor.
    delete file;
    error = zip_error_code_zip(&failure);
    zip_error_fini(&failure);
    return nullptr;
  }
  zip* archive = zip_open_from_source(source, ZIP_RDONLY, &failure);
  if (!archive) {
    // A failed open leaves the source with the caller. Freeing it sends FREE to Dispatch, which
    // deletes the PatchedFile; after a successful open the archive owns the source.
    zip_source_free(source);
    error = zip_error_code_zip(&failure);
  }
  zip_error_fini(&failure);
  return archive;
}
