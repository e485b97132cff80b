// Whether this run talks to the user through the terminal: no display is
// there (neither DISPLAY nor WAYLAND_DISPLAY), the display named there does
// not answer (a stale DISPLAY, as left behind by an ended session or an ssh
// login), or PELORIX_UI=console asks for it.
#pragma once

namespace base {

bool WantsTerminalFrontEnd();

}  // namespace base
