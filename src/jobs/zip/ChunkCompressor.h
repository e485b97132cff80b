// Deflate of one piece of an entry's data on a worker thread. Each worker
// owns one compressor and keeps its states from piece to piece, so that no
// entry allocates a compressor of its own.
//
// libdeflate is the fast one but works on whole buffers only: it always ends
// a stream on a final block and cannot be primed with earlier data. Pieces
// of a large entry are compressed apart and joined into one deflate stream,
// so each must end byte-aligned on a non-final block: a libdeflate piece is
// mended to do so (its last block found by inflating it block by block with
// zlib, which checks it too), and zlib streams a piece, primed with the
// 32 KiB before it, only where that fails.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

struct libdeflate_compressor;
struct z_stream_s;

namespace jobs {

class ChunkCompressor {
 public:
  // Deflate looks back this far; a piece is primed with this much.
  static constexpr std::size_t kWindow = 32768;

  // Each call throws JobError when zlib or libdeflate fail in a way they
  // never should, and std::bad_alloc when they get no memory.
  ChunkCompressor();
  ~ChunkCompressor();
  ChunkCompressor(const ChunkCompressor&) = delete;
  ChunkCompressor& operator=(const ChunkCompressor&) = delete;

  // A whole entry's data as one deflate stream at `level` (1..9), appended
  // to `out`.
  void CompressWhole(int level, const char* data, std::size_t size, std::vector<char>& out);

  // A piece that deflate cannot shrink (media, archives, random data: every
  // sample of it is as long after libdeflate's fastest level) as stored
  // blocks, appended to `out`, ending the stream when `last`, else on a
  // non-final block; the same blocks deflate would choose for such data, at
  // a fraction of the cost. False, with `out` as it was, for any other piece.
  bool StoreIfIncompressible(const char* data, std::size_t size, bool last, std::vector<char>& out);

  // One piece of a stream at `level` by libdeflate, appended to `out`; a
  // piece that is not `last` ends on a non-final block on a byte boundary.
  // False, with `out` as it was, when the result does not check out.
  bool CompressJoinable(int level, const char* data, std::size_t size, bool last, std::vector<char>& out);

  // One piece of a stream at `level` by zlib: primed with `dictionary` (the data just
  // before it, up to kWindow bytes; none for the first piece), ending the
  // stream when `last`, else on a byte boundary. Appended to `out`. Fed in
  // blocks; returns false, with `out` incomplete, as soon as `abort` is set.
  bool CompressPiece(int level, const char* dictionary, std::size_t dictionarySize, const char* data,
                     std::size_t size, bool last, const std::atomic<bool>& abort, std::vector<char>& out);

 private:
  libdeflate_compressor* Whole(int level);
  void ResetStream(int level);
  // Ends the stream at `out[start..]` on a non-final block, byte-aligned,
  // after checking that it inflates to `data`.
  bool EndOnOpenBlock(std::vector<char>& out, std::size_t start, const char* data, std::size_t size);

  libdeflate_compressor* m_whole[10] = {};
  std::unique_ptr<z_stream_s> m_stream;
  int m_streamLevel = 0;
  std::unique_ptr<z_stream_s> m_check;
  std::vector<unsigned char> m_checkOutput;
  std::vector<char> m_sampleOutput;
};

}  // namespace jobs
