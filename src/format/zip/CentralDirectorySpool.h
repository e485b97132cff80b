// The central directory records of an archive being written, kept until
// the entries' data are all written. Up to a small bound they stay in
// memory; beyond it they go to an unnamed scratch file (in the archive's
// own folder where it can be made, else in the temporary folder), so memory
// stays the same for any number of entries and a killed job leaves nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "base/UniqueFd.h"

namespace zipformat {

class BufferedArchiveOutput;

class CentralDirectorySpool {
 public:
  static constexpr std::size_t kMemoryBound = 1 << 20;

  // `scratchFolder` is where the scratch file is made first; failures are
  // reported through `output` as failed writes of the archive.
  CentralDirectorySpool(BufferedArchiveOutput& output, std::string scratchFolder);
  CentralDirectorySpool(const CentralDirectorySpool&) = delete;
  CentralDirectorySpool& operator=(const CentralDirectorySpool&) = delete;

  // A place for one record of `size` bytes (at most kMemoryBound); it
  // counts once Advance() is called.
  std::uint8_t* Reserve(std::size_t size);
  void Advance(std::size_t size);

  std::uint64_t Size() const { return m_spilled + m_held; }
  // Appends every record, in order, to the output.
  void CopyTo(BufferedArchiveOutput& output);

 private:
  void Spill();
  base::UniqueFd OpenScratchFile() const;

  BufferedArchiveOutput& m_output;
  const std::string m_scratchFolder;
  std::unique_ptr<std::uint8_t[]> m_memory;
  std::size_t m_held = 0;        // bytes in memory
  std::uint64_t m_spilled = 0;   // bytes in the scratch file
  base::UniqueFd m_scratchFd;
};

}  // namespace zipformat
