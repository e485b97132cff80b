// Reads and compresses the files of a new archive on worker threads, ahead
// of the archive writer, which takes each entry's data in archive order.
//
// Entries are queued in archive order as the job walks the selection. An
// entry is cut into pieces (of the size PipelineSizing gives: 1 MiB on up to
// four cores, 512 KiB on more): a file that fits in one piece is
// read and compressed by one worker; a larger file's pieces are read in turn
// (so that each is primed with the bytes actually read before it) and
// compressed in parallel. A file is read until its end, whatever its size
// was when it was listed.
//
// A file is read only if it is still the one the walk listed: opened
// without following a link (but for a selected item, taken for what it
// points to) and without waiting on a pipe, and checked to be a regular file
// of the listed device and inode. Anything else is left out of the archive,
// its entry never begun, with a text that names it (LeftOut()).
//
// Small entries go to the workers in batches (kBatchEntries, kBatchBytes):
// a worker claims a batch under one lock and hands its results to the writer
// under one more, so a tree of tiny files costs a lock and at most one
// wake-up per batch, not several per file. Until the writer asks for its
// first piece, workers are woken only for a full batch.
//
// Only the writer reports progress; workers check the abort flag after
// every block, so a cancel stops them within one block. The data held ahead
// of the writer is bounded (kAheadBytes), and so is what the workers hold
// (PipelineSizing: one worker a core, with pieces that shrink as they grow
// in number), so memory stays small for any tree on any machine.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "PipelineSizing.h"
#include "base/UniqueFd.h"

namespace jobs {

class ChunkCompressor;
class FolderHandle;

class EntryPipeline {
 public:
  static constexpr std::size_t kReadBlock = 65536;
  // Entries up to this size are compressed without first sampling whether
  // deflate can shrink them (see ChunkCompressor).
  static constexpr std::size_t kWholeEntry = 256 * 1024;
  static constexpr std::size_t kAheadBytes = 8 << 20;
  static constexpr std::size_t kAheadEntries = 4096;
  static constexpr std::size_t kBatchEntries = 32;
  static constexpr std::size_t kBatchBytes = 256 * 1024;

  // One piece of an entry's data as the writer takes it.
  struct Piece {
    std::vector<char> data;        // compressed (or stored) bytes
    std::uint64_t size = 0;        // bytes of file data it holds
    std::uint32_t crc = 0;         // CRC-32 of those bytes
    bool done = false;
    bool last = false;             // the entry's data end with this piece
    bool failed = false;           // reading failed or was aborted: see Entry
    std::size_t planned = 0;       // bytes counted against kAheadBytes
  };

  // The file as the walk saw it.
  struct Listed {
    dev_t device = 0;
    ino_t inode = 0;
    bool selected = false;  // a selected item: a link to it is followed
  };

  class Entry {
   public:
    // `folder`, when given, is the open folder that holds the file.
    Entry(std::string path, int level, std::uint64_t plannedSize, Listed listed,
          std::shared_ptr<const FolderHandle> folder = nullptr);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    const std::string path;
    const int level;                // 0 stores, 1..9 deflate
    const std::uint64_t plannedSize;
    const Listed listed;

   private:
    friend class EntryPipeline;
    // Guarded by the pipeline's mutex.
    std::size_t plannedPieces = 1;  // in the pipeline's piece size, set as it is added
    // In order; the front one has index `released`. A list, as it costs
    // nothing while empty (every entry of a large tree waits with one).
    std::list<Piece> pieces;
    std::size_t released = 0;
    std::size_t claimed = 0;
    std::size_t readTurn = 0;       // the next piece to be read
    bool ended = false;             // end of file seen, or reading failed
    std::string failure;            // text naming the file, when reading failed
    std::string leftOut;            // text naming the file, when it is left out
    // Touched only by the worker whose turn it is to read.
    std::shared_ptr<const FolderHandle> folder;  // let go of once the file is open
    base::UniqueFd fd;
    std::uint64_t read = 0;         // bytes read so far
    std::vector<char> tail;         // the last kWindow bytes read so far
  };

