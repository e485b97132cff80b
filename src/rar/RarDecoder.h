// Decompression of compressed entries through unarr. unarr reads only one
// plain single-volume archive from a file or from memory, so a volume set,
// a self-extracting or an encrypted archive is first rewritten into such an
// archive: headers without volume, split and encryption flags, split entries
// joined, data decrypted. Small ones are kept in memory, larger ones in an
// unnamed temporary file that no other user can read; both go away with the
// decoder. unarr's own diagnostics never reach standard error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RarCrypto.h"
#include "RarSet.h"

struct ar_stream_s;
struct ar_archive_s;

namespace rar {

class RarDecoder {
 public:
  // Archives with up to `memoryLimit` bytes of packed data are rewritten
  // into memory, larger ones into the temporary file.
  explicit RarDecoder(std::uint64_t memoryLimit = 64ull << 20) : m_memoryLimit(memoryLimit) {}
  ~RarDecoder();
  RarDecoder(const RarDecoder&) = delete;
  RarDecoder& operator=(const RarDecoder&) = delete;

  // Presents the entries `indices` of `set` to unarr. `progress` runs
  // between copied blocks and may throw to stop. False when a volume cannot
  // be read or unarr refuses the result.
  bool Prepare(const ScannedSet& set, const std::vector<std::size_t>& indices, Rar3KeyCache* keys,
               const std::string& password, const std::function<void()>& progress);

  // Moves to an entry given to Prepare; false when unarr cannot read it.
  bool Select(std::size_t entryIndex, std::uint64_t unpSize);
  // Decompresses the next `size` bytes of the selected entry.
  bool Read(void* buffer, std::size_t size);

 private:
  bool Append(const void* data, std::size_t size);
  void Release();

  const std::uint64_t m_memoryLimit;
  std::map<std::size_t, std::uint64_t> m_offsets;
  std::string m_directPath;
  std::vector<std::uint8_t> m_memory;
  bool m_wipeMemory = false;
  int m_tempFd = -1;
  std::uint64_t m_tempSize = 0;
  void* m_mapped = nullptr;
  ar_stream_s* m_stream = nullptr;
  ar_archive_s* m_archive = nullptr;
};

}  // namespace rar
