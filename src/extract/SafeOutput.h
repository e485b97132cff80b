// Writes extracted files and links below one extraction folder without ever
// leaving it: folders are walked one component at a time from the folder's
// own descriptor and an existing symbolic link on the way is never followed.
// Each file is written under a temporary name (mode 0600) beside its target
// and renamed into place only when complete, so a failure or a cancel leaves
// no partial file and an earlier file at the target untouched.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

class SafeOutputError : public std::runtime_error {
 public:
  enum Kind {
    pathBlocked,        // a file or a symbolic link stands where a folder is needed
    fileError,          // a system call failed; the text names the file
    targetNotReplaced,  // the earlier item at the target (a folder) cannot be replaced
  };
  SafeOutputError(Kind kind, const std::string& text, int systemError)
      : std::runtime_error(text), kind(kind), systemError(systemError) {}
  Kind kind;
  int systemError;
};

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : m_fd(fd) {}
  ~UniqueFd();
  UniqueFd(UniqueFd&& other) noexcept : m_fd(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int Get() const { return m_fd; }
  int Release();

 private:
  int m_fd = -1;
};

class CExtractFolder {
 public:
  // "" is the current folder. A missing folder is created with its parents;
  // the folder itself is taken as the user named it, links included.
  explicit CExtractFolder(const std::string& root);

  // Opens the folder made of `components` below the root, creating the
  // missing ones. Throws SafeOutputError.
  UniqueFd OpenSubfolder(const std::vector<std::string>& components) const;

  // The path shown in messages for components below the root.
  std::string DisplayPath(const std::vector<std::string>& components) const;

 private:
  std::string m_root;
  UniqueFd m_fd;
};

// A file being written beside its target; removed on destruction unless
// committed.
class CPendingFile {
 public:
  CPendingFile(int folderFd, std::string name, std::string displayPath);
  ~CPendingFile();
  CPendingFile(const CPendingFile&) = delete;
  CPendingFile& operator=(const CPendingFile&) = delete;

  void Write(const char* data, std::size_t size);
  // Gives the file its mode and modification time and renames it over any
  // earlier file at the target.
  void Commit(mode_t mode, std::time_t modificationTime);
  // As Commit when nothing is at the target yet; otherwise the written data
  // are dropped. Answers whether the file was kept.
  bool CommitIfAbsent(mode_t mode, std::time_t modificationTime);

 private:
  void Finish(mode_t mode, std::time_t modificationTime);

  int m_folderFd;
  std::string m_name;
  std::string m_displayPath;
  std::string m_tempName;
  UniqueFd m_fd;
  bool m_committed = false;
};

// Creates (or replaces) a symbolic link, through a temporary name as well.
void CreateSymbolicLink(int folderFd, const std::string& name, const std::string& displayPath,
                        const std::string& target, std::time_t modificationTime);

// The permissions an extracted file gets: the stored Unix permission bits
// without set-user-id, set-group-id and sticky bits, or, without stored
// bits, 0666 less the process's umask and less the write bits when the entry
// was marked read-only.
mode_t ExtractedFileMode(std::uint32_t unixMode, bool readOnly);
