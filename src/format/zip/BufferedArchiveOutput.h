// The archive's bytes on their way to the file: gathered in one large
// buffer so that an archive of tiny files costs few write calls, with
// bytes already written (or still buffered) patched in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zipformat {

class ArchiveOutputFile;

class BufferedArchiveOutput {
 public:
  static constexpr std::size_t kCapacity = 1 << 20;

  explicit BufferedArchiveOutput(ArchiveOutputFile& file);

  // The file offset the next byte goes to.
  std::uint64_t Position() const { return m_bufferStart + m_buffered; }

  // A place for `size` (at most kCapacity) contiguous bytes at the end;
  // they count once Advance() is called.
  std::uint8_t* Reserve(std::size_t size);
  void Advance(std::size_t size) { m_buffered += size; }
  // Room in the buffer for the bytes that follow, flushing first if it is full.
  std::size_t Room();

  void Append(const void* data, std::size_t size);
  // Overwrites bytes at `offset`, whether still buffered or already written.
  void Patch(std::uint64_t offset, const void* data, std::size_t size);
  void Flush();

  // Throws the kFileError "Cannot write <target>: <system text>".
  [[noreturn]] void ThrowWriteError(int error) const;

 private:
  ArchiveOutputFile& m_file;
  std::unique_ptr<std::uint8_t[]> m_buffer;
  std::size_t m_buffered = 0;       // bytes in the buffer, not yet in the file
  std::uint64_t m_bufferStart = 0;  // the file offset of the buffer's first byte
};

}  // namespace zipformat
