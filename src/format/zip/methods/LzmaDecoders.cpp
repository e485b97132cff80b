// Methods 14 (LZMA) and 95 (XZ), streamed through liblzma.
#include <lzma.h>

#include <algorithm>

#include "DecodeErrors.h"
#include "MethodDecoders.h"
#include "PackedInput.h"
#include "SizedDecoder.h"
#include "base/ByteOrder.h"
#include "base/Translation.h"

namespace zipformat {
namespace {

// One liblzma stream fed from the packed data; the subclasses set it up.
class LiblzmaDecoder : public SizedDecoder {
 public:
  ~LiblzmaDecoder() override { lzma_end(&stream_); }

 protected:
  LiblzmaDecoder(const MethodParameters& entry, PackedSource& source, const char* name, StreamEnd end)
      : SizedDecoder(entry.unpackedSize, end), input_(source), name_(name) {}

  // Throws the error of a failed lzma_*_decoder or lzma_code call.
  [[noreturn]] void Fail(lzma_ret result) {
    switch (result) {
      case LZMA_MEM_ERROR: ThrowNoMemory();
      case LZMA_MEMLIMIT_ERROR:
        ThrowTooMuchMemory(base::FormatText(base::Tr("MethodDecoders", "the %1 data"), {name_}),
                           lzma_memusage(&stream_), kMaxDecoderMemory);
      case LZMA_BUF_ERROR: ThrowTruncated();
      case LZMA_OPTIONS_ERROR:
        ThrowDataError(base::FormatText(base::Tr("MethodDecoders", "unsupported %1 options"), {name_}));
      case LZMA_FORMAT_ERROR:
        ThrowDataError(base::FormatText(base::Tr("MethodDecoders", "not %1 data"), {name_}));
      default:
        ThrowDataError(base::FormatText(base::Tr("MethodDecoders", "invalid %1 data"), {name_}));
    }
  }

  PackedInput input_;
  lzma_stream stream_ = LZMA_STREAM_INIT;

 private:
  // Sets up the liblzma stream; called before the first decoding, so that
  // every error of the data comes from Read.
  virtual void Start() = 0;

  std::size_t Decode(std::uint8_t* buffer, std::size_t size) override {
    if (streamEnded_) return 0;
    if (!started_) {
      Start();
      started_ = true;
    }
    stream_.next_out = buffer;
    stream_.avail_out = size;
    while (stream_.avail_out == size) {
      const auto in = input_.Available();
      stream_.next_in = in.data();
      stream_.avail_in = in.size();
      const lzma_ret result = lzma_code(&stream_, in.empty() ? LZMA_FINISH : LZMA_RUN);
      input_.Consume(in.size() - stream_.avail_in);
      if (result == LZMA_STREAM_END) {
        streamEnded_ = true;
        break;
      }
      if (result != LZMA_OK) Fail(result);
    }
    return size - stream_.avail_out;
  }

  const char* name_;
  bool started_ = false;
  bool streamEnded_ = false;
};

// Method 14 carries a header of its own before the raw LZMA stream: the
// version of the encoder (2 bytes), the size of the properties (2 bytes),
// and the 5 property bytes. Flag bit 1 says an end marker follows the data.
constexpr std::uint16_t kEndMarkerFlag = 0x02;

class LzmaDecoder final : public LiblzmaDecoder {
 public:
  LzmaDecoder(const MethodParameters& entry, PackedSource& source)
      : LiblzmaDecoder(entry, source, "LZMA",
                       (entry.flags & kEndMarkerFlag) ? StreamEnd::kMarked : StreamEnd::kAtDeclared),
        entry_(entry) {}

 private:
  void Start() override {
    constexpr std::size_t kPropertiesSize = 5;
    constexpr std::size_t kHeaderSize = 4 + kPropertiesSize;
    const auto header = input_.Available(kHeaderSize);
    if (header.size() < kHeaderSize) ThrowTruncated();
    if (base::LoadLittleEndian16(header.data() + 2) != kPropertiesSize)
      ThrowDataError(base::Tr("MethodDecoders", "unsupported LZMA properties"));
    const std::uint8_t* properties = header.data() + 4;
    unsigned shape = properties[0];
    if (shape >= 9 * 5 * 5) ThrowDataError(base::Tr("MethodDecoders", "unsupported LZMA properties"));
    options_.lc = shape % 9;
    shape /= 9;
    options_.lp = shape % 5;
    options_.pb = shape / 5;
    // Distances never reach before the entry's first byte, so a dictionary
    // larger than the entry would only cost memory.
    options_.dict_size = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(base::LoadLittleEndian(properties + 1),
                                std::max<std::uint64_t>(entry_.unpackedSize, LZMA_DICT_SIZE_MIN)));
    if (options_.dict_size > kMaxDictionarySize) {
      ThrowTooMuchMemory(base::Tr("MethodDecoders", "the LZMA dictionary"), options_.dict_size, kMaxDictionarySize);
    }
    // With the end marker the stream ends there, before the declared size
    // or after it; without, at the declared size (a marker may still follow).
    options_.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
    lzma_set_ext_size(options_, (entry_.flags & kEndMarkerFlag) ? UINT64_MAX : entry_.unpackedSize);
    input_.Consume(kHeaderSize);
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options_}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_ret result = lzma_raw_decoder(&stream_, filters);
    if (result != LZMA_OK) Fail(result);
  }

  MethodParameters entry_;
  lzma_options_lzma options_{};
};

// Method 95 holds a whole XZ stream, with its own integrity check.
class XzDecoder final : public LiblzmaDecoder {
 public:
  XzDecoder(const MethodParameters& entry, PackedSource& source)
      : LiblzmaDecoder(entry, source, "XZ", StreamEnd::kMarked) {}

 private:
  void Start() override {
    const lzma_ret result = lzma_stream_decoder(&stream_, kMaxDecoderMemory, 0);
    if (result != LZMA_OK) Fail(result);
  }
};

}  // namespace

std::unique_ptr<MethodDecoder> MakeLzmaDecoder(const MethodParameters& entry, PackedSource& source) {
  return std::make_unique<LzmaDecoder>(entry, source);
}

std::unique_ptr<MethodDecoder> MakeXzDecoder(const MethodParameters& entry, PackedSource& source) {
  return std::make_unique<XzDecoder>(entry, source);
}

}  // namespace zipformat
