#include "ChunkCompressor.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <new>

#include "base/JobError.h"

namespace jobs {

namespace {

// zlib is fed this much at a time, so that an abort is seen within a block.
constexpr std::size_t kFeedBlock = 65536;
// zlib's largest hash table: the same stream zlib makes for a whole file.
constexpr int kMemoryLevel = 9;
constexpr int kRawDeflate = -15;
// Incompressible pieces are found by this many samples of this size (one at
// each end, the rest evenly between), each no shorter after compression
// than this fraction of it.
constexpr int kSamples = 8;
constexpr std::size_t kSample = 32768;
constexpr std::size_t kSampleKeptPer256 = 255;
constexpr std::size_t kLargestStoredBlock = 65535;

// Bits inflate has taken from the input but not used yet (data_type holds
// them below its flag bits 64 and up).
std::size_t HeldBits(const z_stream& stream) { return static_cast<std::size_t>(stream.data_type & 63); }

}  // namespace

ChunkCompressor::ChunkCompressor() = default;

ChunkCompressor::~ChunkCompressor() {
  for (libdeflate_compressor* compressor : m_whole) {
    if (compressor) libdeflate_free_compressor(compressor);
  }
  if (m_streamLevel) deflateEnd(m_stream.get());
  if (m_check) inflateEnd(m_check.get());
}

libdeflate_compressor* ChunkCompressor::Whole(int level) {
  libdeflate_compressor*& compressor = m_whole[level];
  if (!compressor) compressor = libdeflate_alloc_compressor(level);
  if (!compressor) throw std::bad_alloc();
  return compressor;
}

void ChunkCompressor::CompressWhole(int level, const char* data, std::size_t size, std::vector<char>& out) {
  libdeflate_compressor* compressor = Whole(level);
  const std::size_t start = out.size();
  out.resize(start + libdeflate_deflate_compress_bound(compressor, size));
  const std::size_t written = libdeflate_deflate_compress(compressor, data, size, out.data() + start,
                                                          out.size() - start);
  // The bound always suffices; 0 would mean it did not.
  if (written == 0) throw JobError(JobError::Code::kFailed, "deflate output exceeded its bound");
  out.resize(start + written);
}

bool ChunkCompressor::StoreIfIncompressible(const char* data, std::size_t size, bool last,
                                           std::vector<char>& out) {
  if (size < kSamples * kSample) return false;
  libdeflate_compressor* fastest = Whole(1);
  m_sampleOutput.resize(libdeflate_deflate_compress_bound(fastest, kSample));
  for (int k = 0; k < kSamples; ++k) {
    const std::size_t at = (size - kSample) * static_cast<std::size_t>(k) / (kSamples - 1);
    const std::size_t packed =
        libdeflate_deflate_compress(fastest, data + at, kSample, m_sampleOutput.data(), m_sampleOutput.size());
    if (packed != 0 && packed * 256 < kSample * kSampleKeptPer256) return false;
  }
  // Each block: a header byte (BFINAL, BTYPE 00, padding to the byte
  // boundary), LEN and NLEN, then the bytes as they are.
  out.reserve(out.size() + size + (size / kLargestStoredBlock + 1) * 5);
  for (std::size_t at = 0; at < size;) {
    const std::size_t length = std::min(kLargestStoredBlock, size - at);
    const bool final = last && at + length == size;
    const unsigned char header[5] = {static_cast<unsigned char>(final ? 1 : 0), static_cast<unsigned char>(length),
                                     static_cast<unsigned char>(length >> 8), static_cast<unsigned char>(~length),
                                     static_cast<unsigned char>(~length >> 8)};
    out.insert(out.end(), header, header + sizeof header);
    out.insert(out.end(), data + at, data + at + length);
    at += length;
  }
  return true;
}

bool ChunkCompressor::CompressJoinable(int level, const char* data, std::size_t size, bool last,
                                       std::vector<char>& out) {
  const std::size_t start = out.size();
  CompressWhole(level, data, size, out);
  if (last || EndOnOpenBlock(out, start, data, size)) return true;
  out.resize(start);
  return false;
}

bool ChunkCompressor::EndOnOpenBlock(std::vector<char>& out, std::size_t start, const char* data,
                                     std::size_t size) {
  if (!m_check) {
    m_check = std::make_unique<z_stream>();
    *m_check = z_stream{};
    if (inflateInit2(m_check.get(), kRawDeflate) != Z_OK) {
      m_check.reset();
      throw std::bad_alloc();
    }
    m_checkOutput.resize(kFeedBlock);
  } else if (inflateReset(m_check.get()) != Z_OK) {
    return false;
  }
  z_stream& stream = *m_check;
  const std::size_t length = out.size() - start;
  stream.next_in = reinterpret_cast<Bytef*>(out.data() + start);
  stream.avail_in = static_cast<uInt>(length);
  // Bit offsets of the header of the block being inflated (the first is at
  // 0) and of the end of the stream.
  std::size_t header = 0;
  std::size_t end = 0;
  std::size_t produced = 0;
  uLong crc = crc32(0, nullptr, 0);
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    stream.next_out = m_checkOutput.data();
    stream.avail_out = static_cast<uInt>(m_checkOutput.size());
    // Z_BLOCK stops after each block.
    result = inflate(&stream, Z_BLOCK);
    const std::size_t got = m_checkOutput.size() - stream.avail_out;
    crc = crc32(crc, m_checkOutput.data(), static_cast<uInt>(got));
    produced += got;
    if (result != Z_OK && result != Z_STREAM_END) return false;
    if (result == Z_OK && got == 0 && stream.avail_in == 0) return false;  // truncated
    // At a block boundary: before the next block's header, or, once the
    // last block has begun (64), at the end of the stream.
    if (result == Z_OK && (stream.data_type & 128)) {
      const std::size_t position = (length - stream.avail_in) * 8 - HeldBits(stream);
      (stream.data_type & 64 ? end : header) = position;
    }
  }
  // The stream must end in its last byte, the rest of which is padding.
  const std::size_t unused = length * 8 - end;
  if (stream.avail_in != 0 || end == 0 || unused >= 8 || produced != size ||
      crc != crc32(0, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size))) {
    return false;
  }
  // The last block is no longer the last one...
  out[start + header / 8] = static_cast<char>(out[start + header / 8] & ~(1 << (header % 8)));
  // ...and an empty stored block (3 zero header bits, zero padding to the
  // byte boundary, then LEN 0 and NLEN 0xFFFF) ends the piece byte-aligned.
  out.back() = static_cast<char>(out.back() & ((1 << (8 - unused)) - 1));
  if (unused < 3) out.push_back(0);
  for (const unsigned char byte : {0x00, 0x00, 0xFF, 0xFF}) out.push_back(static_cast<char>(byte));
  return true;
}

