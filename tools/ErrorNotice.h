// Tells the user why the launcher did not start pelorix.
#pragma once

#include <string>

// Prints "pelorix-menu: <text>" on stderr and, when started from a desktop
// (a display and no PELORIX_UI=console), also shows it in an error box,
// since a file manager shows nobody the launcher's stderr.
void ShowError(const std::string& text);
