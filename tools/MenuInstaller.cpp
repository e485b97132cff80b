#include "MenuInstaller.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "MenuEntries.h"
#include "NemoLayout.h"
#include "NemoVersion.h"
#include "base/Translation.h"
#include "base/WriteAll.h"

namespace fs = std::filesystem;

namespace {

// Identifies what this program wrote: a line in each script, a prefix of
// each Thunar action's unique id.
constexpr const char* kScriptMark =
    "# Written by pelorix-menu --install-menus; pelorix-menu --remove-menus removes it.";
constexpr const char* kActionIdPrefix = "pelorix-menu-";
constexpr const char* kSubmenu = "Pelorix";

using base::Tr;

// A problem with a file, the file named in the pattern's %1.
std::string Problem(const std::string& pattern, const fs::path& file) {
  return base::FormatText(pattern, {file.string()});
}

fs::path BaseDir(const char* variable, const char* fallbackBelowHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "/") / fallbackBelowHome;
}

fs::path NautilusScriptsDir() {
  return BaseDir("XDG_DATA_HOME", ".local/share") / "nautilus" / "scripts" / kSubmenu;
}

fs::path ThunarActionsFile() { return BaseDir("XDG_CONFIG_HOME", ".config") / "Thunar" / "uca.xml"; }

fs::path NemoLayoutFile() {
  return BaseDir("XDG_CONFIG_HOME", ".config") / "nemo" / "actions-tree.json";
}

std::optional<std::string> ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces `path` by `content` through a temporary file and a rename, so a
// reader never sees half a file.
bool WriteAtomically(const fs::path& path, const std::string& content, mode_t mode) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  std::string temporary = (path.parent_path() / ".pelorix-menu-XXXXXX").string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && base::WriteAll(fd, content.data(), content.size());
  ok = (::close(fd) == 0) && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

std::string ShellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string XmlEscape(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// ---- Nautilus scripts ------------------------------------------------------
// Each script is a menu entry named after its file, in the "Pelorix" submenu.
// Nautilus runs it in the current folder with the selected names as
// arguments; pelorix-menu makes them absolute.

std::string ScriptText(const std::string& launcher, const MenuEntry& entry) {
  return "#!/bin/sh\n" + std::string(kScriptMark) + "\nexec " + ShellQuote(launcher) + " " +
         ShellQuote(entry.verb) + " \"$@\"\n";
}

bool IsOurScript(const fs::path& path) {
  const auto text = ReadText(path);
  return text && text->find(kScriptMark) != std::string::npos;
}

// Our scripts in the folder, whatever language they were named in.
std::vector<fs::path> OurScripts(const fs::path& dir) {
  std::vector<fs::path> scripts;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(dir, error)) {
    if (!fs::is_symlink(item.symlink_status(error)) && IsOurScript(item.path())) scripts.push_back(item.path());
  }
  return scripts;
}

void InstallScripts(const std::string& launcher, MenuChanges& changes) {
  const fs::path dir = NautilusScriptsDir();
  std::vector<fs::path> wanted;
  for (const MenuEntry& entry : MenuEntries()) wanted.push_back(dir / ShownLabel(entry));
  // Those of an install in another language go, or the menu would hold both.
  for (const fs::path& script : OurScripts(dir)) {
    std::error_code error;
    if (std::find(wanted.begin(), wanted.end(), script) == wanted.end() && fs::remove(script, error)) {
      changes.changed.push_back(script.string());
    }
  }
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    const MenuEntry& entry = MenuEntries()[i];
    const fs::path& script = wanted[i];
    const std::string wanted = ScriptText(launcher, entry);
    std::error_code error;
    if (fs::exists(fs::symlink_status(script, error))) {
      if (!IsOurScript(script) || fs::is_symlink(fs::symlink_status(script, error))) {
        changes.problems.push_back(Problem(Tr("Launcher", "%1: left alone, not written by pelorix-menu"), script));
        continue;
      }
      const auto perms = fs::status(script, error).permissions();
      if (ReadText(script) == wanted && (perms & fs::perms::owner_exec) != fs::perms::none) {
        continue;
      }
    }
    if (WriteAtomically(script, wanted, 0755)) {
      changes.changed.push_back(script.string());
    } else {
      changes.problems.push_back(Problem(Tr("Launcher", "%1: cannot be written"), script));
    }
  }
}

void RemoveScripts(MenuChanges& changes) {
  const fs::path dir = NautilusScriptsDir();
  for (const fs::path& script : OurScripts(dir)) {
    std::error_code error;
    if (fs::remove(script, error)) changes.changed.push_back(script.string());
  }
  std::error_code error;
  if (fs::is_directory(dir, error) && fs::is_empty(dir, error)) fs::remove(dir, error);
}

// ---- Thunar custom actions -------------------------------------------------

std::string ThunarAction(const std::string& launcher, const MenuEntry& entry) {
  std::string patterns = "*";
  if (entry.archivesOnly) {
    patterns.clear();
    for (const auto& pattern : ArchivePatterns()) {
      if (!patterns.empty()) patterns += ';';
      patterns += pattern;
    }
  }
  const std::string command = ShellQuote(launcher) + " " + ShellQuote(entry.verb) + " %F";
  std::string action = "<action>\n";
  action += "\t<icon>pelorix</icon>\n";
  action += "\t<name>" + XmlEscape(ShownLabel(entry)) + "</name>\n";
  action += "\t<submenu>" + std::string(kSubmenu) + "</submenu>\n";
  action += "\t<unique-id>" + std::string(kActionIdPrefix) + entry.id + "</unique-id>\n";
  action += "\t<command>" + XmlEscape(command) + "</command>\n";
  action += "\t<description>" + XmlEscape(ShownTooltip(entry)) + "</description>\n";
  action += "\t<patterns>" + XmlEscape(patterns) + "</patterns>\n";
  if (!entry.archivesOnly) action += "\t<directories/>\n";
  action += "\t<audio-files/>\n\t<image-files/>\n\t<other-files/>\n\t<text-files/>\n\t<video-files/>\n";
  action += "</action>\n";
  return action;
}

