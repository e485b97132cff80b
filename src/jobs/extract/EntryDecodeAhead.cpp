#include "EntryDecodeAhead.h"

#include <libdeflate.h>

#include <algorithm>
#include <optional>
#include <system_error>

#include "format/zip/EntryDecryption.h"
#include "format/zip/ZipError.h"
#include "format/zip/methods/MethodDecoder.h"
#include "jobs/zip/ZipArchiveCallback.h"

namespace jobs {

namespace {

constexpr std::uint64_t kRingSize = 8u << 20;
constexpr std::uint64_t kPieceSize = 1u << 20;
// Bounds the pieces in flight when entries are tiny or empty.
constexpr std::size_t kMaxPiecesInFlight = 4096;
constexpr std::size_t kBlockSize = 65536;
constexpr std::uint16_t kMethodStored = 0;
constexpr std::uint16_t kMethodDeflated = 8;
// General purpose flags: encrypted, strong encryption.
constexpr std::uint16_t kEncryptionFlags = 0x0001 | 0x0040;

// A read that fails leaves the entry to the reader's own path, which tells
// what is wrong.
bool ReadFully(const zipformat::ArchiveBytes& bytes, char* buffer, std::uint64_t size, std::uint64_t at) {
  try {
    return bytes.Read(at, buffer, static_cast<std::size_t>(size));
  } catch (const JobError&) {
    return false;
  }
}

}  // namespace

// One worker's decoders and its buffer for packed data, made once.
class EntryDecodeAhead::Worker {
 public:
  Worker() : m_whole(libdeflate_alloc_decompressor()) {}
  ~Worker() { libdeflate_free_decompressor(m_whole); }
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Decodes a whole entry into `out` (room for its size).
  Verdict DecodeWhole(const zipformat::ArchiveBytes& bytes, const ZipEntryPlace& place, char* out) {
    if (place.method == kMethodStored) {
      if (!ReadFully(bytes, out, place.size, place.dataStart)) return Verdict::kFailed;
    } else {
      if (!m_whole || !ReadFully(bytes, Packed(), place.packedSize, place.dataStart)) return Verdict::kFailed;
      std::size_t produced = 0;
      if (libdeflate_deflate_decompress(m_whole, Packed(), place.packedSize, out, place.size, &produced) !=
              LIBDEFLATE_SUCCESS ||
          produced != place.size) {
        return Verdict::kFailed;
      }
    }
    return libdeflate_crc32(0, out, place.size) == place.crc ? Verdict::kPassed : Verdict::kFailed;
  }

  // Where data that are only checked go.
  char* Scratch() {
    if (!m_scratch) m_scratch = std::make_unique_for_overwrite<char[]>(kMaxWholeEntry);
    return m_scratch.get();
  }

  // Streaming: Start, then Fill piece by piece, then End. The data go
  // through the format's own decoder of the method, as the reader's do.
  bool Start(const zipformat::ArchiveBytes& bytes, const ZipEntryPlace& place) {
    m_place = place;
    m_crc = 0;
    m_range.emplace(bytes, place.dataStart, place.packedSize);
    const zipformat::MethodParameters entry{place.method, place.flags, place.size, place.packedSize};
    try {
      m_decoder = zipformat::MakeMethodDecoder(entry, *m_range);
    } catch (const JobError&) {
      m_decoder.reset();
    }
    return m_decoder != nullptr;
  }

  // The next `size` bytes of the entry's data; false when they cannot all be had.
  bool Fill(char* out, std::size_t size) {
    auto* next = reinterpret_cast<std::uint8_t*>(out);
    try {
      for (std::size_t left = size; left > 0;) {
        const std::size_t got = m_decoder->Read(next, left);
        if (got == 0) return false;
        next += got;
        left -= got;
      }
    } catch (const JobError&) {
      return false;
    }
    m_crc = libdeflate_crc32(m_crc, out, size);
    return true;
  }

  // After the last piece: how the data fared, the data having to end there.
  Verdict End() {
    std::uint8_t spare = 0;
    try {
      if (m_decoder->Read(&spare, 1) != 0) return Verdict::kFailed;
    } catch (const JobError&) {
      return Verdict::kFailed;
    }
    return m_crc == m_place.crc ? Verdict::kPassed : Verdict::kCrcMismatch;
  }

