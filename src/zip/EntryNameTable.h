// The entry names of one new archive. Each name belongs to one file system
// object. The same object asked for again under its name (an item selected
// twice, or inside a selected folder as well) gets no second entry; another
// object that would get a taken name gets a numbered one, "report (2).txt",
// and the change is recorded so that the user can be told.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CEntryNameTable {
 public:
  struct Renamed {
    std::string path;  // the file system path of the object
    std::string name;  // the entry name it was given instead of the one it asked for
  };

  // The name to store the object at `path` under, or nullopt when this very
  // object already has that name. `wanted` has no trailing "/"; a file and a
  // folder may not share a name either.
  std::optional<std::string> Claim(const std::string& wanted, dev_t device, ino_t inode,
                                   const std::string& path);

  const std::vector<Renamed>& RenamedEntries() const { return m_renamed; }

  // "report.txt" with the number 2 gives "report (2).txt"; the number goes
  // before the extension of the last component, if that has one.
  static std::string NumberedName(const std::string& name, int number);

 private:
  std::map<std::string, std::pair<dev_t, ino_t>> m_owners;
  std::vector<Renamed> m_renamed;
};
