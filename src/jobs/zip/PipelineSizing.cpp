#include "PipelineSizing.h"

#include <algorithm>

#include "ChunkCompressor.h"

namespace jobs {

PipelineSizing PipelineSizing::ForCores(unsigned cores, std::size_t inFlightBytes) {
  PipelineSizing sizing;
  cores = std::max(cores, 1u);
  while (sizing.piece > kSmallestPiece && cores * sizing.piece > inFlightBytes) sizing.piece /= 2;
  const std::size_t affordable = std::max<std::size_t>(kWorkersBytes / sizing.BytesPerWorker(), 1);
  sizing.workers = static_cast<unsigned>(std::min<std::size_t>(cores, affordable));
  return sizing;
}

std::size_t PipelineSizing::BytesPerWorker() const { return piece + ChunkCompressor::kWindow + kCompressorBytes; }

}  // namespace jobs
