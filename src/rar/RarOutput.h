// Writing extracted entries below the destination folder safely: names with
// ".." parts or absolute names are refused, existing symbolic links on the
// way are never followed, files are written under temporary names and
// renamed into place when complete, links must stay inside the destination.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace rar {

using NameParts = std::vector<std::string>;

// Splits an entry name at "\\" (what archives store, whatever the host) and
// "/"; false for empty, absolute or ".." names.
bool SplitEntryName(const std::string& name, NameParts* parts);

// Whether a link at `parts` with this target resolves inside the tree.
bool LinkStaysInside(const NameParts& parts, const std::string& target);

struct EntryTimes {
  struct timespec mtime {};
};

class OutputTree {
 public:
  OutputTree() = default;
  ~OutputTree();
  OutputTree(const OutputTree&) = delete;
  OutputTree& operator=(const OutputTree&) = delete;

  // Opens the destination ("" is the current folder), creating it if needed.
  bool Open(const std::string& destination);
  // The path shown in messages for an entry.
  std::string DisplayPath(const NameParts& parts) const;

  // Opens the folder that holds `parts`, creating missing folders; -1 when a
  // part cannot be created or is not a real folder.
  int OpenParent(const NameParts& parts) const;
  // Creates the folder `parts` (an existing one is fine).
  bool MakeFolder(const NameParts& parts) const;
  // Sets a folder's mode (unless < 0) and time, after its contents are written.
  void FinishFolder(const NameParts& parts, int mode, const EntryTimes& times) const;
  // Creates a symbolic link, replacing what is at the path.
  bool MakeLink(const NameParts& parts, const std::string& target, const EntryTimes& times) const;

 private:
  int m_root = -1;
  std::string m_prefix;
};

// A file being written under a temporary name in its target folder; removed
// on destruction unless committed.
class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Takes ownership of `dirFd`.
  bool Create(int dirFd, const std::string& finalName);
  bool Write(const void* data, std::size_t size);
  // Whether something already exists under the final name.
  bool TargetExists() const;
  // Sets mode and time and renames the file into place. `mode` < 0 keeps
  // the mode it was created with.
  bool Commit(int mode, bool readOnly, const EntryTimes& times);
  void Discard();

 private:
  int m_dir = -1;
  int m_fd = -1;
  std::string m_tempName;
  std::string m_finalName;
};

}  // namespace rar
