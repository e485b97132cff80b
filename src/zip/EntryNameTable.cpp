/*
 * Hands out unique entry names from a map of name to device and inode, which identify an object
 * whatever path led to it; a taken name is retried with 2, 3 and so on.
 */
#include "EntryNameTable.h"

std::string CEntryNameTable::NumberedName(const std::string& name, int number) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // This dot may belong to a folder: "v1.2/readme" has its dot at 2 but its last component at 5,
  // so the number goes at the end.
  std::size_t dot = name.rfind('.');
  // A leading dot (".profile") starts a name, not an extension.
  if (dot == std::string::npos || dot <= start) dot = name.size();
  return name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot);
}

std::optional<std::string> CEntryNameTable::Claim(const std::string& wanted, dev_t device, ino_t inode,
                                                  const std::string& path) {
  const std::pair<dev_t, ino_t> owner{device, inode};
  const auto found = m_owners.find(wanted);
  if (found == m_owners.end()) {
    m_owners.emplace(wanted, owner);
    return wanted;
  }
  if (found->second == owner) return std::nullopt;
  for (int number = 2;; ++number) {
    std::string name = NumberedName(wanted, number);
    const auto [place, added] = m_owners.emplace(name, owner);
    if (added) {
      m_renamed.push_back({path, name});
      return name;
    }
    // This object got the numbered name in an earlier call.
    if (place->second == owner) return std::nullopt;
  }
}
