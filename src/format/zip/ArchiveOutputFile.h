// The file a new archive is written into. It has no name while it is
// written (O_TMPFILE in the target's folder) and takes the target's name only
// in Commit(), so a failed, cancelled or killed job leaves no partial archive
// under any name and any earlier file at the target untouched. Where the file
// system cannot make unnamed files, a hidden temporary name beside the target
// is used instead and removed again unless committed; such names (and the one
// an unnamed file takes for the instant it replaces an earlier file) are of
// the form that the next run in that folder removes once their run is gone
// (base/TemporaryFileName.h). The data reach the disk before the archive
// takes its name, and the folder's entry right after.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "base/UniqueFd.h"

namespace zipformat {

class ArchiveOutputFile {
 public:
  // Throws JobError (kFileError, "Cannot create <target>: ...") when the
  // target's folder is missing or not writable, or the target is a folder.
  explicit ArchiveOutputFile(const std::string& target);
  ~ArchiveOutputFile();
  ArchiveOutputFile(const ArchiveOutputFile&) = delete;
  ArchiveOutputFile& operator=(const ArchiveOutputFile&) = delete;

  int Fd() const { return m_fd.Get(); }
  // True for the file being written and for the earlier file at the target:
  // neither belongs in the new archive.
  bool IsOwnFile(dev_t device, ino_t inode) const;

  // Writes the whole buffer at the current position; 0 or the system's error.
  int WriteAll(const void* data, std::size_t size);
  const std::string& Target() const { return m_target; }
  // Flushes the data to the disk, then gives the file the target's name
  // and flushes the folder. An earlier file at the target goes to the
  // user's trash first, or is replaced where no trash can take it. Throws
  // JobError naming the target.
  void Commit();
  // Whether Commit moved an earlier file at the target to the trash.
  bool TrashedEarlierFile() const { return m_trashedEarlier; }

 private:
  void Flush();
  void FlushFolder() const;
  [[noreturn]] void ThrowCreateError(int error) const;
  // Links the unnamed file under `name`; 0 or the system's error.
  int LinkUnnamedFile(const std::string& name);

  std::string m_target;
  std::string m_name;          // the target's last component
  std::string m_temporaryName; // "" when the file is unnamed
  std::string m_folderPath;    // absolute, for the trash's record
  base::UniqueFd m_folderFd;
  base::UniqueFd m_fd;
  dev_t m_device = 0;
  ino_t m_inode = 0;
  bool m_hadTarget = false;
  dev_t m_targetDevice = 0;
  ino_t m_targetInode = 0;
  bool m_committed = false;
  bool m_trashedEarlier = false;
  off_t m_written = 0;
  off_t m_writtenBack = 0;  // where the write-back last started
};

}  // namespace zipformat
