// Keys for WinZip AES entries: a fresh random salt and what PBKDF2-HMAC-SHA1
// derives from it and the password. Each entry needs its own salt, and one
// derivation (1,000 rounds) costs far more than zipping a small file, so
// from the second key on a thread derives keys ahead while the caller
// writes, and the caller derives one itself whenever none is ready: a tree
// of small files is encrypted on every core.
//
// Keys and the password are kept out of core dumps and wiped when taken or
// when the supply ends.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace zipformat {

class WinZipAesKeySupply {
 public:
  static constexpr std::size_t kSaltLength = 16;
  static constexpr std::size_t kKeyLength = 32;
  static constexpr std::size_t kCheckValueLength = 2;

  struct Key {
    std::uint8_t salt[kSaltLength];
    // The cipher key, the authentication key and the password check value.
    std::uint8_t derived[2 * kKeyLength + kCheckValueLength];
  };

  explicit WinZipAesKeySupply(const std::string& password);
  ~WinZipAesKeySupply();
  WinZipAesKeySupply(const WinZipAesKeySupply&) = delete;
  WinZipAesKeySupply& operator=(const WinZipAesKeySupply&) = delete;

  // A key never handed out before; the caller wipes it after use. Throws
  // JobError when the kernel gives no random bytes.
  void Take(Key& key);

 private:
  static constexpr std::size_t kAhead = 8;

  void Derive(Key& key) const;
  void DeriveAhead();

  // The password and the keys ahead, in memory kept out of core dumps.
  struct Secrets {
    Key ready[kAhead];
  };
  std::string m_password;
  std::unique_ptr<Secrets> m_secrets;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::size_t m_first = 0;   // of the ready keys, guarded by m_mutex
  std::size_t m_count = 0;
  bool m_stop = false;
  std::size_t m_taken = 0;
  std::thread m_thread;
};

}  // namespace zipformat
