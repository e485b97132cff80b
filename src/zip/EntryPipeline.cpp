#include "EntryPipeline.h"

#include <libdeflate.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iterator>

#include "ChunkCompressor.h"

namespace {

// Buffers handed back by the writer are kept for reuse up to this much.
constexpr std::size_t kSpareBytes = 4 << 20;
// A file that grows while it is read is read on by one worker, at most this
// many pieces ahead of the writer.
constexpr std::size_t kPiecesAheadWhileGrowing = 4;
constexpr unsigned kMaxWorkers = 4;

unsigned WorkerCount() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int usable = ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
  return std::clamp(static_cast<unsigned>(usable), 1u, kMaxWorkers);
}

}  // namespace

EntryPipeline::Entry::Entry(std::string path, int level, std::uint64_t plannedSize)
    : path(std::move(path)),
      level(level),
      plannedSize(plannedSize),
      plannedPieces(static_cast<std::size_t>(std::max<std::uint64_t>(1, (plannedSize + kPiece - 1) / kPiece))) {}

EntryPipeline::Entry::~Entry() {
  if (fd >= 0) ::close(fd);
}

EntryPipeline::EntryPipeline() = default;

EntryPipeline::~EntryPipeline() { Stop(); }

void EntryPipeline::Add(const std::shared_ptr<Entry>& entry) {
  std::lock_guard lock(m_mutex);
  if (m_workers.empty()) {
    for (unsigned i = WorkerCount(); i > 0; --i) m_workers.emplace_back([this] { Work(); });
  }
  m_queue.push_back(entry);
  if (m_claimWaiters > 0) m_workerWake.notify_all();
}

void EntryPipeline::Abort() {
  std::lock_guard lock(m_mutex);
  m_abort = true;
  m_workerWake.notify_all();
  m_writerWake.notify_all();
}

void EntryPipeline::Stop() {
  Abort();
  for (std::thread& worker : m_workers) worker.join();
  m_workers.clear();
}

EntryPipeline::Piece& EntryPipeline::PieceAt(Entry& entry, std::size_t index) {
  return *std::next(entry.pieces.begin(), static_cast<std::ptrdiff_t>(index - entry.released));
}

bool EntryPipeline::Claim(Task& task) {
  std::unique_lock lock(m_mutex);
  ++m_claimWaiters;
  m_workerWake.wait(lock, [this] {
    return m_abort || (!m_queue.empty() && m_aheadBytes < kAheadBytes && m_aheadEntries < kAheadEntries);
  });
  --m_claimWaiters;
  if (m_abort) return false;
  task.entry = m_queue.front();
  Entry& entry = *task.entry;
  task.index = entry.claimed++;
  task.finishEntry = entry.claimed == entry.plannedPieces;
  if (task.finishEntry) m_queue.pop_front();

  Piece& piece = entry.pieces.emplace_back();
  const std::uint64_t offset = static_cast<std::uint64_t>(task.index) * kPiece;
  piece.planned = static_cast<std::size_t>(
      std::clamp<std::uint64_t>(entry.plannedSize > offset ? entry.plannedSize - offset : 0, 1, kPiece));
  m_aheadBytes += piece.planned;
  if (task.index == 0) ++m_aheadEntries;
  return true;
}

void EntryPipeline::Work() {
  ChunkCompressor compressor;
  std::vector<char> buffer(ChunkCompressor::kWindow + kPiece);
  std::vector<char> output;
  Task task;
  while (Claim(task)) {
    Entry& entry = *task.entry;
    bool more = RunPiece(compressor, entry, task.index, buffer, output);
    // The last planned piece reads on while the file holds more than it did
    // when it was listed; no other worker can take these pieces.
    while (task.finishEntry && more) {
      std::size_t index = 0;
      {
        std::unique_lock lock(m_mutex);
        ++m_turnWaiters;
        m_workerWake.wait(lock, [&] { return m_abort || entry.pieces.size() < kPiecesAheadWhileGrowing; });
        --m_turnWaiters;
        if (m_abort) break;
        index = entry.claimed++;
        entry.pieces.emplace_back().planned = kPiece;
        m_aheadBytes += kPiece;
      }
      more = RunPiece(compressor, entry, index, buffer, output);
    }
    task.entry.reset();
  }
}

