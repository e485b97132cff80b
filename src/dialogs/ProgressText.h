// The texts of the progress window beside its bar: what the job does to
// which archive and where, how far it is, how fast it goes and how long it
// will still take.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace dialogs {

// "Zipping to Docs.zip", "Extracting backup.zip" or "Testing backup.zip";
// only the archive's name, not its folder.
std::string JobActionText(bool zipping, bool testOnly, const std::string& archivePath);

// The whole path the job writes to or reads: "Destination: <folder>" for an
// extraction (the current folder when `destination` is ""), "Archive:
// <archive>" for a zip or a test; relative paths are made absolute.
std::string JobPathText(bool zipping, bool testOnly, const std::string& archivePath, const std::string& destination);

// "1.2 GB of 2.9 GB"; "" while the total is not known.
std::string AmountText(std::int64_t done, std::int64_t total);

// The pace so far, as "85 MB/s"; "" while the job has run for less than two
// seconds or has done nothing yet.
std::string SpeedText(std::chrono::milliseconds elapsed, std::int64_t done);

// The time the rest of the job will take at the pace so far, as "12 s left",
// "3 min left" or "1 h 5 min left"; "" while the job has run for less than
// two seconds, or when nothing or everything is done yet.
std::string TimeLeftText(std::chrono::milliseconds elapsed, std::int64_t done, std::int64_t total);

// The name to show for a published entry: a file below the job's source
// folder without that folder, anything else as it is.
std::string ShownEntryName(const std::string& published, const std::string& sourceFolder);

}  // namespace dialogs
