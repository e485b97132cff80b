// Writes a new ZIP archive entry by entry, as their data arrive: a local
// header, the (compressed, possibly encrypted) data, and for traditional
// encryption a data descriptor; the central directory and its end record
// once Finish() is called. Nothing of an entry is kept once it is written
// but its central directory record, and those go to an unnamed scratch file
// once they pass a small bound, so memory stays small for any number of
// entries.
//
// Output is buffered and goes to the file in large writes; a local header
// whose CRC and sizes were not known when it was begun is patched in place.
// Every failure throws JobError: a failed write as kFileError
// "Cannot write <target>: <system text>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace zipformat {

class ArchiveOutputFile;

struct ZipEntryHeader {
  enum class Encryption { none, traditional, aes256 };

  std::string name;               // stored bytes; a folder's name ends in "/"
  std::string sourcePath;         // the file the data come from, for error texts
  std::uint16_t method = 0;       // 0 stored, 8 deflated (the data come compressed)
  std::uint16_t levelBits = 0;    // general purpose bits 1-2 of a deflated entry
  time_t mtime = 0;               // DOS time (local, clamped to 1980-2107) and, when it
                                  // fits in 32 bits, the extended timestamp field
  std::uint32_t externalAttributes = 0;  // st_mode << 16 | DOS attributes; made by Unix
  Encryption encryption = Encryption::none;
  // The file's size when it was listed; a deflated entry planned larger than
  // 4,293,656,963 bytes, or any entry planned at 4 GiB - 1 or more, gets a ZIP64
  // local header from the start.
  std::uint64_t plannedSize = 0;
};

class ZipWriter {
 public:
  // The password is needed only when entries are encrypted; it is copied
  // into memory kept out of core dumps and wiped on destruction.
  ZipWriter(ArchiveOutputFile& file, const std::string& password);
  ~ZipWriter();
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Starts an entry. When the CRC and the uncompressed size are known before
  // the data (`known`), the local header is written complete.
  struct Known {
    std::uint32_t crc = 0;
    std::uint64_t size = 0;
  };
  void BeginEntry(const ZipEntryHeader& header, std::optional<Known> known = std::nullopt);
  // The entry's data as they are stored (already compressed); encrypted here.
  void WriteData(const char* data, std::size_t size);
  // Ends the entry with the CRC and size of its uncompressed data. Throws
  // kFileError "Cannot read <sourcePath>: it grew past 4 GiB while it was
  // read" when its sizes no longer fit a local header without ZIP64.
  void EndEntry(std::uint32_t crc, std::uint64_t size);
  // Writes the central directory and its end (ZIP64 records where needed)
  // and flushes everything. An archive of no entries is the 22-byte end
  // record alone. The file is not committed here.
  void Finish();

  std::uint64_t EntryCount() const;

 private:
  class Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace zipformat
