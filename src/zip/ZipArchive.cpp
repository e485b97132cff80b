#include "ZipArchive.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "MislabelledNames.h"

namespace {

// libzip writes nothing for an archive without entries (and removes the
// file that was there), so an empty archive is written here: the end of
// central directory record alone, through a temporary file.
void WriteEmptyArchive(const std::string& path) {
  static const unsigned char kEndOfCentralDirectory[22] = {'P', 'K', 5, 6};
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  bool ok = fd >= 0;
  int error = ok ? 0 : errno;
  if (ok) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ok = ::fchmod(fd, 0666 & ~mask) == 0 &&
         ::write(fd, kEndOfCentralDirectory, sizeof kEndOfCentralDirectory) ==
             static_cast<ssize_t>(sizeof kEndOfCentralDirectory);
    if (!ok) error = errno;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
      if (!error) error = errno;
      ::unlink(temporary.c_str());
    }
  }
  if (!ok) {
    throw CZipException(CZipException::fileError,
                        "Cannot create " + path + ": " + std::strerror(error));
  }
}

}  // namespace

std::string CZipException::DescriptionFor(int cause) {
  switch (cause) {
    case badZipFile: return "Damaged or not a zip file.";
    case badCrc: return "Crc is mismatched.";
    case aborted: return "Action aborted.";
    case abortedSafely: return "Action aborted safely.";
    case noMemory: return "Not enough memory.";
    case badPassword: return "An incorrect password set for the file being decrypted.";
    case notRemoved: return "Error while removing a file";
    case cdirNotFound:
      return "The central directory was not found in the archive (or you were trying to open not "
             "the last volume of a segmented archive).";
    case aesAuthFailed: return "Mismatched authentication code in WinZip AEC decrypted data.";
    default: return "Unknown error.";
  }
}

CZipArchive::CZipArchive() = default;

CZipArchive::~CZipArchive() { Close(afterException); }

void CZipArchive::Open(const std::string& path, OpenMode mode) {
  Close(afterException);
  m_path = path;
  m_mode = mode;
  m_sourceFailure.clear();
  int error = 0;
  const int flags = (mode == zipCreate) ? (ZIP_CREATE | ZIP_TRUNCATE) : ZIP_RDONLY;
  m_archive = zip_open(path.c_str(), flags, &error);
  if (!m_archive && mode == zipOpenReadOnly && error == ZIP_ER_INCONS) {
    m_archive = OpenRelabellingMislabelledNames(path, error);
  }
  if (m_archive) return;

  zip_error_t details;
  zip_error_init_with_code(&details, error);
  const int systemError = zip_error_code_system(&details);
  const std::string libraryText = zip_error_strerror(&details);
  zip_error_fini(&details);
  switch (error) {
    case ZIP_ER_NOZIP:
      throw CZipException(CZipException::cdirNotFound,
                          CZipException::DescriptionFor(CZipException::cdirNotFound));
    case ZIP_ER_INCONS:
      throw CZipException(CZipException::badZipFile,
                          CZipException::DescriptionFor(CZipException::badZipFile));
    case ZIP_ER_MEMORY:
      throw CZipException(CZipException::noMemory,
                          CZipException::DescriptionFor(CZipException::noMemory));
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_NOENT:
      throw CZipException(CZipException::fileError,
                          "Cannot open " + path + ": " +
                              (systemError ? std::strerror(systemError) : libraryText));
    default:
      throw CZipException(CZipException::genericError, libraryText + " (" + path + ")");
  }
}

void CZipArchive::SetPassword(const std::string& password) {
  m_password = password;
  if (m_archive) zip_set_default_password(m_archive, password.empty() ? nullptr : password.c_str());
}

void CZipArchive::Close(CloseMode mode) {
  if (!m_archive) return;
  zip* archive = m_archive;
  if (mode == afterException) {
    StopEntryData();
    m_archive = nullptr;
    zip_discard(archive);
    return;
  }
  if (m_mode == zipCreate && zip_get_num_entries(archive, 0) == 0) {
    m_archive = nullptr;
    zip_discard(archive);
    WriteEmptyArchive(m_path);
    return;
  }
  const int closed = zip_close(archive);
  StopEntryData();
  if (closed != 0) {
    // The archive stays open after a failed close; discard it so that no
    // temporary file is left behind, then report the library's error.
    zip_error_t copy;
    zip_error_init(&copy);
    zip_error_set(&copy, zip_error_code_zip(zip_get_error(archive)),
                  zip_error_code_system(zip_get_error(archive)));
    m_archive = nullptr;
    zip_discard(archive);
    const int code = zip_error_code_zip(&copy);
    const int systemError = zip_error_code_system(&copy);
    const std::string text = zip_error_strerror(&copy);
    zip_error_fini(&copy);
    if (m_callback && code == ZIP_ER_CANCELLED) {
      throw CZipException(CZipException::aborted,
                          CZipException::DescriptionFor(CZipException::aborted));
    }
    if (!m_sourceFailure.empty()) throw CZipException(CZipException::fileError, m_sourceFailure);
    if (code == ZIP_ER_TMPOPEN) {
      // The archive's folder is missing or not writable.
      throw CZipException(CZipException::fileError,
                          "Cannot create " + m_path + ": " +
                              (systemError ? std::strerror(systemError) : text));
    }
    throw CZipException(CZipException::genericError, text);
  }
  m_archive = nullptr;
}

void CZipArchive::ThrowLibraryError() const {
  zip_error_t* error = zip_get_error(m_archive);
  throw CZipException(CZipException::genericError, zip_error_strerror(error));
}
