// Whether this run talks to the user through the terminal: no display is
// there (neither DISPLAY nor WAYLAND_DISPLAY), or PELORIX_UI=console asks for it.
#pragma once

bool WantsTerminalFrontEnd();
