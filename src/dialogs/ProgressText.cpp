/*
 * Builds the lines of text shown beside the progress bar from plain values passed in, keeping no
 * state between calls. The action and path texts depend on the job's kind, while amount, speed and
 * time left are worked out from bytes done, total bytes and elapsed time. An empty string means
 * there is nothing meaningful to show yet.
 */
#include "ProgressText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "base/PathHelpers.h"
#include "base/SizeText.h"
#include "base/Translation.h"

namespace dialogs {

namespace {

using base::FormatText;
using base::Tr;

constexpr std::chrono::milliseconds kSettleTime{2000};

}  // namespace

std::string JobActionText(bool zipping, bool testOnly, const std::string& archivePath) {
  const std::string name = GetNamePart(archivePath);
  if (zipping) return FormatText(Tr("ProgressText", "Zipping to %1"), {name});
  return FormatText(testOnly ? Tr("ProgressText", "Testing %1") : Tr("ProgressText", "Extracting %1"), {name});
}

std::string JobPathText(bool zipping, bool testOnly, const std::string& archivePath, const std::string& destination) {
  const bool extracting = !zipping && !testOnly;
  const std::string& path = extracting ? destination : archivePath;
  std::error_code failed;
  // An empty path becomes "." because it stands for the current folder. Normalising "/tmp/." gives
  // "/tmp/", so the trailing slash is cut below, except for the root itself. If the path can't be
  // made absolute, it is shown as given.
  std::string whole = std::filesystem::absolute(path.empty() ? "." : path, failed).lexically_normal().string();
  if (failed) whole = path;
  if (whole.size() > 1 && whole.back() == '/') whole.pop_back();
  return FormatText(extracting ? Tr("ProgressText", "Destination: %1") : Tr("ProgressText", "Archive: %1"), {whole});
}

std::string AmountText(std::int64_t done, std::int64_t total) {
  if (total <= 0) return "";
  return FormatText(Tr("ProgressText", "%1 of %2"),
                    {base::ByteSizeText(static_cast<std::uint64_t>(std::max<std::int64_t>(done, 0))),
                     base::ByteSizeText(static_cast<std::uint64_t>(total))});
}

std::string SpeedText(std::chrono::milliseconds elapsed, std::int64_t done) {
  if (elapsed < kSettleTime || done <= 0) return "";
  const double perSecond = static_cast<double>(done) * 1000.0 / static_cast<double>(elapsed.count());
  return FormatText(Tr("ProgressText", "%1/s"), {base::ByteSizeText(static_cast<std::uint64_t>(perSecond))});
}

std::string TimeLeftText(std::chrono::milliseconds elapsed, std::int64_t done, std::int64_t total) {
  if (elapsed < kSettleTime || done <= 0 || total <= done) return "";
  // Assumes the rest runs at the average pace so far: 1 of 4 bytes in 10 s leaves 3 bytes, so 30
  // s.
  const double seconds = static_cast<double>(elapsed.count()) / 1000.0 *
                         static_cast<double>(total - done) / static_cast<double>(done);
  // Rounded up, so that the last second never reads "0 s left".
  const auto left = static_cast<std::int64_t>(std::ceil(seconds));
  if (left < 60) return FormatText(Tr("ProgressText", "%1 s left"), {std::to_string(std::max<std::int64_t>(left, 1))});
  // Rounded up from the unrounded seconds: 59.2 s reads "1 min left", and 3541 s gives 60 minutes,
  // so "1 h 0 min left".
  const auto minutes = static_cast<std::int64_t>(std::ceil(seconds / 60.0));
  if (minutes < 60) return FormatText(Tr("ProgressText", "%1 min left"), {std::to_string(minutes)});
  return FormatText(Tr("ProgressText", "%1 h %2 min left"),
                    {std::to_string(minutes / 60), std::to_string(minutes % 60)});
}

std::string ShownEntryName(const std::string& published, const std::string& sourceFolder) {
  if (sourceFolder.empty()) return published;
  // The slash keeps "/data/ab/x" from matching the source folder "/data/a"; the root already ends
  // in one.
  const std::string prefix = sourceFolder == "/" ? "/" : sourceFolder + "/";
  if (published.size() > prefix.size() && published.compare(0, prefix.size(), prefix) == 0) {
    return published.substr(prefix.size());
  }
  return published;
}

}  // namespace dialogs