long long EntryPipeline::ReadPiece(Entry& entry, std::vector<char>& buffer, std::size_t window) {
  char* const data = buffer.data() + window;
  std::size_t filled = 0;
  while (filled < kPiece) {
    if (Aborted()) return -1;
    const ssize_t got = ::read(entry.fd, data + filled, std::min(kReadBlock, kPiece - filled));
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      std::lock_guard lock(m_mutex);
      entry.failure = "Cannot read " + entry.path + ": " + std::strerror(error);
      return -1;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return static_cast<long long>(filled);
}

bool EntryPipeline::RunPiece(ChunkCompressor& compressor, Entry& entry, std::size_t index,
                             std::vector<char>& buffer, std::vector<char>& output) {
  if (index == 0) {
    // The first piece's turn comes at once, and the file has not ended yet.
    if (Aborted()) return false;
  } else {
    std::unique_lock lock(m_mutex);
    ++m_turnWaiters;
    m_workerWake.wait(lock, [&] { return m_abort || entry.readTurn == index; });
    --m_turnWaiters;
    if (m_abort) return false;
    if (entry.ended) {
      // The file ended (or failed) in an earlier piece: this one holds nothing.
      Piece& piece = PieceAt(entry, index);
      m_aheadBytes -= piece.planned;
      piece.planned = 0;
      ++entry.readTurn;
      if (m_turnWaiters > 0) m_workerWake.notify_all();
      return false;
    }
  }

  // Our turn to read: no other worker touches the file or its tail now.
  if (index == 0) {
    entry.fd = ::open(entry.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (entry.fd < 0) {
      const int error = errno;
      std::lock_guard lock(m_mutex);
      entry.failure = "Cannot open " + entry.path + ": " + std::strerror(error);
    } else if (entry.plannedSize > kWholeEntry) {
      ::posix_fadvise(entry.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }
  }
  // The piece is read after the window of data that came before it.
  const std::size_t window = entry.tail.size();
  char* const data = buffer.data() + ChunkCompressor::kWindow;
  // An empty tail has no buffer, and memcpy takes none, even for 0 bytes.
  if (window > 0) std::memcpy(data - window, entry.tail.data(), window);
  const long long got = entry.fd >= 0 ? ReadPiece(entry, buffer, ChunkCompressor::kWindow) : -1;
  const bool failed = got < 0;
  const std::size_t size = failed ? 0 : static_cast<std::size_t>(got);
  const bool last = failed || size < kPiece;
  if (!last) {
    const std::size_t kept = std::min(ChunkCompressor::kWindow, window + size);
    entry.tail.assign(data + size - kept, data + size);
  }
  if (last && entry.fd >= 0) {
    ::close(entry.fd);
    entry.fd = -1;
  }
  {
    std::lock_guard lock(m_mutex);
    ++entry.readTurn;
    entry.ended = last;
    if (m_turnWaiters > 0) m_workerWake.notify_all();
  }
  if (failed) {
    FinishPiece(entry, index, output, 0, 0, true, true);
    return false;
  }

  output.clear();
  bool compressed = true;
  try {
    if (entry.level == 0) {
      output.assign(data, data + size);
    } else if (index == 0 && last && size <= kWholeEntry) {
      compressor.CompressWhole(entry.level, data, size, output);
    } else if ((index == 0 && last) || !compressor.CompressJoinable(entry.level, data, size, last, output)) {
      // An entry of one piece is one zlib stream, as zlib alone would make it.
      compressed = compressor.CompressPiece(entry.level, data - window, window, data, size, last, m_abort, output);
    }
  } catch (const std::exception& error) {
    std::lock_guard lock(m_mutex);
    entry.failure = "Cannot compress " + entry.path + ": " + error.what();
    compressed = false;
  }
  if (!compressed) {
    FinishPiece(entry, index, output, 0, 0, true, true);
    return false;
  }
  const std::uint32_t crc = libdeflate_crc32(0, data, size);
  FinishPiece(entry, index, output, size, crc, last, false);
  return !last;
}

void EntryPipeline::FinishPiece(Entry& entry, std::size_t index, std::vector<char>& output, std::uint64_t size,
                                std::uint32_t crc, bool last, bool failed) {
  std::lock_guard lock(m_mutex);
  Piece& piece = PieceAt(entry, index);
  piece.data.swap(output);
  // The worker goes on with a buffer the writer handed back, if there is one.
  output.clear();
  if (!m_spare.empty()) {
    output.swap(m_spare.back());
    m_spare.pop_back();
    m_spareBytes -= output.capacity();
  }
  piece.size = size;
  piece.crc = crc;
  piece.last = last;
  piece.failed = failed;
  piece.done = true;
  // From now on the piece costs what its buffer holds.
  m_aheadBytes = m_aheadBytes - piece.planned + piece.data.capacity();
  piece.planned = piece.data.capacity();
  if (m_writerWaiters > 0) m_writerWake.notify_one();
}

const EntryPipeline::Piece* EntryPipeline::WaitPiece(Entry& entry, std::size_t index) {
  std::unique_lock lock(m_mutex);
  ++m_writerWaiters;
  m_writerWake.wait(lock, [&] {
    return m_abort || (index < entry.released + entry.pieces.size() && PieceAt(entry, index).done);
  });
  --m_writerWaiters;
  if (m_abort) return nullptr;
  return &PieceAt(entry, index);
}

void EntryPipeline::ReleasePiece(Entry& entry) {
  std::lock_guard lock(m_mutex);
  Piece& piece = entry.pieces.front();
  m_aheadBytes -= piece.planned;
  if (piece.last) --m_aheadEntries;
  if (m_spareBytes + piece.data.capacity() <= kSpareBytes) {
    m_spareBytes += piece.data.capacity();
    m_spare.push_back(std::move(piece.data));
  }
  entry.pieces.pop_front();
  ++entry.released;
  // Workers waiting for room go on once half of it is free, not after
  // every entry; a worker waiting for its turn goes on at once.
  const bool halfFree = m_aheadBytes <= kAheadBytes / 2 && m_aheadEntries <= kAheadEntries / 2;
  if (m_turnWaiters > 0 || (m_claimWaiters > 0 && halfFree)) m_workerWake.notify_all();
}

std::string EntryPipeline::Failure(Entry& entry) {
  std::lock_guard lock(m_mutex);
  return entry.failure;
}
