// The entry names of one new archive. Each name belongs to one file system
// object. The same object asked for again under its name (an item selected
// twice, or inside a selected folder as well) gets no second entry; another
// object that would get a taken name gets a numbered one, "report (2).txt",
// and the change is recorded so that the user can be told.
//
// Only names that another name could clash with are kept: told the names of
// the selected items beforehand (Plan), the table knows which first
// components belong to one item alone. The names inside such an item's
// folder are unique by the file system and no other name can take their
// first component, so a tree of any size costs nothing here.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace jobs {

class EntryNameTable {
 public:
  struct Renamed {
    std::string path;  // the file system path of the object
    std::string name;  // the entry name it was given instead of the one it asked for
  };

  // The wanted names of all the items of the selection. Without a plan
  // every name is kept.
  void Plan(const std::vector<std::string>& selectedNames);

  // The name to store the object at `path` under, or nullopt when this very
  // object already has that name. `wanted` has no trailing "/"; a file and a
  // folder may not share a name either. `selected` tells an item of the
  // selection from one found inside a selected folder.
  std::optional<std::string> Claim(const std::string& wanted, dev_t device, ino_t inode,
                                   const std::string& path, bool selected);

  const std::vector<Renamed>& RenamedEntries() const { return m_renamed; }

  // "report.txt" with the number 2 gives "report (2).txt"; the number goes
  // before the extension of the last component, if that has one.
  static std::string NumberedName(const std::string& name, int number);

 private:
  static std::string FirstComponent(const std::string& name);
  // The numbered name the object gets, or nullopt when it has one already.
  std::optional<std::string> Renumber(const std::string& wanted, std::pair<dev_t, ino_t> owner,
                                      const std::string& path);

  std::map<std::string, int> m_plannedFirsts;  // first component -> selected items with it
  std::set<std::string> m_soleFirsts;          // first components held by one item alone
  std::set<std::string> m_renumberedFirsts;    // first components that numbered names took
  std::map<std::string, std::pair<dev_t, ino_t>> m_owners;
  std::vector<Renamed> m_renamed;
};

}  // namespace jobs
