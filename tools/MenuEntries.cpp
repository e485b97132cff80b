#include "MenuEntries.h"

const std::vector<MenuEntry>& MenuEntries() {
  static const std::vector<MenuEntry> entries = {
      {"zip", "Add to ZIP archive", "?Zip?",
       "Zip the selection into an archive named after it, beside it", false},
      {"zip-to", "Compress to ZIP\u2026", "?ZipTo?",
       "Choose the archive's name, compression level and password", false},
      {"zip-saved-password", "Zip with saved password", "?ZipWithMPW?",
       "Zip the selection under the saved password", false},
      {"extract-here", "Extract here", "?UnpackHere?", "Unpack the archive next to itself", true},
      {"extract-to-folder", "Extract to new folder", "?UnpackToFolder?",
       "Unpack the archive into a folder named after it", true},
      {"extract-to", "Extract to\u2026", "?UnpackTo?", "Choose the folder to unpack into", true},
      {"test", "Test archive", "?Test?", "Check every entry of the archive", true},
  };
  return entries;
}

std::string NemoActionFileName(const MenuEntry& entry) {
  const std::size_t place = static_cast<std::size_t>(&entry - MenuEntries().data()) + 1;
  return "pelorix-" + std::to_string(place) + "-" + entry.id + ".nemo_action";
}

const std::vector<std::string>& ArchivePatterns() {
  static const std::vector<std::string> patterns = {"*.zip", "*.ZIP", "*.Zip", "*.rar", "*.RAR",
                                                    "*.Rar"};
  return patterns;
}
