#include "ArchiveWriteSource.h"

#include <unistd.h>

#include <cerrno>

#include "ArchiveOutputFile.h"
#include "ZipException.h"

namespace {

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
        const ssize_t got = ::pread(fd, data, length, static_cast<off_t>(m_readPosition));
        if (got < 0) return Fail(ZIP_ER_READ, errno);
        m_readPosition += static_cast<zip_uint64_t>(got);
        return got;
      }
      case ZIP_SOURCE_CLOSE:
        return 0;
      case ZIP_SOURCE_SEEK: {
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (size < 0) return Fail(ZIP_ER_SEEK, errno);
        const zip_int64_t position = zip_source_seek_compute_offset(
            m_readPosition, static_cast<zip_uint64_t>(size), data, length, &m_error);
        if (position < 0) return -1;
        m_readPosition = static_cast<zip_uint64_t>(position);
        return 0;
      }
      case ZIP_SOURCE_TELL:
        return static_cast<zip_int64_t>(m_readPosition);

      case ZIP_SOURCE_BEGIN_WRITE:
        if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) return Fail(ZIP_ER_WRITE, errno);
        return 0;
      case ZIP_SOURCE_WRITE:
        if (const int error = m_file.WriteAll(data, length)) return Fail(ZIP_ER_WRITE, error);
        return static_cast<zip_int64_t>(length);
      case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &m_error);
        if (!args) return -1;
        if (::lseek(fd, static_cast<off_t>(args->offset), args->whence) < 0) return Fail(ZIP_ER_SEEK, errno);
        return 0;
      }
      case ZIP_SOURCE_TELL_WRITE: {
        const off_t position = ::lseek(fd, 0, SEEK_CUR);
        if (position < 0) return Fail(ZIP_ER_TELL, errno);
        return position;
      }
      case ZIP_SOURCE_COMMIT_WRITE:
        try {
          m_file.Commit();
        } catch (const CZipException& failure) {
          m_commitFailure = failure.m_description;
          return Fail(ZIP_ER_WRITE, 0);
        }
        return 0;
      case ZIP_SOURCE_ROLLBACK_WRITE:
        // Nothing was ever visible; the file goes when it is closed.
        return 0;
      case ZIP_SOURCE_REMOVE:
        // libzip's way of writing an archive without entries; the caller
        // writes the empty archive itself.
        return 0;
      default:
        return Fail(ZIP_ER_OPNOTSUPP, 0);
    }
  }

  CArchiveOutputFile& m_file;
  std::string& m_commitFailure;
  zip_error_t m_error;
  zip_uint64_t m_readPosition = 0;
};

}  // namespace

zip_source_t* MakeArchiveWriteSource(CArchiveOutputFile& file, std::string& commitFailure,
                                     zip_error_t* error) {
  auto* state = new WriteSource(file, commitFailure);
  zip_source_t* source = zip_source_function_create(&WriteSource::Dispatch, state, error);
  if (!source) delete state;
  return source;
}
