#include "ZipArchive.h"

// TEMPORARY STUB: replaced by the zip job.
void CZipArchive::SetRootPath(const std::string& root) { m_root = root; }
void CZipArchive::AddNewFile(const std::string&, int) {}
void CZipArchive::AddNewFiles(const std::string&, int) {}
