// Decompression of compressed entries. The decoder (unarr for RAR 2.0 to
// 4, libarchive's RAR 5 reader for RAR 5) does the work, in a helper process
// that can do nothing else (decoder/).
//
// The decoder reads only one plain single-volume archive, so a volume set,
// a self-extracting or an encrypted archive (and every RAR 5 archive) is
// first rewritten into such an archive (PlainArchive): headers without
// volume, split and encryption flags, split entries joined, data decrypted,
// service records left out. Small ones are kept in an anonymous memory
// file, larger ones in an unnamed temporary file that no other user can
// read; both go away with the decoder. The decoder's diagnostics never
// reach our standard error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "RarCrypto.h"
#include "RarSet.h"
#include "base/UniqueFd.h"
#include "format/rar/decoder/DecoderSession.h"

namespace rar {

class RarDecoder {
 public:
  // Plain archives with up to `memoryLimit` bytes of packed data are kept
  // in memory, larger ones in the temporary file.
  explicit RarDecoder(std::uint64_t memoryLimit = 64ull << 20) : m_memoryLimit(memoryLimit) {}
  ~RarDecoder();
  RarDecoder(const RarDecoder&) = delete;
  RarDecoder& operator=(const RarDecoder&) = delete;

  // `progress` below runs between copied blocks and while the decoder is at
  // work, and may throw to stop. Each Start answers false when the decoder
  // refuses the archive or cannot be started.

  // A plain RAR 4 archive of one volume is read as it is: its entries are
  // found at the offsets of their headers. `workBytes` (the packed and
  // unpacked bytes of what it will decode) sets the decoder's CPU time.
  bool StartOnVolume(const std::string& volume, std::uint64_t workBytes,
                     const std::function<void()>& progress);

  // Any other archive is written out for the decoder as a plain one of
  // `format`, entry by entry; `packedBytes` of data are to come.
  bool BeginPlainArchive(Signature format, bool solid, std::uint64_t packedBytes);
  // Appends an entry, its data decrypted with `keys` (null: no password);
  // `*offset` is where the decoder finds it. False when a volume cannot be
  // read.
  bool Add(const SetEntry& entry, RarKeyring* keys, const std::function<void()>& progress,
           std::uint64_t* offset);
  bool StartOnPlainArchive(const std::function<void()>& progress);

  // Moves to the entry at `offset`; false when the decoder cannot read it.
  bool Select(std::uint64_t offset, std::uint64_t unpSize);
  // Decompresses the next `size` bytes of the selected entry.
  bool Read(void* buffer, std::size_t size);

  // Whether the decoder process was lost: it crashed, a limit stopped it,
  // it kept us waiting too long or sent what it should not. Nothing more is
  // decoded in this run.
  bool Lost() const { return m_session.Lost(); }
  // Whether the decoder refused to start because it could not be confined.
  bool Unconfined() const { return m_session.Unconfined(); }

  // The volumes whose part of the entry added at `offset` failed the CRC of
  // its packed data while it was copied.
  const std::vector<std::string>& DamagedParts(std::uint64_t offset) const;

  // The memory a decoder can be given on this machine: its memory and swap,
  // within this process's address-space limit.
  static std::uint64_t MemoryForDecoders();

 private:
  bool Append(const void* data, std::size_t size);
  bool StartDecoder(const decoder::DecoderArguments& arguments, const std::function<void()>& progress);
  void Release();

  const std::uint64_t m_memoryLimit;
  base::UniqueFd m_plainFd;
  // The plain archive being written.
  Signature m_format = Signature::kNone;
  std::uint64_t m_written = 0;
  std::size_t m_entries = 0;
  std::uint64_t m_workBytes = 0;
  std::uint64_t m_dictionary = 0;
  bool m_encrypted = false;
  std::vector<std::uint8_t> m_block;
  std::map<std::uint64_t, std::vector<std::string>> m_damagedParts;
  decoder::DecoderSession m_session;
};

}  // namespace rar
