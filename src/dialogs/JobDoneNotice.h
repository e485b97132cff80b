// What a job that ended without errors tells the user as it closes: what it
// did and where, and what opens that place. The Qt front end shows it as a
// desktop notification, the terminal as one line.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace dialogs {

struct JobDoneNotice {
  enum class Show {
    kFolder,  // the folder is opened
    kItem,    // the item is shown selected in its folder
  };
  std::string summary;  // "Extracted 1,204 files to ~/Downloads/photos", "Created ~/work/work.zip, 38 MB"
  std::string body;     // "3 earlier files were moved to the Trash."; "" when none were
  Show show = Show::kFolder;
  std::string path;     // the whole path of what the action shows
  std::string action;   // "Show the files"
};

// The notice of an extraction of `files` files into `destination` (the
// current folder when ""), `trashed` earlier files moved to the trash.
JobDoneNotice ExtractionNotice(std::int64_t files, const std::string& destination, std::int64_t trashed);

// The notice of the new archive at `archive`, `bytes` long.
JobDoneNotice ArchiveNotice(const std::string& archive, std::uint64_t bytes, std::int64_t trashed);

// A job earns its notice when the user may not have seen it end: it ran for
// more than two seconds, or its window was not in front.
bool JobDeservesNotice(std::chrono::milliseconds ran, bool windowInFront);

// The path with the home folder written "~".
std::string PathFromHome(const std::string& path);

}  // namespace dialogs
