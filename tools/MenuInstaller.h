// Sets up, for the current user, the menu pieces that file managers only
// read from the user's own folders: Nautilus scripts and Thunar custom
// actions. Files it did not write are never overwritten; Thunar's action
// list is edited in place, keeping every other action as it was.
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
