/*
 * Opens an existing archive through libzip, or sets up an output file for a new one, and closes
 * either. Whether m_output is set decides which path Close takes: a creation is finished and
 * committed, or dropped after an exception, while an archive being read is just discarded.
 */
#include "ZipArchive.h"

#include <zip.h>

#include <cstring>

#include "ArchiveEntryWriter.h"
#include "ArchiveOutputFile.h"
#include "MislabelledNames.h"
#include "util/SecretMemory.h"

CZipArchive::CZipArchive() = default;

CZipArchive::~CZipArchive() {
  // This mode drops an unfinished creation, so only an explicit Close in another mode commits it.
  Close(afterException);
  WipeText(m_password);
}

void CZipArchive::Open(const std::string& path, OpenMode mode) {
  Close(afterException);
  m_path = path;
  m_mode = mode;
  m_names = CEntryNameTable();
  m_folderNames.clear();
  m_goneFiles.clear();
  if (mode == zipCreate) {
    m_output = std::make_unique<CArchiveOutputFile>(path);
    return;
  }
  int error = 0;
  m_archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  // Only an inconsistency error earns this second try. If it finds nothing to relabel, `error`
  // keeps its value and ends as kBadArchive below.
  if (!m_archive && error == ZIP_ER_INCONS) m_archive = OpenRelabellingMislabelledNames(path, error);
  if (m_archive) return;

  zip_error_t details;
  zip_error_init_with_code(&details, error);
  const int systemError = zip_error_code_system(&details);
  // The text is copied because zip_error_fini may free the library's string.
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

void CZipArchive::DiscardCreation() {
  // The writer goes first: its workers may still read into it.
  m_entryWriter.reset();
  m_output.reset();
}

void CZipArchive::Close(CloseMode mode) {
  if (m_output) {
    if (mode == afterException) {
      DiscardCreation();
      return;
    }
    try {
      // Finish must come before Commit, and a failure in either discards the creation before the
      // exception goes on to the caller.
      EntryWriter().Finish();
      m_entryWriter.reset();
      m_output->Commit();
    } catch (...) {
      DiscardCreation();
      throw;
    }
    m_output.reset();
    return;
  }
  // An archive opened for reading has nothing to write.
  if (m_archive) zip_discard(m_archive);
  m_archive = nullptr;
}

void CZipArchive::ThrowLibraryError() const {
  zip_error_t* error = zip_get_error(m_archive);
  throw JobError(JobError::Code::kFailed, zip_error_strerror(error));
}

bool CZipArchive::IsOwnOutput(const struct stat& info) const {
  return m_output && m_output->IsOwnFile(info.st_dev, info.st_ino);
}
