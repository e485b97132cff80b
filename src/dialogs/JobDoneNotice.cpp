#include "JobDoneNotice.h"

#include <filesystem>

#include "base/HomeFolder.h"
#include "base/SizeText.h"
#include "base/Translation.h"

namespace dialogs {

namespace {

using base::FormatText;
using base::Tr;

constexpr std::chrono::milliseconds kNoticeAfter{2000};

std::string WholePath(const std::string& path) {
  std::error_code failed;
  const std::filesystem::path whole = std::filesystem::absolute(path.empty() ? "." : path, failed);
  if (failed) return path;
  std::string text = whole.lexically_normal().string();
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

// The count is written with its digits grouped ("1,204") in every language;
// `n` picks the translation's plural form.
std::string TrashedText(std::int64_t trashed) {
  if (trashed <= 0) return "";
  if (trashed == 1) return Tr("JobDone", "1 earlier file was moved to the Trash.");
  const int n = static_cast<int>(trashed);
  return FormatText(Tr("JobDone", "%1 earlier files were moved to the Trash.", nullptr, n),
                    {base::GroupedNumberText(static_cast<std::uint64_t>(trashed))});
}

JobDoneNotice Notice(std::string summary, std::int64_t trashed, JobDoneNotice::Show show, std::string path) {
  return {std::move(summary), TrashedText(trashed), show, std::move(path), Tr("JobDone", "Show the files")};
}

}  // namespace

std::string PathFromHome(const std::string& path) {
  const std::string home = base::HomeFolder();
  if (home.empty() || home == "/") return path;
  if (path == home) return "~";
  if (path.size() > home.size() && path.compare(0, home.size(), home) == 0 && path[home.size()] == '/') {
    return "~" + path.substr(home.size());
  }
  return path;
}

JobDoneNotice ExtractionNotice(std::int64_t files, const std::string& destination, std::int64_t trashed) {
  const std::string folder = WholePath(destination);
  const std::string shown = PathFromHome(folder);
  const auto count = static_cast<std::uint64_t>(files < 0 ? 0 : files);
  if (count == 1) {
    return Notice(FormatText(Tr("JobDone", "Extracted 1 file to %1"), {shown}), trashed, JobDoneNotice::Show::kFolder,
                  folder);
  }
  const int n = static_cast<int>(count);
  const std::string summary =
      FormatText(Tr("JobDone", "Extracted %1 files to %2", nullptr, n), {base::GroupedNumberText(count), shown});
  return Notice(summary, trashed, JobDoneNotice::Show::kFolder, folder);
}

JobDoneNotice ArchiveNotice(const std::string& archive, std::uint64_t bytes, std::int64_t trashed) {
  const std::string path = WholePath(archive);
  return Notice(FormatText(Tr("JobDone", "Created %1, %2"), {PathFromHome(path), base::ByteSizeText(bytes)}),
                trashed, JobDoneNotice::Show::kItem, path);
}

bool JobDeservesNotice(std::chrono::milliseconds ran, bool windowInFront) {
  return ran > kNoticeAfter || !windowInFront;
}

}  // namespace dialogs
