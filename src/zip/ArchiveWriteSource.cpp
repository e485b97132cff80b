#include "ArchiveWriteSource.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "ArchiveOutputFile.h"
#include "ZipError.h"

namespace {

// libzip writes each entry's header, its data in blocks of a few KiB, and
// the header again once the sizes are known; gathered here, an archive of
// tiny files costs one write call per many entries instead of several
// calls (and seeks) per entry.
constexpr std::size_t kWriteBuffer = 256 * 1024;

class WriteSource {
 public:
  WriteSource(CArchiveOutputFile& file, std::string& commitFailure)
      : m_file(file), m_commitFailure(commitFailure) {
    zip_error_init(&m_error);
  }
  ~WriteSource() { zip_error_fini(&m_error); }

  static zip_int64_t Dispatch(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<WriteSource*>(state)->Handle(data, length, command);
  }

 private:
  zip_int64_t Fail(int zipError, int systemError) {
    zip_error_set(&m_error, zipError, systemError);
    return -1;
  }

  zip_int64_t Handle(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    const int fd = m_file.Fd();
    switch (command) {
      case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE;
      case ZIP_SOURCE_STAT:
        // A new archive: libzip then starts from no entries.
        return Fail(ZIP_ER_READ, ENOENT);
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&m_error, data, length);
      case ZIP_SOURCE_FREE:
        delete this;
        return 0;

      // Reading back what was written; libzip has no need of it for a new
      // archive, but a writable source must offer it.
      case ZIP_SOURCE_OPEN:
        m_readPosition = 0;
        return 0;
      case ZIP_SOURCE_READ: {
        if (const int error = Flush()) return Fail(ZIP_ER_WRITE, error);
        const ssize_t got = ::pread(fd, data, length, static_cast<off_t>(m_readPosition));
        if (got < 0) return Fail(ZIP_ER_READ, errno);
        m_readPosition += static_cast<zip_uint64_t>(got);
        return got;
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_SEEK: {
        const zip_int64_t position = zip_source_seek_compute_offset(m_readPosition, m_end, data, length, &m_error);
        if (position < 0) return -1;
        m_readPosition = static_cast<zip_uint64_t>(position);
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(m_readPosition);

      case ZIP_SOURCE_BEGIN_WRITE:
        if (::ftruncate(fd, 0) != 0) return Fail(ZIP_ER_WRITE, errno);
        m_buffered = 0;
        m_bufferStart = m_position = m_end = 0;
        return 0;
      case ZIP_SOURCE_WRITE:
        if (const int error = Write(static_cast<const char*>(data), length)) return Fail(ZIP_ER_WRITE, error);
        return static_cast<zip_int64_t>(length);
      case ZIP_SOURCE_SEEK_WRITE: {
        // The file is written at the position when the buffer goes out.
        const zip_int64_t position = zip_source_seek_compute_offset(m_position, m_end, data, length, &m_error);
        if (position < 0) return -1;
        m_position = static_cast<zip_uint64_t>(position);
        return 0;
      }
      case ZIP_SOURCE_TELL_WRITE:
        return static_cast<zip_int64_t>(m_position);
      case ZIP_SOURCE_COMMIT_WRITE:
        if (const int error = Flush()) return Fail(ZIP_ER_WRITE, error);
        try {
          m_file.Commit();
        } catch (const JobError& failure) {
          m_commitFailure = failure.what();
          return Fail(ZIP_ER_WRITE, 0);
        }
        return 0;
      case ZIP_SOURCE_ROLLBACK_WRITE:
        // Nothing was ever visible; the file goes when it is closed.
        m_buffered = 0;
        return 0;
      case ZIP_SOURCE_REMOVE:
        // libzip's way of writing an archive without entries; the caller
        // writes the empty archive itself.
        return 0;
      default:
        return Fail(ZIP_ER_OPNOTSUPP, 0);
    }
  }

  // Writes at the write position: into the buffer when the bytes join or
  // overlap what it holds, straight to the file when they are large.
  int Write(const char* data, std::size_t length) {
    const bool joins = m_position >= m_bufferStart && m_position <= m_bufferStart + m_buffered;
    if (!joins || m_position - m_bufferStart + length > kWriteBuffer) {
      if (const int error = Flush()) return error;
      m_bufferStart = m_position;
    }
    if (length >= kWriteBuffer) {
      if (const int error = WriteAt(data, length, m_position)) return error;
      m_bufferStart = m_position + length;
    } else {
      if (!m_buffer) m_buffer = std::make_unique_for_overwrite<char[]>(kWriteBuffer);
      const std::size_t at = m_position - m_bufferStart;
      std::memcpy(m_buffer.get() + at, data, length);
      m_buffered = std::max(m_buffered, at + length);
    }
    m_position += length;
    m_end = std::max(m_end, m_position);
    return 0;
  }

  int Flush() {
    if (m_buffered == 0) return 0;
    const int error = WriteAt(m_buffer.get(), m_buffered, m_bufferStart);
    m_bufferStart += m_buffered;
    m_buffered = 0;
    return error;
  }

  int WriteAt(const char* data, std::size_t length, zip_uint64_t offset) {
    if (::lseek(m_file.Fd(), static_cast<off_t>(offset), SEEK_SET) < 0) return errno;
    return m_file.WriteAll(data, length);
  }

  CArchiveOutputFile& m_file;
  std::string& m_commitFailure;
  zip_error_t m_error;
  zip_uint64_t m_readPosition = 0;
  std::unique_ptr<char[]> m_buffer;
  std::size_t m_buffered = 0;       // bytes in the buffer, not yet in the file
  zip_uint64_t m_bufferStart = 0;   // where they go in the file
  zip_uint64_t m_position = 0;      // the write position
  zip_uint64_t m_end = 0;           // the size of the archive written so far
};

}  // namespace

zip_source_t* MakeArchiveWriteSource(CArchiveOutputFile& file, std::string& commitFailure,
                                     zip_error_t* error) {
  auto* state = new WriteSource(file, commitFailure);
  zip_source_t* source = zip_source_function_create(&WriteSource::Dispatch, state, error);
  if (!source) delete state;
  return source;
}
