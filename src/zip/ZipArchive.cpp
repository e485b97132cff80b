#include "ZipArchive.h"

#include <zip.h>

#include <cstring>

#include "MislabelledNames.h"
#include "ArchiveOutputFile.h"
#include "ArchiveWriteSource.h"
#include "util/SecretMemory.h"

namespace {

// What libzip would leave out: an archive without entries is the end of
// central directory record alone.
constexpr unsigned char kEmptyArchive[22] = {'P', 'K', 5, 6};

}  // namespace

CZipArchive::CZipArchive() = default;

CZipArchive::~CZipArchive() {
  Close(afterException);
  WipeText(m_password);
}

void CZipArchive::Open(const std::string& path, OpenMode mode) {
  Close(afterException);
  m_path = path;
  m_mode = mode;
  m_sourceFailure.clear();
  m_commitFailure.clear();
  m_names = CEntryNameTable();
  m_folderNames.clear();
  m_goneFiles.clear();
  int error = 0;
  if (mode == zipCreate) {
    m_output = std::make_unique<CArchiveOutputFile>(path);
    zip_error_t details;
    zip_error_init(&details);
    zip_source_t* source = MakeArchiveWriteSource(*m_output, m_commitFailure, &details);
    if (source) {
      m_archive = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &details);
      if (!m_archive) zip_source_free(source);
    }
    error = zip_error_code_zip(&details);
    zip_error_fini(&details);
    if (m_archive) return;
    m_output.reset();
  } else {
    m_archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!m_archive && error == ZIP_ER_INCONS) m_archive = OpenRelabellingMislabelledNames(path, error);
    if (m_archive) return;
  }

  zip_error_t details;
  zip_error_init_with_code(&details, error);
  const int systemError = zip_error_code_system(&details);
  const std::string libraryText = zip_error_strerror(&details);
  zip_error_fini(&details);
  switch (error) {
    case ZIP_ER_NOZIP:
      throw ZipError(JobError::Code::kNoCentralDirectory);
    case ZIP_ER_INCONS:
      throw ZipError(JobError::Code::kBadArchive);
    case ZIP_ER_MEMORY:
      throw ZipError(JobError::Code::kNoMemory);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_NOENT:
      throw JobError(JobError::Code::kFileError,
                     "Cannot open " + path + ": " +
                         (systemError ? std::strerror(systemError) : libraryText));
    default:
      throw JobError(JobError::Code::kFailed, libraryText + " (" + path + ")");
  }
}

void CZipArchive::SetPassword(const std::string& password) {
  m_password = password;
  if (m_archive) zip_set_default_password(m_archive, password.empty() ? nullptr : password.c_str());
}

void CZipArchive::Close(CloseMode mode) {
  if (!m_archive) return;
  zip* archive = m_archive;
  // The output file goes with the archive unless the archive was committed.
  const std::unique_ptr<CArchiveOutputFile> output = std::move(m_output);
  if (mode == afterException) {
    StopEntryData();
    m_archive = nullptr;
    zip_discard(archive);
    return;
  }
  if (m_mode == zipCreate && zip_get_num_entries(archive, 0) == 0) {
    m_archive = nullptr;
    zip_discard(archive);
    if (const int error = output->WriteAll(kEmptyArchive, sizeof kEmptyArchive)) {
      throw JobError(JobError::Code::kFileError,
                     "Cannot write " + m_path + ": " + std::strerror(error));
    }
    output->Commit();
    return;
  }
  const int closed = zip_close(archive);
  StopEntryData();
  if (closed != 0) {
    // The archive stays open after a failed close; discard it, then report
    // the library's error.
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
      throw ZipError(JobError::Code::kCancelled);
    }
    if (!m_sourceFailure.empty()) throw JobError(JobError::Code::kFileError, m_sourceFailure);
    if (!m_commitFailure.empty()) throw JobError(JobError::Code::kFileError, m_commitFailure);
    if (code == ZIP_ER_WRITE && systemError) {
      throw JobError(JobError::Code::kFileError,
                     "Cannot write " + m_path + ": " + std::strerror(systemError));
    }
    throw JobError(JobError::Code::kFailed, text);
  }
  m_archive = nullptr;
}

void CZipArchive::ThrowLibraryError() const {
  zip_error_t* error = zip_get_error(m_archive);
  throw JobError(JobError::Code::kFailed, zip_error_strerror(error));
}

bool CZipArchive::IsOwnOutput(const struct stat& info) const {
  return m_output && m_output->IsOwnFile(info.st_dev, info.st_ino);
}
