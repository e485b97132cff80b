// Deflate of one piece of an entry's data on a worker thread. Each worker
// owns one compressor and keeps its states from piece to piece, so that no
// entry allocates a compressor of its own.
//
// A piece that holds a whole small entry goes through libdeflate, which is
// fast but works on whole buffers only. Larger entries are cut into pieces
// that are compressed apart and joined into one deflate stream: each piece
// is primed with the 32 KiB before it and ends byte-aligned on a non-final
// block, which needs zlib's dictionary and flush (libdeflate has neither).
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

struct libdeflate_compressor;
struct z_stream_s;

class ChunkCompressor {
 public:
  // Deflate looks back this far; a piece is primed with this much.
  static constexpr std::size_t kWindow = 32768;

  ChunkCompressor();
  ~ChunkCompressor();
  ChunkCompressor(const ChunkCompressor&) = delete;
  ChunkCompressor& operator=(const ChunkCompressor&) = delete;

  // A whole entry's data as one deflate stream at `level` (1..9), appended
  // to `out`.
  void CompressWhole(int level, const char* data, std::size_t size, std::vector<char>& out);

  // One piece of a stream at `level`: primed with `dictionary` (the data just
  // before it, up to kWindow bytes; none for the first piece), ending the
  // stream when `last`, else on a byte boundary. Appended to `out`. Fed in
  // blocks; returns false, with `out` incomplete, as soon as `abort` is set.
  bool CompressPiece(int level, const char* dictionary, std::size_t dictionarySize, const char* data,
                     std::size_t size, bool last, const std::atomic<bool>& abort, std::vector<char>& out);

 private:
  libdeflate_compressor* Whole(int level);
  void ResetStream(int level);

  libdeflate_compressor* m_whole[10] = {};
  std::unique_ptr<z_stream_s> m_stream;
  int m_streamLevel = 0;
};
