// Puts the "Pelorix" submenu into Nemo's actions layout and takes it out again.
// The layout ($XDG_CONFIG_HOME/nemo/actions-tree.json, read by Nemo 5.8 and
// later) is {"toplevel": [node, ...]}; a node is an action (named by its
// action file's name), a separator, or a submenu (named by its label) with
// "children". Actions the layout does not name are shown after it.
#pragma once

#include <optional>
#include <string>

struct NemoLayoutEdit {
  std::optional<std::string> text;  // the new layout; none when nothing changes
  std::string problem;              // why the layout was left alone, if it was
};

// Our submenu, holding our actions in menu order, takes the place of an
// earlier one (else it goes last); our actions leave every other place.
// `current` is the layout's text, none when there is no layout yet.
NemoLayoutEdit WithPelorixSubmenu(const std::optional<std::string>& current);

// Our submenu goes, with our actions in it; anything else the user put into
// it stays there.
NemoLayoutEdit WithoutPelorixSubmenu(const std::string& current);