void ChunkCompressor::ResetStream(int level) {
  if (m_streamLevel == level) {
    if (deflateReset(m_stream.get()) != Z_OK) {
      throw JobError(JobError::Code::kFailed, "deflateReset failed");
    }
    return;
  }
  if (m_streamLevel) deflateEnd(m_stream.get());
  m_streamLevel = 0;
  if (!m_stream) m_stream = std::make_unique<z_stream>();
  *m_stream = z_stream{};
  if (deflateInit2(m_stream.get(), level, Z_DEFLATED, kRawDeflate, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  m_streamLevel = level;
}

bool ChunkCompressor::CompressPiece(int level, const char* dictionary, std::size_t dictionarySize,
                                    const char* data, std::size_t size, bool last,
                                    const std::atomic<bool>& abort, std::vector<char>& out) {
  ResetStream(level);
  z_stream& stream = *m_stream;
  if (dictionarySize > 0) {
    const std::size_t used = std::min(dictionarySize, kWindow);
    if (deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary + dictionarySize - used),
                             static_cast<uInt>(used)) != Z_OK) {
      throw JobError(JobError::Code::kFailed, "deflateSetDictionary failed");
    }
  }
  // Room for all of it at once: deflate never grows data by more than the bound.
  const std::size_t start = out.size();
  out.resize(start + deflateBound(&stream, static_cast<uLong>(size)) + 16);
  stream.next_out = reinterpret_cast<Bytef*>(out.data() + start);
  stream.avail_out = static_cast<uInt>(out.size() - start);

  std::size_t fed = 0;
  int result = Z_OK;
  do {
    if (abort.load(std::memory_order_relaxed)) {
      out.resize(start);
      return false;
    }
    const std::size_t block = std::min(kFeedBlock, size - fed);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + fed));
    stream.avail_in = static_cast<uInt>(block);
    fed += block;
    const bool end = fed == size;
    // The last piece finishes the stream; every other one ends on a byte
    // boundary (an empty stored block), so that the next piece can follow.
    const int flush = !end ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH);
    result = deflate(&stream, flush);
    if (result == Z_STREAM_ERROR || stream.avail_in != 0) {
      throw JobError(JobError::Code::kFailed, "deflate output exceeded its bound");
    }
  } while (fed < size);
  if (last ? result != Z_STREAM_END : stream.avail_out == 0) {
    throw JobError(JobError::Code::kFailed, "deflate output exceeded its bound");
  }
  out.resize(out.size() - stream.avail_out);
  return true;
}

}  // namespace jobs