 private:
  char* Packed() {
    if (!m_packed) m_packed = std::make_unique_for_overwrite<char[]>(kMaxWholeEntry);
    return m_packed.get();
  }

  libdeflate_decompressor* m_whole;
  std::unique_ptr<char[]> m_packed;
  std::unique_ptr<char[]> m_scratch;
  ZipEntryPlace m_place;
  std::optional<zipformat::ArchiveRange> m_range;
  std::unique_ptr<zipformat::MethodDecoder> m_decoder;
  std::uint32_t m_crc = 0;
};

bool EntryDecodeAhead::Decodable(const ZipEntryPlace& place) {
  if ((place.flags & kEncryptionFlags) != 0) return false;
  if (place.method == kMethodStored) return place.packedSize == place.size;
  return place.method == kMethodDeflated;
}

namespace {

bool IsWhole(const ZipEntryPlace& place) { return !EntryDecodeAhead::IsStreamed(place.size, place.packedSize); }

}  // namespace

EntryDecodeAhead::EntryDecodeAhead(std::shared_ptr<const zipformat::ArchiveBytes> bytes, JobSupply supply,
                                   unsigned threads, bool keepData)
    : m_bytes(std::move(bytes)), m_keepData(keepData), m_supply(std::move(supply)) {
  if (!PeekJob()) return;
  if (m_keepData) m_ring = std::make_unique_for_overwrite<char[]>(kRingSize);
  m_pieces.resize(kMaxPiecesInFlight);
  try {
    for (unsigned i = 0; i < std::max(1u, threads); ++i) m_threads.emplace_back([this] { Run(); });
  } catch (const std::system_error&) {
    // Fewer workers than asked; with none, the reader reads every entry.
  }
  if (m_threads.empty()) {
    m_next.reset();
    m_supplyEnded = true;
  }
}

bool EntryDecodeAhead::PeekJob() {
  if (!m_next && !m_supplyEnded) {
    Job job;
    if (m_supply(&job)) {
      m_next = job;
    } else {
      m_supplyEnded = true;
    }
  }
  return m_next.has_value();
}

EntryDecodeAhead::Job EntryDecodeAhead::TakeJob() {
  const Job job = *m_next;
  m_next.reset();
  return job;
}

EntryDecodeAhead::~EntryDecodeAhead() {
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_stop = true;
  }
  m_workerWake.notify_all();
  m_callerWake.notify_all();
  for (std::thread& thread : m_threads) thread.join();
}

template <typename Ready>
void EntryDecodeAhead::WorkerWait(std::unique_lock<std::mutex>& lock, Ready ready) {
  ++m_idleWorkers;
  m_workerWake.wait(lock, ready);
  --m_idleWorkers;
}

template <typename Ready>
void EntryDecodeAhead::CallerWait(std::unique_lock<std::mutex>& lock, Ready ready) {
  m_callerWaits = true;
  m_callerWake.wait(lock, ready);
  m_callerWaits = false;
}

void EntryDecodeAhead::WakeCaller() {
  if (m_callerWaits) m_callerWake.notify_one();
}

char* EntryDecodeAhead::DataOf(const Piece& piece) const { return m_ring.get() + piece.start % kRingSize; }

bool EntryDecodeAhead::Reserve(std::uint64_t index, bool whole, std::size_t size, std::uint64_t* number) {
  if (m_nextPiece - m_firstPiece == m_pieces.size()) return false;
  const std::uint64_t bytes = m_keepData ? size : 0;
  std::uint64_t start = m_head;
  // A piece never wraps around the ring's end.
  if (start % kRingSize + bytes > kRingSize) start += kRingSize - start % kRingSize;
  const std::uint64_t oldest = m_nextPiece > m_firstPiece ? PieceAt(m_firstPiece).start : start;
  if (start + bytes - oldest > kRingSize) return false;
  *number = m_nextPiece++;
  PieceAt(*number) = Piece{index, whole, start, size, false, false, Verdict::kPassed};
  m_head = start + bytes;
  WakeCaller();
  return true;
}

