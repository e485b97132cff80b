#include "EntryPipeline.h"

#include <fcntl.h>
#include <libdeflate.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <iterator>

#include "ChunkCompressor.h"
#include "FolderHandle.h"
#include "LeftOutText.h"
#include "base/Translation.h"
#include "base/UsableCores.h"

namespace jobs {

namespace {

// Buffers handed back by the writer are kept for reuse up to this much.
constexpr std::size_t kSpareBytes = 2 << 20;
// A file that grows while it is read is read on by one worker, at most this
// many pieces ahead of the writer.
constexpr std::size_t kPiecesAheadWhileGrowing = 4;
// A compressed piece whose buffer is this much larger than it is copied to
// a buffer of its own size, so that a tiny entry does not hold (and count
// against the bytes ahead) a buffer once grown for a large piece.
constexpr std::size_t kSlack = 4096;
// The workers together keep at most this much of such buffers for their next
// pieces, each at most one large piece's or a batch's worth: memory stays
// the same whatever the number of workers.
constexpr std::size_t kWorkersSpareBytes = 4 << 20;

// Workers the pipeline starts with; one more for every two pieces of data waiting.
constexpr std::size_t kFirstWorkers = 2;

}  // namespace

EntryPipeline::Entry::Entry(std::string path, int level, std::uint64_t plannedSize, Listed listed,
                            std::shared_ptr<const FolderHandle> folder)
    : path(std::move(path)), level(level), plannedSize(plannedSize), listed(listed), folder(std::move(folder)) {}

EntryPipeline::Entry::~Entry() = default;

EntryPipeline::EntryPipeline()
    : EntryPipeline(jobs::PipelineSizing::ForCores(base::UsableCores(), kAheadBytes / 2)) {}

EntryPipeline::EntryPipeline(jobs::PipelineSizing sizing) : m_sizing(sizing) {}

EntryPipeline::~EntryPipeline() { Stop(); }

// What one worker keeps from piece to piece: no allocation per entry.
class EntryPipeline::Worker {
 public:
  Worker(std::size_t piece, std::size_t spareBytes)
      : buffer(std::make_unique_for_overwrite<char[]>(ChunkCompressor::kWindow + piece)), m_spareBytes(spareBytes) {}
  ChunkCompressor compressor;
  // A piece's data, after room for the kWindow bytes it is primed with.
  const std::unique_ptr<char[]> buffer;
  std::vector<Result> results;

  std::vector<char> TakeBuffer() {
    if (m_buffers.empty()) return {};
    std::vector<char> taken = std::move(m_buffers.back());
    m_buffers.pop_back();
    m_bufferBytes -= taken.capacity();
    taken.clear();
    return taken;
  }
  // Keeps a buffer for a next piece, if there is room for it; false leaves it with the caller.
  bool KeepBuffer(std::vector<char>& buffer) {
    if (m_buffers.size() >= kBatchEntries || m_bufferBytes + buffer.capacity() > m_spareBytes) return false;
    m_bufferBytes += buffer.capacity();
    m_buffers.push_back(std::move(buffer));
    return true;
  }

