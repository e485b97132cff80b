// Plain entries (neither encrypted nor compressed other than stored or
// deflated) decoded ahead of the extract and test jobs by worker threads,
// with large reads, into one ring of fixed size that the job takes them
// from in archive order. Entries of a few MiB are decoded whole by
// libdeflate; larger ones are streamed through ISA-L's inflate in pieces of 1 MiB. No
// allocation per entry; memory stays bounded whatever the archive holds.
//
// The workers only find out whether an entry's data are sound (exactly the
// entry's size and CRC); what is wrong with an entry that fails is told by
// the reader's own path, which the job takes for it, so damage gives the
// same texts either way.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "format/zip/ArchiveBytes.h"

class CZipActionCallback;

namespace jobs {

// Where an entry's data lie and what they must come to.
struct ZipEntryPlace {
  std::uint64_t dataStart = 0;
  std::uint64_t packedSize = 0;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  std::uint16_t method = 0;
  std::uint16_t flags = 0;
};

class EntryDecodeAhead {
 public:
  // Entries up to this size (data and packed data) are decoded whole.
  static constexpr std::uint64_t kMaxWholeEntry = 2u << 20;

  struct Job {
    std::uint64_t index;  // the entry's index in the archive
    ZipEntryPlace place;
  };

  // How an entry's data fared.
  enum class Verdict {
    kPassed,
    kCrcMismatch,  // all the data, and no more, but another CRC
    kFailed,       // anything else: unreadable, too short or long, not deflate
  };

  // Whether an entry of these sizes is decoded in pieces; its damage shows
  // after the pieces before it were handed on.
  static bool IsStreamed(std::uint64_t size, std::uint64_t packedSize) {
    return size > kMaxWholeEntry || packedSize > kMaxWholeEntry;
  }

  // Whether the entry described by `place` may be decoded here.
  static bool Decodable(const ZipEntryPlace& place);

  // Gives the next job (rising indexes); false after the last. Called by
  // one thread at a time, under the workers' lock, as they get ahead: the
  // jobs are never all held.
  using JobSupply = std::function<bool(Job* job)>;

  // Starts `threads` workers over the jobs of `supply`, reading from
  // `bytes`. `keepData`: the caller takes the data; otherwise the data are
  // only checked (a test), no ring is needed, and a streamed entry does not
  // hold up the entries after it.
  EntryDecodeAhead(std::shared_ptr<const zipformat::ArchiveBytes> bytes, JobSupply supply, unsigned threads,
                   bool keepData);
  // Stops the workers; each finishes the piece in its hands first.
  ~EntryDecodeAhead();
  EntryDecodeAhead(const EntryDecodeAhead&) = delete;
  EntryDecodeAhead& operator=(const EntryDecodeAhead&) = delete;

  // Starts taking entry `index`; the entries before it that were not taken
  // are dropped, and so is the rest of the entry taken before. Indexes rise
  // from call to call. False when the reader is to read the entry: it is
  // not among the jobs, or it was decoded whole and failed its check
  // (nothing of it has been handed on yet).
  bool Begin(std::uint64_t index);
  // The next piece of the entry begun: its size, and its data (valid until
  // the next call) when they are kept, null otherwise. False after the last.
  bool Next(const char** data, std::size_t* size);
  // After Next answered false: how the entry's data fared.
  Verdict Result() const { return m_result; }

 private:
  struct Piece {
    std::uint64_t index = 0;  // of the entry it belongs to
    bool whole = true;        // the entry is decoded whole, in this one piece
    std::uint64_t start = 0;  // in the ring, modulo its size; positions only grow
    std::size_t size = 0;
    bool done = false;
    bool last = false;
    Verdict verdict = Verdict::kPassed;  // of the entry, in its last piece
  };
  class Worker;

  Piece& PieceAt(std::uint64_t number) { return m_pieces[number % m_pieces.size()]; }
  void Run();
  void DecodeStreamed(Worker& worker, const Job& job, std::unique_lock<std::mutex>& lock);
  void CheckStreamed(Worker& worker, const Job& job, std::unique_lock<std::mutex>& lock);
  // Whether a job is next, taking it from the supply when none is held yet;
  // and taking it. Called with the lock held.
  bool PeekJob();
  Job TakeJob();
  // Reserves the next piece, of `size` bytes for entry `index`, when the
  // ring has room. Called with the lock held.
  bool Reserve(std::uint64_t index, bool whole, std::size_t size, std::uint64_t* number);
  char* DataOf(const Piece& piece) const;
  // Waits, with the lock held, until `ready` answers true.
  template <typename Ready>
  void WorkerWait(std::unique_lock<std::mutex>& lock, Ready ready);
  template <typename Ready>
  void CallerWait(std::unique_lock<std::mutex>& lock, Ready ready);
  void WakeCaller();
  // Drops the oldest piece once its worker is done. Called with the lock held.
  void DropOldest(std::unique_lock<std::mutex>& lock);

  std::shared_ptr<const zipformat::ArchiveBytes> m_bytes;
  bool m_keepData;
  JobSupply m_supply;
  std::optional<Job> m_next;  // taken from the supply, not yet by a worker
  bool m_supplyEnded = false;
  std::unique_ptr<char[]> m_ring;
  std::vector<Piece> m_pieces;  // piece n in m_pieces[n % size]
  std::mutex m_mutex;
  // Wakes are sent only to a side that waits, and to waiting workers only
  // once there is plenty of room, so that tiny entries cost no futex calls.
  std::condition_variable m_workerWake;
  std::condition_variable m_callerWake;
  int m_idleWorkers = 0;
  bool m_callerWaits = false;
  std::uint64_t m_firstPiece = 0;  // the oldest piece in the ring
  std::uint64_t m_nextPiece = 0;   // the number of the next piece reserved
  std::uint64_t m_head = 0;        // where the ring's free space starts
  std::uint64_t m_skipBelow = 0;   // entries below this index are no longer wanted
  bool m_streaming = false;        // a worker streams an entry: the next job waits
  bool m_stop = false;
  // The caller's side.
  bool m_holding = false;  // the caller reads the oldest piece
  bool m_entryOpen = false;
  Verdict m_result = Verdict::kPassed;
  std::vector<std::thread> m_threads;
};

// Hands `size` bytes of `data` to `sink` in blocks of 64 KiB (when there
// are data and a sink), telling the callback (when there is one) each
// block's size; throws JobError kCancelled when the callback answers stop.
void HandOnInBlocks(const char* data, std::size_t size, CZipActionCallback* callback,
                    const std::function<void(const char*, std::size_t)>& sink = {});

}  // namespace jobs