void EntryDecodeAhead::Run() {
  Worker worker;
  std::unique_lock<std::mutex> lock(m_mutex);
  while (true) {
    std::uint64_t number = 0;
    bool reserved = false;
    WorkerWait(lock, [&] {
      while (PeekJob() && m_next->index < m_skipBelow) TakeJob();
      if (m_stop || m_streaming || !PeekJob()) return m_stop || !PeekJob();
      const Job& next = *m_next;
      reserved = !IsWhole(next.place) || Reserve(next.index, true, next.place.size, &number);
      return reserved;
    });
    if (m_stop || !PeekJob()) return;
    const Job job = TakeJob();
    if (!IsWhole(job.place)) {
      if (m_keepData) {
        DecodeStreamed(worker, job, lock);
      } else {
        CheckStreamed(worker, job, lock);
      }
      continue;
    }
    lock.unlock();
    char* out = m_keepData ? DataOf(PieceAt(number)) : worker.Scratch();
    const Verdict verdict = worker.DecodeWhole(*m_bytes, job.place, out);
    lock.lock();
    Piece& piece = PieceAt(number);
    piece.done = true;
    piece.last = true;
    piece.verdict = verdict;
    WakeCaller();
  }
}

void EntryDecodeAhead::DecodeStreamed(Worker& worker, const Job& job, std::unique_lock<std::mutex>& lock) {
  // The next job waits until this one's last piece is reserved: pieces lie
  // in the ring in the order they are taken.
  m_streaming = true;
  const ZipEntryPlace& place = job.place;
  lock.unlock();
  bool sound = worker.Start(*m_bytes, place);
  lock.lock();
  std::uint64_t left = place.size;
  while (true) {
    const std::size_t size = static_cast<std::size_t>(std::min(left, kPieceSize));
    std::uint64_t number = 0;
    WorkerWait(lock, [&] { return m_stop || job.index < m_skipBelow || Reserve(job.index, false, size, &number); });
    if (m_stop || job.index < m_skipBelow) break;  // no piece of it is pending
    lock.unlock();
    sound = sound && worker.Fill(DataOf(PieceAt(number)), size);
    left -= size;
    const bool last = !sound || left == 0;
    const Verdict verdict = !sound ? Verdict::kFailed : last ? worker.End() : Verdict::kPassed;
    lock.lock();
    Piece& piece = PieceAt(number);
    if (!sound) piece.size = 0;  // nothing of it is worth handing on
    piece.done = true;
    piece.last = last;
    piece.verdict = verdict;
    WakeCaller();
    if (last) break;
  }
  m_streaming = false;
  WakeCaller();
  if (m_idleWorkers > 0) m_workerWake.notify_all();
}

void EntryDecodeAhead::CheckStreamed(Worker& worker, const Job& job, std::unique_lock<std::mutex>& lock) {
  // All the pieces are placed at once, so that the next jobs need not wait
  // for this one; none holds data. Their number stays within half the
  // pieces in flight.
  m_streaming = true;
  const ZipEntryPlace& place = job.place;
  const std::uint64_t maxCount = m_pieces.size() / 2;
  const std::uint64_t pieceSize = std::max(kPieceSize, (place.size + maxCount - 1) / maxCount);
  const std::uint64_t count = std::max<std::uint64_t>(1, (place.size + pieceSize - 1) / pieceSize);
  WorkerWait(lock, [&] {
    return m_stop || job.index < m_skipBelow || m_pieces.size() - (m_nextPiece - m_firstPiece) >= count;
  });
  m_streaming = false;
  WakeCaller();
  if (m_idleWorkers > 0) m_workerWake.notify_all();
  if (m_stop || job.index < m_skipBelow) return;
  const std::uint64_t first = m_nextPiece;
  for (std::uint64_t k = 0; k < count; ++k) {
    PieceAt(m_nextPiece++) =
        Piece{job.index, false, m_head, static_cast<std::size_t>(std::min(pieceSize, place.size - k * pieceSize)),
              false, false, Verdict::kPassed};
  }
  lock.unlock();
  bool sound = worker.Start(*m_bytes, place);
  for (std::uint64_t k = 0; k < count; ++k) {
    const std::size_t size = PieceAt(first + k).size;  // set above, read only since
    for (std::size_t at = 0; sound && at < size;) {
      const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceSize, size - at));
      sound = worker.Fill(worker.Scratch(), chunk);
      at += chunk;
    }
    const bool last = !sound || k + 1 == count;
    const Verdict verdict = !sound ? Verdict::kFailed : last ? worker.End() : Verdict::kPassed;
    lock.lock();
    const bool dropped = m_stop || job.index < m_skipBelow;
    Piece& piece = PieceAt(first + k);
    if (!sound) piece.size = 0;
    piece.done = true;
    piece.last = last;
    piece.verdict = verdict;
    if (last || dropped) {
      for (std::uint64_t rest = k + 1; rest < count; ++rest) {
        PieceAt(first + rest).size = 0;
        PieceAt(first + rest).done = true;
      }
      WakeCaller();
      return;
    }
    WakeCaller();
    lock.unlock();
  }
}

