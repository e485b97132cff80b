#include "EntryNameTable.h"

namespace jobs {

std::string EntryNameTable::NumberedName(const std::string& name, int number) {
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.rfind('.');
  // A leading dot (".profile") starts a name, not an extension.
  if (dot == std::string::npos || dot <= start) dot = name.size();
  return name.substr(0, dot) + " (" + std::to_string(number) + ")" + name.substr(dot);
}

std::string EntryNameTable::FirstComponent(const std::string& name) { return name.substr(0, name.find('/')); }

void EntryNameTable::Plan(const std::vector<std::string>& selectedNames) {
  m_plannedFirsts.clear();
  for (const std::string& name : selectedNames) ++m_plannedFirsts[FirstComponent(name)];
}

std::optional<std::string> EntryNameTable::Claim(const std::string& wanted, dev_t device, ino_t inode,
                                                  const std::string& path, bool selected) {
  const std::string first = FirstComponent(wanted);
  // Inside the folder of an item that alone holds its first component.
  if (!selected && m_soleFirsts.count(first)) return wanted;
  const std::pair<dev_t, ino_t> owner{device, inode};
  const auto found = m_owners.find(wanted);
  if (found == m_owners.end()) {
    m_owners.emplace(wanted, owner);
    const auto planned = m_plannedFirsts.find(first);
    if (selected && planned != m_plannedFirsts.end() && planned->second == 1 && !m_renumberedFirsts.count(first)) {
      m_soleFirsts.insert(first);
    }
    return wanted;
  }
  if (found->second == owner) return std::nullopt;
  return Renumber(wanted, owner, path);
}

std::optional<std::string> EntryNameTable::Renumber(const std::string& wanted, std::pair<dev_t, ino_t> owner,
                                                     const std::string& path) {
  for (int number = 2;; ++number) {
    std::string name = NumberedName(wanted, number);
    const std::string first = FirstComponent(name);
    // Names inside a sole item's folder are not kept, so its first
    // component is never given away.
    if (m_soleFirsts.count(first)) continue;
    const auto [place, added] = m_owners.emplace(name, owner);
    if (added) {
      m_renumberedFirsts.insert(first);
      m_renamed.push_back({path, name});
      return name;
    }
    if (place->second == owner) return std::nullopt;
  }
}

}  // namespace jobs