 private:
  const std::size_t m_spareBytes;
  std::vector<std::vector<char>> m_buffers;  // for the next pieces' compressed data
  std::size_t m_bufferBytes = 0;
};

void EntryPipeline::Add(const std::shared_ptr<Entry>& entry) {
  std::lock_guard lock(m_mutex);
  entry->plannedPieces =
      static_cast<std::size_t>(std::max<std::uint64_t>(1, (entry->plannedSize + m_sizing.piece - 1) / m_sizing.piece));
  m_queue.push_back(entry);
  m_queuedBytes += entry->plannedSize;
  // Workers start as the data waiting for them call for them: a tree of tiny
  // files, whose walk is the slower side, keeps a few busy rather than many
  // waiting on one another; large files soon have one on every core.
  const std::size_t wanted = std::min<std::size_t>(
      std::max<std::size_t>(static_cast<std::size_t>(m_queuedBytes / (2 * m_sizing.piece)), kFirstWorkers),
      m_sizing.workers);
  while (m_workers.size() < wanted) m_workers.emplace_back([this] { Work(); });
  if (m_claimWaiters > 0 && ClaimReady()) m_workerWake.notify_all();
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

bool EntryPipeline::ClaimReady() const {
  if (m_queue.empty() || m_aheadBytes >= kAheadBytes || m_aheadEntries >= kAheadEntries) return false;
  return m_flush || m_queue.size() >= kBatchEntries || m_queuedBytes >= kBatchBytes;
}

bool EntryPipeline::Claim(std::vector<Task>& tasks) {
  std::unique_lock lock(m_mutex);
  ++m_claimWaiters;
  m_workerWake.wait(lock, [this] { return m_abort || ClaimReady(); });
  --m_claimWaiters;
  if (m_abort) return false;
  std::size_t batchBytes = 0;
  while (true) {
    Entry& entry = *m_queue.front();
    const bool whole = entry.plannedPieces == 1;
    // A batch is whole small entries; a large entry's piece goes alone.
    if (!tasks.empty() && (!whole || batchBytes + entry.plannedSize > kBatchBytes)) break;
    Task& task = tasks.emplace_back();
    task.entry = m_queue.front();
    task.index = entry.claimed++;
    task.finishEntry = entry.claimed == entry.plannedPieces;
    if (task.finishEntry) m_queue.pop_front();

    Piece& piece = entry.pieces.emplace_back();
    const std::uint64_t offset = static_cast<std::uint64_t>(task.index) * m_sizing.piece;
    piece.planned = static_cast<std::size_t>(
        std::clamp<std::uint64_t>(entry.plannedSize > offset ? entry.plannedSize - offset : 0, 1, m_sizing.piece));
    m_queuedBytes -= std::min<std::uint64_t>(m_queuedBytes, piece.planned);
    m_aheadBytes += piece.planned;
    if (task.index == 0) ++m_aheadEntries;
    batchBytes += piece.planned;
    if (!whole || tasks.size() >= kBatchEntries || m_queue.empty() || m_aheadBytes >= kAheadBytes ||
        m_aheadEntries >= kAheadEntries) {
      break;
    }
  }
  return true;
}

void EntryPipeline::Work() {
  const std::size_t piece = m_sizing.piece;
  Worker worker(piece, std::min(piece + piece / 8, kWorkersSpareBytes / m_sizing.workers));
  std::vector<Task> tasks;
  while (Claim(tasks)) {
    for (const Task& task : tasks) {
      Entry& entry = *task.entry;
      const bool more = RunPiece(worker, entry, task.index);
      // A large entry's pieces are awaited by the writer and by the worker
      // whose turn to read comes next: they go out at once.
      if (entry.plannedPieces > 1 || more) Publish(worker);
      // The last planned piece reads on while the file holds more than it
      // did when it was listed; no other worker can take these pieces.
      if (task.finishEntry && more) ReadOn(worker, entry);
    }
    Publish(worker);
    tasks.clear();
  }
}

void EntryPipeline::ReadOn(Worker& worker, Entry& entry) {
  bool more = true;
  while (more) {
    std::size_t index = 0;
    {
      std::unique_lock lock(m_mutex);
      ++m_turnWaiters;
      m_workerWake.wait(lock, [&] { return m_abort || entry.pieces.size() < kPiecesAheadWhileGrowing; });
      --m_turnWaiters;
      if (m_abort) return;
      index = entry.claimed++;
      entry.pieces.emplace_back().planned = m_sizing.piece;
      m_aheadBytes += m_sizing.piece;
    }
    more = RunPiece(worker, entry, index);
    Publish(worker);
  }
}

void EntryPipeline::OpenListed(Entry& entry) {
  // A pipe put in the file's place must not block the open, and a link must
  // not lead elsewhere.
  const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (entry.listed.selected ? 0 : O_NOFOLLOW);
  if (entry.folder) {
    const char* name = entry.path.c_str() + entry.path.rfind('/') + 1;
    entry.fd = base::UniqueFd(::openat(entry.folder->Fd(), name, flags));
    entry.folder.reset();
  } else {
    entry.fd = base::UniqueFd(::open(entry.path.c_str(), flags));
  }
  if (entry.fd.Get() < 0) {
    const int error = errno;
    std::lock_guard lock(m_mutex);
    if (error == ELOOP && !entry.listed.selected) {
      entry.leftOut = NotTheListedFileText(entry.path);
    } else {
      entry.failure = base::FormatText(base::Tr("ZipJob", "Cannot open %1: %2"), {entry.path, std::strerror(error)});
    }
    return;
  }
  struct stat info {};
  if (::fstat(entry.fd.Get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_dev != entry.listed.device ||
      info.st_ino != entry.listed.inode) {
    entry.fd = base::UniqueFd();
    std::lock_guard lock(m_mutex);
    entry.leftOut = NotTheListedFileText(entry.path);
    return;
  }
  if (entry.plannedSize > kWholeEntry) ::posix_fadvise(entry.fd.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

long long EntryPipeline::ReadPiece(Entry& entry, char* data) {
  std::size_t filled = 0;
  while (filled < m_sizing.piece) {
    if (Aborted()) return -1;
    const std::size_t wanted = std::min(kReadBlock, m_sizing.piece - filled);
    const ssize_t got = ::read(entry.fd.Get(), data + filled, wanted);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      std::lock_guard lock(m_mutex);
      entry.failure = base::FormatText(base::Tr("ZipJob", "Cannot read %1: %2"), {entry.path, std::strerror(error)});
      return -1;
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    entry.read += static_cast<std::uint64_t>(got);
    // A short read that leaves the file as long as it was listed is its
    // end; a tiny file costs no further read to be told so.
    if (static_cast<std::size_t>(got) < wanted && entry.read == entry.plannedSize) break;
  }
  return static_cast<long long>(filled);
}

bool EntryPipeline::RunPiece(Worker& worker, Entry& entry, std::size_t index) {
  // An entry of one planned piece is this worker's alone (it reads on
  // itself if the file grew): its turn passes when its result is handed
  // over, with no lock of its own.
  const bool alone = index == 0 && entry.plannedPieces == 1;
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
  if (index == 0) OpenListed(entry);
  // The piece is read after the window of data that came before it.
  const std::size_t window = entry.tail.size();
  char* const data = worker.buffer.get() + ChunkCompressor::kWindow;
  // An empty tail has no buffer, and memcpy takes none, even for 0 bytes.
  if (window > 0) std::memcpy(data - window, entry.tail.data(), window);
  const long long got = entry.fd.Get() >= 0 ? ReadPiece(entry, data) : -1;
  const bool failed = got < 0;
  const std::size_t size = failed ? 0 : static_cast<std::size_t>(got);
  const bool last = failed || size < m_sizing.piece;
  if (!last) {
    const std::size_t kept = std::min(ChunkCompressor::kWindow, window + size);
    entry.tail.assign(data + size - kept, data + size);
  } else {
    // An entry may wait long after it is read, with thousands of others.
    std::vector<char>().swap(entry.tail);
  }
  if (last && entry.fd.Get() >= 0) {
    entry.fd = base::UniqueFd();
  }
  if (!alone) {
    std::lock_guard lock(m_mutex);
    ++entry.readTurn;
    entry.ended = last;
    if (m_turnWaiters > 0) m_workerWake.notify_all();
  }
  std::vector<char> output = worker.TakeBuffer();
  if (failed) {
    AddResult(worker, entry, index, output, 0, 0, true, true);
    return false;
  }

  bool compressed = true;
  try {
    const bool whole = index == 0 && last;
    if (entry.level == 0) {
      output.assign(data, data + size);
    } else if (whole && size <= kWholeEntry) {
      worker.compressor.CompressWhole(entry.level, data, size, output);
    } else if (worker.compressor.StoreIfIncompressible(data, size, last, output)) {
      // Nothing to gain: stored blocks, as deflate would have chosen.
    } else if (whole) {
      worker.compressor.CompressWhole(entry.level, data, size, output);
    } else if (!worker.compressor.CompressJoinable(entry.level, data, size, last, output)) {
      // zlib only where a piece must join the next and libdeflate's did not.
      compressed =
          worker.compressor.CompressPiece(entry.level, data - window, window, data, size, last, m_abort, output);
    }
  } catch (const std::exception& error) {
    std::lock_guard lock(m_mutex);
    entry.failure = base::FormatText(base::Tr("ZipJob", "Cannot compress %1: %2"), {entry.path, error.what()});
    compressed = false;
  }
  if (!compressed) {
    output.clear();
    AddResult(worker, entry, index, output, 0, 0, true, true);
    return false;
  }
  const std::uint32_t crc = libdeflate_crc32(0, data, size);
  AddResult(worker, entry, index, output, size, crc, last, false);
  return !last;
}

void EntryPipeline::AddResult(Worker& worker, Entry& entry, std::size_t index, std::vector<char>& output,
                              std::uint64_t size, std::uint32_t crc, bool last, bool failed) {
  Result& result = worker.results.emplace_back();
  if (output.capacity() > 2 * output.size() + kSlack) {
    result.data.assign(output.begin(), output.end());
    worker.KeepBuffer(output);
  } else {
    result.data = std::move(output);
  }
  result.entry = &entry;
  result.index = index;
  result.size = size;
  result.crc = crc;
  result.last = last;
  result.failed = failed;
  result.passTurn = index == 0 && entry.plannedPieces == 1;
}

void EntryPipeline::Publish(Worker& worker) {
  if (worker.results.empty()) return;
  std::lock_guard lock(m_mutex);
  for (Result& result : worker.results) {
    Entry& entry = *result.entry;
    if (result.passTurn) {
      ++entry.readTurn;
      entry.ended = result.last;
    }
    Piece& piece = PieceAt(entry, result.index);
    piece.data = std::move(result.data);
    piece.size = result.size;
    piece.crc = result.crc;
    piece.last = result.last;
    piece.failed = result.failed;
    piece.done = true;
    // From now on the piece costs what its buffer holds.
    m_aheadBytes = m_aheadBytes - piece.planned + piece.data.capacity();
    piece.planned = piece.data.capacity();
  }
  worker.results.clear();
  // The worker goes on with buffers the writer handed back.
  while (!m_spare.empty()) {
    const std::size_t capacity = m_spare.back().capacity();
    if (!worker.KeepBuffer(m_spare.back())) break;
    m_spareBytes -= capacity;
    m_spare.pop_back();
  }
  if (m_writerWaiters > 0) m_writerWake.notify_one();
}

const EntryPipeline::Piece* EntryPipeline::WaitPiece(Entry& entry, std::size_t index) {
  std::unique_lock lock(m_mutex);
  if (!m_flush) {
    // From the first piece the writer takes on, no batch waits to be full.
    m_flush = true;
    if (m_claimWaiters > 0 && ClaimReady()) m_workerWake.notify_all();
  }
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
  // Workers waiting for room go on once a quarter of it is free, not after
  // every entry; a worker waiting for its turn goes on at once.
  const bool roomFree = m_aheadBytes <= kAheadBytes * 3 / 4 && m_aheadEntries <= kAheadEntries / 2;
  if (m_turnWaiters > 0 || (m_claimWaiters > 0 && roomFree)) m_workerWake.notify_all();
}

std::string EntryPipeline::Failure(Entry& entry) {
  std::lock_guard lock(m_mutex);
  return entry.failure;
}

std::string EntryPipeline::LeftOut(Entry& entry) {
  std::lock_guard lock(m_mutex);
  return entry.leftOut;
}

}  // namespace jobs
