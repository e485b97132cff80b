#include "WinZipAesKeysAhead.h"

#include <nettle/memops.h>

#include <algorithm>
#include <cstring>
#include <system_error>

#include "base/SecretMemory.h"
#include "base/UsableCores.h"

namespace zipformat {

unsigned WinZipAesKeysAhead::Threads() { return base::UsableCores(); }

WinZipAesKeysAhead::WinZipAesKeysAhead(const ZipDirectory& directory, const std::string& password,
                                       std::uint64_t first, unsigned threads)
    : m_directory(directory),
      m_cursor(directory.CursorAt(first)),
      m_askedFrom(first),
      m_most(kAheadPerThread * std::max(1u, threads)) {
  base::ReserveSecretText(m_password, password.size());
  m_password.assign(password);
  try {
    for (unsigned i = 0; i < std::max(1u, threads); ++i) m_threads.emplace_back([this] { Run(); });
  } catch (const std::system_error&) {
    // Fewer threads than asked; with none, the reader derives every key.
  }
}

WinZipAesKeysAhead::~WinZipAesKeysAhead() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_room.notify_all();
  m_ready.notify_all();
  for (std::thread& thread : m_threads) thread.join();
  for (auto& [index, slot] : m_slots) base::SecureWipe(slot.get(), sizeof *slot);
  base::WipeText(m_password);
}

bool WinZipAesKeysAhead::NextEntry(ZipEntry* entry) {
  try {
    while (!m_ended) {
      if (!m_cursor.Next(entry)) break;
      if (entry->index >= m_askedFrom && entry->encryption == EntryEncryption::kWinZipAes && entry->damage.empty()) {
        return true;
      }
    }
  } catch (const JobError&) {
    // What cannot be read here the reader meets and reports.
  }
  m_ended = true;
  return false;
}

void WinZipAesKeysAhead::Run() {
  ZipEntry entry;
  std::unique_lock lock(m_mutex);
  while (true) {
    m_room.wait(lock, [this] { return m_stop || m_ended || m_slots.size() < m_most; });
    if (m_stop) return;
    if (!NextEntry(&entry)) {
      m_room.notify_all();  // the others end too
      return;
    }
    auto owned = std::make_unique<Slot>();
    base::KeepOutOfCoreDumps(owned.get(), sizeof *owned);
    Slot* slot = owned.get();
    slot->saltLength = WinZipAesSaltLength(entry.aesKeyBits);
    m_slots[entry.index] = std::move(owned);
    lock.unlock();
    bool salted = false;
    try {
      salted = m_directory.Bytes().Read(entry.dataStart, slot->salt, slot->saltLength);
    } catch (const JobError&) {
    }
    if (salted) DeriveWinZipAesKeys(m_password, entry.aesKeyBits, slot->salt, &slot->keys);
    lock.lock();
    slot->failed = !salted;
    slot->ready = true;
    m_ready.notify_all();
  }
}

void WinZipAesKeysAhead::Keys(const ZipEntry& entry, const std::uint8_t* salt, WinZipAesKeys* keys) {
  const std::size_t saltLength = WinZipAesSaltLength(entry.aesKeyBits);
  {
    std::unique_lock lock(m_mutex);
    m_askedFrom = std::max(m_askedFrom, entry.index);
    // Keys for entries passed by are of no more use.
    bool dropped = false;
    while (!m_slots.empty() && m_slots.begin()->first < entry.index && m_slots.begin()->second->ready) {
      base::SecureWipe(m_slots.begin()->second.get(), sizeof(Slot));
      m_slots.erase(m_slots.begin());
      dropped = true;
    }
    if (dropped) m_room.notify_all();
    const auto found = m_slots.find(entry.index);
    if (found != m_slots.end()) {
      Slot* slot = found->second.get();
      m_ready.wait(lock, [&] { return slot->ready || m_stop; });
      const bool same = slot->ready && !slot->failed && slot->saltLength == saltLength &&
                        memeql_sec(slot->salt, salt, saltLength);
      if (same) std::memcpy(keys, &slot->keys, sizeof *keys);
      base::SecureWipe(slot, sizeof *slot);
      m_slots.erase(found);
      m_room.notify_one();
      if (same) return;
    }
  }
  DeriveWinZipAesKeys(m_password, entry.aesKeyBits, salt, keys);
}

}  // namespace zipformat
