// Tells a wrong password that slipped through an entry's short password
// check from damaged data. An encrypted entry whose data fail their check
// under a password that passed it is first taken for a wrong password, and
// the user is asked again; when the same password fails the same entry
// again, the data are damaged. Only a digest of the password is kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace job {

class DataCheckMemo {
 public:
  // `entry` names the entry within its archive (archive path and index or name).
  void Remember(const std::string& entry, const std::string& password);
  bool Matches(const std::string& entry, const std::string& password) const;

 private:
  static std::array<std::uint8_t, 32> Digest(const std::string& entry, const std::string& password);

  bool m_set = false;
  std::array<std::uint8_t, 32> m_digest{};
};

}  // namespace job
