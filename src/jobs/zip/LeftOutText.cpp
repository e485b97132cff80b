#include "LeftOutText.h"

#include <sys/stat.h>

#include "base/Translation.h"

namespace jobs {

using base::FormatText;
using base::Tr;

std::string NotAFileText(const std::string& path, mode_t mode) {
  if (S_ISFIFO(mode)) return FormatText(Tr("ZipJob", "%1 is a pipe, not a file: left out"), {path});
  if (S_ISSOCK(mode)) return FormatText(Tr("ZipJob", "%1 is a socket, not a file: left out"), {path});
  if (S_ISCHR(mode) || S_ISBLK(mode)) return FormatText(Tr("ZipJob", "%1 is a device, not a file: left out"), {path});
  return std::string();
}

std::string NotTheListedFileText(const std::string& path) {
  return FormatText(Tr("ZipJob", "%1 is no longer what was listed: left out"), {path});
}

std::string OwnArchiveText(const std::string& path, const std::string& archive) {
  return FormatText(Tr("ZipJob", "%1 is another name of %2: left out"), {path, archive});
}

std::string ChangedWhileReadText(const std::string& path) {
  return FormatText(Tr("ZipJob", "%1 changed size while it was read: stored as read"), {path});
}

}  // namespace jobs
