#include "PathHelpers.h"

#include <cctype>
#include <cerrno>
#include <sys/stat.h>

#include "AsciiText.h"

bool IsFolder(const std::string& path) {
  if (path.empty()) return false;
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string GetExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos) return "";
  return base::ToLowerAscii(path.substr(dot + 1));
}

std::string GetFolderPart(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  // An item directly below the root lies in "/", not in "".
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string GetNamePart(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  return path.substr(slash + 1);
}

std::string SeparatorFor(const std::string& text) {
  return (!text.empty() && text.back() == '/') ? "" : "/";
}

std::string RemoveExtension(const std::string& path) {
  const auto dot = path.rfind('.');
  if (dot == std::string::npos) return "";
  return base::TrimBlanks(path.substr(0, dot));
}

bool IsRarVolumePart(const std::string& name) {
  // ".partN.rar" with one to four digits, case ignored.
  const std::string lower = base::ToLowerAscii(name);
  if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".rar") != 0) return false;
  std::size_t end = lower.size() - 4;
  std::size_t digits = 0;
  while (end > 0 && std::isdigit(static_cast<unsigned char>(lower[end - 1]))) {
    --end;
    ++digits;
  }
  if (digits < 1 || digits > 4) return false;
  return end >= 5 && lower.compare(end - 5, 5, ".part") == 0;
}

std::string GetArchiveFolderName(const std::string& archivePath) {
  // Only the file's own name loses its extension (and a volume its part
  // number): a dot in a folder's name stays, and a leading dot starts a name.
  const std::size_t nameStart = archivePath.rfind('/') + 1;  // 0 without a folder
  std::string name = archivePath.substr(nameStart);
  const bool volume = GetExtension(name) == "rar" && IsRarVolumePart(name);
  for (int cut = volume ? 2 : 1; cut > 0; --cut) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) break;
    name.erase(dot);
  }
  name = base::TrimBlanks(name);
  // A name with nothing left, or with no extension to cut, would be the
  // archive's own path: the folder goes beside it instead.
  if (name.empty() || name == base::TrimBlanks(archivePath.substr(nameStart))) {
    return archivePath + " (extracted)";
  }
  return base::TrimBlanks(archivePath.substr(0, nameStart) + name);
}

bool CreateFolderPath(const std::string& folder) {
  if (folder.empty()) return false;
  const std::string path = folder + SeparatorFor(folder);
  // Create every folder from the root down, leaving those that exist.
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (part.empty() || IsFolder(part)) continue;
    if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return IsFolder(folder);
}
