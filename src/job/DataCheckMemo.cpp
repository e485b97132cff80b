#include "DataCheckMemo.h"

#include <nettle/sha2.h>

namespace job {

std::array<std::uint8_t, 32> DataCheckMemo::Digest(const std::string& entry,
                                                    const std::string& password) {
  sha256_ctx context;
  sha256_init(&context);
  const std::uint64_t entryLength = entry.size();
  sha256_update(&context, sizeof entryLength, reinterpret_cast<const std::uint8_t*>(&entryLength));
  sha256_update(&context, entry.size(), reinterpret_cast<const std::uint8_t*>(entry.data()));
  sha256_update(&context, password.size(), reinterpret_cast<const std::uint8_t*>(password.data()));
  std::array<std::uint8_t, 32> digest{};
  sha256_digest(&context, digest.size(), digest.data());
  return digest;
}

void DataCheckMemo::Remember(const std::string& entry, const std::string& password) {
  m_digest = Digest(entry, password);
  m_set = true;
}

bool DataCheckMemo::Matches(const std::string& entry, const std::string& password) const {
  return m_set && m_digest == Digest(entry, password);
}

}  // namespace job
