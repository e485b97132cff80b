#include "CentralDirectorySpool.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "BufferedArchiveOutput.h"
#include "base/WriteAll.h"

namespace zipformat {

CentralDirectorySpool::CentralDirectorySpool(BufferedArchiveOutput& output, std::string scratchFolder)
    : m_output(output),
      m_scratchFolder(std::move(scratchFolder)),
      m_memory(std::make_unique_for_overwrite<std::uint8_t[]>(kMemoryBound)) {}

std::uint8_t* CentralDirectorySpool::Reserve(std::size_t size) {
  if (kMemoryBound - m_held < size) Spill();
  return m_memory.get() + m_held;
}

void CentralDirectorySpool::Advance(std::size_t size) { m_held += size; }

base::UniqueFd CentralDirectorySpool::OpenScratchFile() const {
  // Unnamed, so that nothing is left behind whatever ends the process.
  const char* temporary = std::getenv("TMPDIR");
  const std::string candidates[] = {m_scratchFolder, temporary && *temporary ? temporary : "/tmp", "/tmp"};
  int error = 0;
  for (const std::string& folder : candidates) {
    base::UniqueFd fd(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (fd.Get() >= 0) return fd;
    if (error == 0) error = errno;
  }
  m_output.ThrowWriteError(error);
}

void CentralDirectorySpool::Spill() {
  if (m_held == 0) return;
  if (m_scratchFd.Get() < 0) m_scratchFd = OpenScratchFile();
  if (!base::WriteAll(m_scratchFd.Get(), m_memory.get(), m_held)) m_output.ThrowWriteError(errno);
  m_spilled += m_held;
  m_held = 0;
}

void CentralDirectorySpool::CopyTo(BufferedArchiveOutput& output) {
  if (m_scratchFd.Get() < 0) {
    output.Append(m_memory.get(), m_held);
    return;
  }
  Spill();
  // Read straight into the output's buffer: no second buffer is needed.
  std::uint64_t offset = 0;
  while (offset < m_spilled) {
    const std::size_t room = output.Room();
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(room, m_spilled - offset));
    const ssize_t got = ::pread(m_scratchFd.Get(), output.Reserve(want), want, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) output.ThrowWriteError(got < 0 ? errno : EIO);
    output.Advance(static_cast<std::size_t>(got));
    offset += static_cast<std::uint64_t>(got);
  }
}

}  // namespace zipformat
