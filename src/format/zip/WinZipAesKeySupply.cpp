#include "WinZipAesKeySupply.h"

#include <nettle/pbkdf2.h>

#include <cstring>

#include "RandomBytes.h"
#include "base/SecretMemory.h"

namespace zipformat {

namespace {

constexpr unsigned kIterations = 1000;

}  // namespace

WinZipAesKeySupply::WinZipAesKeySupply(const std::string& password) : m_secrets(std::make_unique<Secrets>()) {
  base::ReserveSecretText(m_password, password.size());
  m_password.assign(password);
  base::KeepOutOfCoreDumps(m_secrets.get(), sizeof(Secrets));
}

WinZipAesKeySupply::~WinZipAesKeySupply() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
  base::SecureWipe(m_secrets.get(), sizeof(Secrets));
  base::WipeText(m_password);
}

void WinZipAesKeySupply::Derive(Key& key) const {
  FillRandom(key.salt, sizeof key.salt);
  pbkdf2_hmac_sha1(m_password.size(), reinterpret_cast<const std::uint8_t*>(m_password.data()), kIterations,
                   sizeof key.salt, key.salt, sizeof key.derived, key.derived);
}

void WinZipAesKeySupply::Take(Key& key) {
  // A single encrypted file needs no thread.
  if (++m_taken == 2) m_thread = std::thread([this] { DeriveAhead(); });
  {
    std::lock_guard lock(m_mutex);
    if (m_count > 0) {
      Key& ready = m_secrets->ready[m_first];
      std::memcpy(&key, &ready, sizeof key);
      base::SecureWipe(&ready, sizeof ready);
      m_first = (m_first + 1) % kAhead;
      --m_count;
      m_wake.notify_one();
      return;
    }
  }
  Derive(key);
}

void WinZipAesKeySupply::DeriveAhead() {
  Key key {};
  base::KeepOutOfCoreDumps(&key, sizeof key);
  while (true) {
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [this] { return m_stop || m_count < kAhead; });
      if (m_stop) break;
    }
    try {
      Derive(key);
    } catch (...) {
      break;  // the caller derives its keys itself and reports the failure
    }
    std::lock_guard lock(m_mutex);
    if (m_stop) break;
    std::memcpy(&m_secrets->ready[(m_first + m_count) % kAhead], &key, sizeof key);
    ++m_count;
  }
  base::SecureWipe(&key, sizeof key);
}

}  // namespace zipformat