  // Sized for the cores the process may run on.
  EntryPipeline();
  explicit EntryPipeline(jobs::PipelineSizing sizing);
  ~EntryPipeline();
  EntryPipeline(const EntryPipeline&) = delete;
  EntryPipeline& operator=(const EntryPipeline&) = delete;

  // Queues an entry (its level 0 stores, 1..9 deflates at that level); the
  // workers start with the first one.
  void Add(const std::shared_ptr<Entry>& entry);

  // Writer side: waits for piece `index` of the entry (pieces come in order,
  // the one marked `last` ends them). Null after an abort.
  const Piece* WaitPiece(Entry& entry, std::size_t index);
  // Hands back the entry's oldest piece once the writer has taken it.
  void ReleasePiece(Entry& entry);
  // Text naming the file whose reading failed.
  std::string Failure(Entry& entry);
  // Text naming the file when it is not the one listed: its entry is left
  // out. Empty for every other entry.
  std::string LeftOut(Entry& entry);

  // Stops every worker within one block; waiting writers get null.
  void Abort();
  bool Aborted() const { return m_abort.load(std::memory_order_relaxed); }
  // Aborts and joins the workers.
  void Stop();

 private:
  struct Task {
    std::shared_ptr<Entry> entry;
    std::size_t index = 0;
    bool finishEntry = false;       // read on to the end of the file
  };
  // A piece a worker has read and compressed, not yet handed to the writer.
  struct Result {
    Entry* entry = nullptr;         // kept alive by the worker's task
    std::size_t index = 0;
    std::vector<char> data;
    std::uint64_t size = 0;
    std::uint32_t crc = 0;
    bool last = false;
    bool failed = false;
    bool passTurn = false;          // the entry's read turn moves on only now
  };
  class Worker;

  bool ClaimReady() const;
  // Claims a batch of small entries, or one piece of a large one.
  bool Claim(std::vector<Task>& tasks);
  void Work();
  // Reads further pieces of a file that holds more than when it was listed.
  void ReadOn(Worker& worker, Entry& entry);
  // Reads and compresses one piece into the worker's results; false when the
  // entry has no more data.
  bool RunPiece(Worker& worker, Entry& entry, std::size_t index);
  // Opens the entry's file and checks it is the one listed; a failure or a
  // file left out is recorded in the entry.
  void OpenListed(Entry& entry);
  // Reads the piece's data to `data`; returns the bytes read, or -1 after a
  // failure (recorded in the entry).
  long long ReadPiece(Entry& entry, char* data);
  void AddResult(Worker& worker, Entry& entry, std::size_t index, std::vector<char>& output, std::uint64_t size,
                 std::uint32_t crc, bool last, bool failed);
  // Hands the worker's results to the writer, under one lock.
  void Publish(Worker& worker);
  static Piece& PieceAt(Entry& entry, std::size_t index);

  std::mutex m_mutex;
  // Wakes go only to a side that waits, so that tiny entries cost no futex
  // calls: workers (for an entry to claim, or their turn) and the writer.
  std::condition_variable m_workerWake;
  std::condition_variable m_writerWake;
  int m_claimWaiters = 0;
  int m_turnWaiters = 0;
  int m_writerWaiters = 0;
  std::deque<std::shared_ptr<Entry>> m_queue;  // entries with pieces left to claim
  std::uint64_t m_queuedBytes = 0;             // their planned bytes not claimed yet
  bool m_flush = false;                        // the writer waits: claim what there is
  std::size_t m_aheadBytes = 0;
  std::size_t m_aheadEntries = 0;
  std::vector<std::vector<char>> m_spare;      // piece buffers handed back, for reuse
  std::size_t m_spareBytes = 0;
  std::atomic<bool> m_abort{false};
  std::vector<std::thread> m_workers;
  const jobs::PipelineSizing m_sizing;
};

}  // namespace jobs
