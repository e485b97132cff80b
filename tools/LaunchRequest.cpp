#include "LaunchRequest.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "base/Translation.h"
#include "base/WriteAll.h"

namespace {

using base::Tr;

constexpr std::array kZipVerbs = {"?Zip?", "?Compress?", "?ZipTo?", "?ZipWithMPW?"};
constexpr std::array kOtherVerbs = {"?UnpackHere?", "?UnpackToFolder?", "?UnpackTo?",
                                    "?Decompress?", "?Test?"};

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A file loses its extension; a folder, or a name whose only dot leads it
// (".profile"), keeps its whole name.
std::string StemOf(const std::string& path) {
  const std::string name = NameOf(path);
  if (IsDirectory(path)) return name;
  const auto dot = name.rfind('.');
  return (dot == std::string::npos || dot == 0) ? name : name.substr(0, dot);
}

std::string ListFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/' && IsDirectory(runtime)) return runtime;
  return "/tmp";
}

void WriteListText(int fd, const std::string& text) {
  if (!base::WriteAll(fd, text.data(), text.size())) {
    throw LaunchError(base::FormatText(Tr("Launcher", "Cannot write the list file: %1"), {std::strerror(errno)}));
  }
}

}  // namespace

bool IsZipVerb(const std::string& verb) {
  for (const char* known : kZipVerbs) {
    if (verb == known) return true;
  }
  return false;
}

bool IsKnownVerb(const std::string& verb) {
  if (IsZipVerb(verb)) return true;
  for (const char* known : kOtherVerbs) {
    if (verb == known) return true;
  }
  return false;
}

std::string AbsoluteItemPath(const std::string& item) {
  if (item.empty()) throw LaunchError(Tr("Launcher", "An item with an empty name was selected."));
  std::error_code error;
  std::string path = std::filesystem::absolute(item, error).lexically_normal().string();
  if (error)
    throw LaunchError(
        base::FormatText(Tr("Launcher", "Cannot find the full path of \"%1\": %2"), {item, error.message()}));
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

void CheckListable(const std::string& path) {
  if (path.find_first_of("*\r\n") == std::string::npos) return;
  throw LaunchError(base::FormatText(Tr("Launcher",
                                        "Pelorix cannot take the item \"%1\": names holding \"*\" or a line break "
                                        "cannot be passed to it. Rename the item and try again."),
                                     {path}));
}

std::string ProposeArchivePath(const std::vector<std::string>& absoluteItems) {
  const std::string& first = absoluteItems.front();
  const std::string folder = FolderOf(first);
  std::string stem = absoluteItems.size() == 1 ? StemOf(first) : NameOf(folder);
  if (stem.empty()) stem = "archive";  // several items directly below "/"
  const std::string base = (folder == "/" ? "" : folder) + "/" + stem;
  std::string candidate = base + ".zip";
  for (int number = 2; Exists(candidate); ++number) {
    candidate = base + " (" + std::to_string(number) + ").zip";
  }
  return candidate;
}

std::string WriteListFile(const std::vector<std::string>& absoluteItems) {
  std::string line;
  for (const auto& item : absoluteItems) {
    if (!line.empty()) line += '*';
    line += item;
  }
  line += '\n';
  std::string path = ListFolder() + "/pelorix-list-XXXXXX";
  // mkostemp creates the file exclusively with mode 0600.
  const int fd = ::mkostemp(path.data(), O_CLOEXEC);
  if (fd < 0)
    throw LaunchError(base::FormatText(Tr("Launcher", "Cannot create a list file: %1"), {std::strerror(errno)}));
  try {
    WriteListText(fd, line);
  } catch (...) {
    ::close(fd);
    ::unlink(path.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(path.c_str());
    throw LaunchError(base::FormatText(Tr("Launcher", "Cannot write the list file: %1"), {std::strerror(errno)}));
  }
  return path;
}
