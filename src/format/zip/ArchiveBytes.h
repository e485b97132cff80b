// The bytes of a ZIP archive, opened once and read by any thread: one file,
// or every part of a split archive read as one, the parts one after the
// other. Two kinds of split archive are known by their names: `zip -s`
// writes NAME.z01, NAME.z02, ... and NAME.zip last, each part a disk of
// its own that the records number; others cut one archive into NAME.001,
// NAME.002, ... (NAME often ending in .zip), which read as one are the
// archive. Whichever part is chosen, the whole set is read, and a part
// missing from it is named.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/UniqueFd.h"

namespace zipformat {

class ArchiveBytes {
 public:
  // Opens the file, and the other parts when its name is that of a part of
  // a split archive whose other parts are there. Throws JobError
  // kFileError, naming the file or the part that cannot be opened.
  explicit ArchiveBytes(const std::string& path);
  ArchiveBytes(const ArchiveBytes&) = delete;
  ArchiveBytes& operator=(const ArchiveBytes&) = delete;

  std::uint64_t Size() const { return m_size; }
  // Copies the `size` bytes at `offset`; false when they are not all there.
  // Throws JobError kFileError when a part cannot be read.
  bool Read(std::uint64_t offset, void* buffer, std::size_t size) const;
  // Copies what there is of the `size` bytes at `offset`; answers how many.
  std::size_t ReadSome(std::uint64_t offset, void* buffer, std::size_t size) const;

  // Whether the parts are the numbered disks of a `zip -s` archive: disk n
  // is part n, and the last disk the last part. The parts found are those
  // numbered from 1 up to the first that is missing.
  bool PartsAreDisks() const { return m_partsAreDisks; }
  std::size_t PartCount() const { return m_parts.size(); }
  std::uint64_t PartStart(std::size_t part) const { return m_parts[part].start; }
  // The path of the part that holds disk `disk` when `lastDisk` is the
  // last, whether or not it is there: for naming a missing one.
  std::string DiskPath(std::uint32_t disk, std::uint32_t lastDisk) const;

 private:
  struct Part {
    std::string path;
    base::UniqueFd fd;
    std::uint64_t start = 0;
    std::uint64_t size = 0;
  };

  void Add(const std::string& path);
  // Reads from the part that holds `offset`; answers how many bytes.
  std::size_t ReadFromPart(std::uint64_t offset, void* buffer, std::size_t size) const;

  std::vector<Part> m_parts;
  std::uint64_t m_size = 0;
  bool m_partsAreDisks = false;
  std::string m_base;  // the path without the extension of its parts
  bool m_upperCase = false;  // the parts' extensions are upper case (.Z01 ... .ZIP)
};

}  // namespace zipformat
