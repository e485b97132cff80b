#include "ZipArchive.h"

#include <cstring>

#include "ArchiveEntryWriter.h"
#include "format/zip/ArchiveOutputFile.h"
#include "base/SecretMemory.h"

CZipArchive::CZipArchive() = default;

CZipArchive::~CZipArchive() {
  Close(afterException);
  base::WipeText(m_password);
}

void CZipArchive::Open(const std::string& path, OpenMode mode) {
  Close(afterException);
  m_path = path;
  m_names = jobs::EntryNameTable();
  m_folderNames.clear();
  m_goneFiles.clear();
  m_notes.clear();
  if (mode == zipCreate) {
    m_output = std::make_unique<zipformat::ArchiveOutputFile>(path);
    return;
  }
  m_readSink = std::make_unique<jobs::CallbackSink>(m_callback);
  m_reader = std::make_unique<zipformat::ZipReader>(path, m_nameCodePage, *m_readSink);
}

void CZipArchive::SetPassword(const std::string& password) {
  m_aesKeys.reset();
  m_password = password;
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
      EntryWriter().Finish();
      m_entryWriter.reset();
      m_output->Commit();
    } catch (...) {
      DiscardCreation();
      throw;
    }
    m_trashedEarlierFile = m_output->TrashedEarlierFile();
    m_output.reset();
    return;
  }
  // An archive opened for reading has nothing to write.
  m_aesKeys.reset();
  m_reader.reset();
  m_readSink.reset();
}

bool CZipArchive::IsOwnOutput(const struct stat& info) const {
  return m_output && m_output->IsOwnFile(info.st_dev, info.st_ino);
}
