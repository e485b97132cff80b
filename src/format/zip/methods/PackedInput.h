// An entry's packed bytes, read from its source a block at a time, for the
// decoders that hand whole buffers to a library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "MethodDecoder.h"

namespace zipformat {

class PackedInput {
 public:
  static constexpr std::size_t kBlockSize = 64 * 1024;

  explicit PackedInput(PackedSource& source);

  // The bytes read and not yet used: at least `atLeast` (at most kBlockSize)
  // unless the packed data end first; empty once they are used up.
  std::span<const std::uint8_t> Available(std::size_t atLeast = 1);
  void Consume(std::size_t count) { begin_ += count; }

 private:
  PackedSource& source_;
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool sourceEnded_ = false;
};

}  // namespace zipformat
