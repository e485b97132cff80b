#include "ZipArchive.h"

// TEMPORARY STUB: replaced by the extract job.
std::uint64_t CZipArchive::GetCount() const { return 0; }
CZipFileHeader CZipArchive::GetFileInfo(std::uint64_t) const { return {}; }
void CZipArchive::TestFile(std::uint64_t) {}
void CZipArchive::ExtractFile(std::uint64_t, const std::string&) {}
