// Method 8, deflate, streamed through ISA-L's raw inflate (32 KiB window),
// about twice as fast as zlib's on large entries.
#include <isa-l/igzip_lib.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "DecodeErrors.h"
#include "MethodDecoders.h"
#include "PackedInput.h"
#include "SizedDecoder.h"
#include "base/Translation.h"

namespace zipformat {
namespace {

class DeflateDecoder final : public SizedDecoder {
 public:
  DeflateDecoder(const MethodParameters& entry, PackedSource& source)
      : SizedDecoder(entry.unpackedSize, StreamEnd::kMarked), input_(source) {
    isal_inflate_init(stream_.get());
    stream_->crc_flag = ISAL_DEFLATE;  // a raw stream; the reader checks the CRC
  }

 private:
  std::size_t Decode(std::uint8_t* buffer, std::size_t size) override {
    if (streamEnded_) return 0;
    inflate_state& stream = *stream_;
    const auto room = static_cast<std::uint32_t>(std::min<std::size_t>(size, UINT32_MAX));
    stream.next_out = buffer;
    stream.avail_out = room;
    while (stream.avail_out == room) {
      // The decoder keeps bits and output of its own: with the packed data
      // used up it is still called, and only a call without progress means
      // they end before the stream does.
      const auto in = input_.Available();
      stream.next_in = const_cast<std::uint8_t*>(in.data());
      stream.avail_in = static_cast<std::uint32_t>(in.size());
      const int result = isal_inflate(&stream);
      const std::size_t used = in.size() - stream.avail_in;
      input_.Consume(used);
      if (result != ISAL_DECOMP_OK) ThrowDataError(base::Tr("ZipError", "Zlib library error (data error)."));
      if (stream.block_state == ISAL_BLOCK_FINISH) {
        streamEnded_ = true;
        break;
      }
      if (used == 0 && stream.avail_out == room) ThrowTruncated();
    }
    return room - stream.avail_out;
  }

  PackedInput input_;
  // Its window, buffers and tables take 85 KiB: on the heap.
  std::unique_ptr<inflate_state> stream_ = std::make_unique<inflate_state>();
  bool streamEnded_ = false;
};

}  // namespace

std::unique_ptr<MethodDecoder> MakeDeflateDecoder(const MethodParameters& entry, PackedSource& source) {
  return std::make_unique<DeflateDecoder>(entry, source);
}

}  // namespace zipformat
