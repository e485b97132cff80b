// How many workers compress the files of a new archive, and in what pieces,
// for the cores the process may run on, within the job's memory bound.
//
// Each worker holds the piece it compresses (after the window of data
// before it) and its compressors' states. One worker a core; when their
// pieces in flight would pass `inFlightBytes`, pieces shrink (to half the
// largest at most, which costs deflate a few hundredths of a percent in
// size, so that a file of up to 512 KiB is compressed whole on any machine),
// and once the workers' memory would pass its share, the memory, not the
// cores, bounds their number.
#pragma once

#include <cstddef>

namespace jobs {

struct PipelineSizing {
  static constexpr std::size_t kLargestPiece = 1 << 20;
  static constexpr std::size_t kSmallestPiece = kLargestPiece / 2;
  // What a worker holds besides its piece and window, as measured (the
  // peak memory of zipping /usr grows by about this much a worker):
  // libdeflate's states at the level asked for and at its fastest one (for
  // the samples of incompressible data), zlib's for a piece it must
  // stream, their outputs, and the thread's stack.
  static constexpr std::size_t kCompressorBytes = 1792 * 1024;
  // What all workers together may hold of their own: the rest of the job
  // (the data ahead of the writer, the names and records of the entries)
  // takes up to 50 MiB on /usr, and the whole stays under 64 MiB.
  static constexpr std::size_t kWorkersBytes = 14 << 20;

  unsigned workers = 1;
  std::size_t piece = kLargestPiece;

  // `inFlightBytes`: the most data the workers' pieces may add up to at once.
  static PipelineSizing ForCores(unsigned cores, std::size_t inFlightBytes);

  // The memory one worker holds.
  std::size_t BytesPerWorker() const;
};

}  // namespace jobs