void EntryDecodeAhead::DropOldest(std::unique_lock<std::mutex>& lock) {
  CallerWait(lock, [&] { return PieceAt(m_firstPiece).done; });
  ++m_firstPiece;
  // Workers waiting for room go on once half of the ring is free, not
  // after every entry.
  const bool halfFree = m_nextPiece - m_firstPiece <= m_pieces.size() / 2 &&
                        (m_firstPiece == m_nextPiece || m_head - PieceAt(m_firstPiece).start <= kRingSize / 2);
  if (m_idleWorkers > 0 && halfFree) m_workerWake.notify_all();
}

bool EntryDecodeAhead::Begin(std::uint64_t index) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (m_holding) DropOldest(lock);
  m_holding = false;
  m_entryOpen = false;
  m_skipBelow = index;
  if (m_streaming && m_idleWorkers > 0) m_workerWake.notify_all();  // it may stream an entry no longer wanted
  // Drop what was not taken, until the first piece of a later entry, or of
  // this one, is in the ring.
  while (true) {
    while (PeekJob() && m_next->index < index) TakeJob();  // never taken
    if (m_firstPiece < m_nextPiece) {
      if (PieceAt(m_firstPiece).index >= index) break;
      DropOldest(lock);
    } else if (m_streaming || (PeekJob() && m_next->index == index)) {
      // A worker is on it.
      CallerWait(lock, [&] { return m_firstPiece < m_nextPiece || !m_streaming; });
      if (!m_streaming && m_firstPiece == m_nextPiece && PeekJob() && m_next->index == index) {
        CallerWait(lock, [&] { return m_firstPiece < m_nextPiece; });
      }
    } else {
      return false;  // not among the jobs
    }
  }
  const Piece& first = PieceAt(m_firstPiece);
  if (first.index != index) return false;
  if (first.whole) {
    CallerWait(lock, [&] { return first.done; });
    if (first.verdict != Verdict::kPassed) {
      m_holding = true;  // dropped by the next call
      return false;
    }
  }
  m_entryOpen = true;
  m_result = Verdict::kPassed;
  return true;
}

bool EntryDecodeAhead::Next(const char** data, std::size_t* size) {
  std::unique_lock<std::mutex> lock(m_mutex);
  if (!m_entryOpen) return false;
  if (m_holding) {
    const bool last = PieceAt(m_firstPiece).last;
    m_result = PieceAt(m_firstPiece).verdict;
    DropOldest(lock);
    m_holding = false;
    if (last) {
      m_entryOpen = false;
      return false;
    }
  }
  // The entry's next piece is the oldest in the ring once its worker has it.
  CallerWait(lock, [&] { return m_firstPiece < m_nextPiece && PieceAt(m_firstPiece).done; });
  const Piece& next = PieceAt(m_firstPiece);
  m_holding = true;
  *data = m_keepData ? DataOf(next) : nullptr;
  *size = next.size;
  return true;
}

void HandOnInBlocks(const char* data, std::size_t size, CZipActionCallback* callback,
                    const std::function<void(const char*, std::size_t)>& sink) {
  for (std::size_t at = 0; at < size;) {
    const std::size_t block = std::min(kBlockSize, size - at);
    if (data && sink) sink(data + at, block);
    at += block;
    if (callback && !callback->Callback(block)) {
      throw zipformat::ZipError(JobError::Code::kCancelled);
    }
  }
}

}  // namespace jobs
