#include "EntryPath.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Stored names may use either separator; link targets are resolved by the
// kernel, which knows only "/".
std::vector<std::string> Components(const std::string& text, bool backslashSeparates) {
  std::vector<std::string> parts;
  std::string current;
  for (const char c : text) {
    if (c == '/' || (backslashSeparates && c == '\\')) {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

bool HasDriveLetter(const std::string& name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

std::optional<std::vector<std::string>> SplitStoredName(const std::string& name) {
  if (name.empty() || IsSeparator(name.front()) || HasDriveLetter(name)) return std::nullopt;
  if (IsSeparator(name.back())) return std::nullopt;
  std::vector<std::string> kept;
  for (std::string& part : Components(name, true)) {
    if (part.empty() || part == ".") continue;
    if (part == "..") return std::nullopt;
    kept.push_back(std::move(part));
  }
  if (kept.empty()) return std::nullopt;
  return kept;
}

bool IsLinkTargetInside(const std::vector<std::string>& linkPath, const std::string& target) {
  if (target.empty() || target.front() == '/' || linkPath.empty()) return false;
  if (target.find('\0') != std::string::npos) return false;
  // The link's own folder is linkPath without its last component.
  std::size_t depth = linkPath.size() - 1;
  bool descended = false;
  for (const std::string& part : Components(target, false)) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (descended || depth == 0) return false;
      --depth;
    } else {
      descended = true;
    }
  }
  return true;
}
