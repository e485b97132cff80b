// Sets up, for the current user, the menu pieces that file managers only
// read from the user's own folders: Nautilus scripts, Thunar custom actions
// and, for Nemo 5.8 and later, a "Pelorix" submenu in Nemo's actions layout.
// Files it did not write are never overwritten; Thunar's action list and
// Nemo's layout are edited in place, keeping everything else as it was.
#pragma once

#include <string>
#include <vector>

struct MenuChanges {
  std::vector<std::string> changed;   // files created, updated or removed
  std::vector<std::string> problems;  // what was left alone, and why
};

// `launcher` is the absolute path of pelorix-menu that the menus run.
MenuChanges InstallMenus(const std::string& launcher);
MenuChanges RemoveMenus();
