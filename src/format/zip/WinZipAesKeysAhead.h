// Keys of the WinZip AES entries an extraction or test is about to read,
// derived ahead on the other cores. One derivation (PBKDF2-HMAC-SHA1, 1,000
// rounds) costs far more than reading a small entry, so threads walk the
// directory on a cursor of their own, read each AES entry's salt and derive
// its keys while the reader goes on; the reader derives a key itself when
// none was derived for its entry. Up to 64 keys per thread wait: the reader
// takes them in order, so a thread that the system holds off for a while
// must not stall the others, which a window of a few keys each did on a
// busy machine.
//
// Keys and the password are kept out of core dumps and wiped when taken or
// when the supply ends.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "EntryReader.h"
#include "ZipDirectory.h"

namespace zipformat {

class WinZipAesKeysAhead final : public WinZipAesKeySource {
 public:
  // Starts `threads` threads on the AES entries from entry `first` on.
  WinZipAesKeysAhead(const ZipDirectory& directory, const std::string& password, std::uint64_t first,
                     unsigned threads);
  ~WinZipAesKeysAhead() override;
  WinZipAesKeysAhead(const WinZipAesKeysAhead&) = delete;
  WinZipAesKeysAhead& operator=(const WinZipAesKeysAhead&) = delete;

  // Entries are asked for in rising order; the keys of the entries before
  // one asked for are dropped.
  void Keys(const ZipEntry& entry, const std::uint8_t* salt, WinZipAesKeys* keys) override;

  // How many threads a reader starts: one for each core the process may run
  // on, as the reader mostly waits for their keys.
  static unsigned Threads();

 private:
  struct Slot {
    bool ready = false;
    bool failed = false;  // the salt could not be read: the reader meets that itself
    std::size_t saltLength = 0;
    std::uint8_t salt[16] = {};
    WinZipAesKeys keys;
  };
  // The most keys waiting per thread: each is some 200 bytes, and 64 are
  // 30 ms of one core's derivations.
  static constexpr std::size_t kAheadPerThread = 64;

  void Run();
  // The next AES entry for a thread to take; false at the end. With the lock.
  bool NextEntry(ZipEntry* entry);

  const ZipDirectory& m_directory;
  std::string m_password;
  ZipDirectory::Cursor m_cursor;
  std::mutex m_mutex;
  // Threads wait for room, the reader for a key: apart, so that a key
  // wakes the reader alone and room the threads alone.
  std::condition_variable m_room;
  std::condition_variable m_ready;
  std::map<std::uint64_t, std::unique_ptr<Slot>> m_slots;  // by entry index
  std::uint64_t m_askedFrom = 0;  // entries below it are not wanted any more
  std::size_t m_most;
  bool m_ended = false;  // the cursor is at the directory's end
  bool m_stop = false;
  std::vector<std::thread> m_threads;
};

}  // namespace zipformat
