#include "BufferedArchiveOutput.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "ArchiveOutputFile.h"
#include "base/JobError.h"
#include "base/Translation.h"

namespace zipformat {

BufferedArchiveOutput::BufferedArchiveOutput(ArchiveOutputFile& file)
    : m_file(file), m_buffer(std::make_unique_for_overwrite<std::uint8_t[]>(kCapacity)) {
  // Offsets in the archive count from the file's start; the file is written
  // from where it stands.
  const off_t start = ::lseek(file.Fd(), 0, SEEK_CUR);
  m_bufferStart = start > 0 ? static_cast<std::uint64_t>(start) : 0;
}

std::uint8_t* BufferedArchiveOutput::Reserve(std::size_t size) {
  if (kCapacity - m_buffered < size) Flush();
  return m_buffer.get() + m_buffered;
}

std::size_t BufferedArchiveOutput::Room() {
  if (m_buffered == kCapacity) Flush();
  return kCapacity - m_buffered;
}

void BufferedArchiveOutput::Append(const void* data, std::size_t size) {
  if (size == 0) return;  // an empty piece may come with no buffer at all
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  if (size <= kCapacity - m_buffered) {
    std::memcpy(m_buffer.get() + m_buffered, bytes, size);
    m_buffered += size;
    return;
  }
  Flush();
  if (size >= kCapacity) {
    // Large blocks go straight to the file rather than through the buffer.
    if (const int error = m_file.WriteAll(bytes, size)) ThrowWriteError(error);
    m_bufferStart += size;
    return;
  }
  std::memcpy(m_buffer.get(), bytes, size);
  m_buffered = size;
}

void BufferedArchiveOutput::Patch(std::uint64_t offset, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // The part already in the file.
  if (offset < m_bufferStart) {
    const std::size_t written = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_bufferStart - offset));
    std::size_t done = 0;
    while (done < written) {
      const ssize_t put = ::pwrite(m_file.Fd(), bytes + done, written - done, static_cast<off_t>(offset + done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) ThrowWriteError(put < 0 ? errno : EIO);
      done += static_cast<std::size_t>(put);
    }
    bytes += written;
    offset += written;
    size -= written;
  }
  if (size > 0) std::memcpy(m_buffer.get() + (offset - m_bufferStart), bytes, size);
}

void BufferedArchiveOutput::Flush() {
  if (m_buffered == 0) return;
  if (const int error = m_file.WriteAll(m_buffer.get(), m_buffered)) ThrowWriteError(error);
  m_bufferStart += m_buffered;
  m_buffered = 0;
}

void BufferedArchiveOutput::ThrowWriteError(int error) const {
  throw JobError(
      JobError::Code::kFileError,
      base::FormatText(base::Tr("ZipWriter", "Cannot write %1: %2"), {m_file.Target(), std::strerror(error)}), error);
}

}  // namespace zipformat
