/*
 * Tests PELORIX_UI first, so "console" wins even on a desktop; an empty display variable counts as
 * none.
 */
#include "FrontEndChoice.h"

#include <cstdlib>
#include <cstring>

bool WantsTerminalFrontEnd() {
  const char* choice = std::getenv("PELORIX_UI");
  if (choice && std::strcmp(choice, "console") == 0) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x11 && *x11) && !(wayland && *wayland);
}