// Drops every <action> element whose unique id carries our prefix, with the
// blank space of its lines.
std::string WithoutOurActions(std::string text) {
  std::size_t from = 0;
  while (true) {
    const std::size_t start = text.find("<action>", from);
    if (start == std::string::npos) break;
    const std::size_t close = text.find("</action>", start);
    if (close == std::string::npos) break;
    std::size_t end = close + std::string("</action>").size();
    const std::string element = text.substr(start, end - start);
    if (element.find(std::string("<unique-id>") + kActionIdPrefix) == std::string::npos) {
      from = end;
      continue;
    }
    std::size_t lineStart = start;
    while (lineStart > 0 && (text[lineStart - 1] == ' ' || text[lineStart - 1] == '\t')) --lineStart;
    if (lineStart == 0 || text[lineStart - 1] == '\n') {
      while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
      if (end < text.size() && text[end] == '\n') ++end;
    } else {
      lineStart = start;
    }
    text.erase(lineStart, end - lineStart);
    from = lineStart;
  }
  return text;
}

// The action list Thunar would start from: the system's default, if any.
std::string DefaultThunarActions() {
  const char* dirs = std::getenv("XDG_CONFIG_DIRS");
  std::istringstream list(dirs && *dirs ? dirs : "/etc/xdg");
  std::string dir;
  while (std::getline(list, dir, ':')) {
    if (dir.empty()) continue;
    if (auto text = ReadText(fs::path(dir) / "Thunar" / "uca.xml")) return *text;
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n</actions>\n";
}

void EditThunarActions(const std::optional<std::string>& launcher, MenuChanges& changes) {
  // A linked file (kept with the user's other settings) is edited where it lies.
  std::error_code error;
  fs::path file = ThunarActionsFile();
  if (fs::is_symlink(fs::symlink_status(file, error))) file = fs::canonical(file, error);
  const std::optional<std::string> current = ReadText(file);
  if (!current && !launcher) return;
  std::string text = WithoutOurActions(current ? *current : DefaultThunarActions());
  if (launcher) {
    const std::size_t emptyList = text.find("<actions/>");
    if (text.find("</actions>") == std::string::npos && emptyList != std::string::npos) {
      text.replace(emptyList, std::string("<actions/>").size(), "<actions>\n</actions>");
    }
    const std::size_t end = text.rfind("</actions>");
    if (end == std::string::npos) {
      changes.problems.push_back(Problem(Tr("Launcher", "%1: left alone, it holds no <actions> list"), file));
      return;
    }
    std::string ours;
    for (const MenuEntry& entry : MenuEntries()) ours += ThunarAction(*launcher, entry);
    text.insert(end, ours);
  }
  if (current && *current == text) return;
  struct stat info {};
  const mode_t mode = ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
  if (WriteAtomically(file, text, mode)) {
    changes.changed.push_back(file.string());
  } else {
    changes.problems.push_back(Problem(Tr("Launcher", "%1: cannot be written"), file));
  }
}

// ---- Nemo actions layout -------------------------------------------------
// The actions themselves are installed system-wide; the layout only groups
// them into the "Pelorix" submenu.

void EditNemoLayout(bool install, MenuChanges& changes) {
  std::error_code error;
  fs::path file = NemoLayoutFile();
  if (fs::is_symlink(fs::symlink_status(file, error))) {
    const fs::path target = fs::canonical(file, error);
    if (error) {
      changes.problems.push_back(Problem(Tr("Launcher", "%1: left alone, it links to nothing"), file));
      return;
    }
    file = target;
  }
  const std::optional<std::string> current = ReadText(file);
  if (!current && fs::exists(fs::symlink_status(file, error))) {
    changes.problems.push_back(Problem(Tr("Launcher", "%1: left alone, it cannot be read"), file));
    return;
  }
  NemoLayoutEdit edit;
  if (install) {
    if (!NemoReadsActionsLayout()) return;
    edit = WithPelorixSubmenu(current);
  } else {
    if (!current) return;
    edit = WithoutPelorixSubmenu(*current);
  }
  if (!edit.problem.empty()) {
    changes.problems.push_back(base::FormatText(Tr("Launcher", "%1: %2"), {file.string(), edit.problem}));
    return;
  }
  if (!edit.text) return;
  struct stat info {};
  const mode_t mode = ::stat(file.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
  if (WriteAtomically(file, *edit.text, mode)) {
    changes.changed.push_back(file.string());
  } else {
    changes.problems.push_back(Problem(Tr("Launcher", "%1: cannot be written"), file));
  }
}

}  // namespace

MenuChanges InstallMenus(const std::string& launcher) {
  MenuChanges changes;
  InstallScripts(launcher, changes);
  EditThunarActions(launcher, changes);
  EditNemoLayout(true, changes);
  return changes;
}

MenuChanges RemoveMenus() {
  MenuChanges changes;
  RemoveScripts(changes);
  EditThunarActions(std::nullopt, changes);
  EditNemoLayout(false, changes);
  return changes;
}
