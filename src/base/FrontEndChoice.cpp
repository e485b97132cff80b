#include "FrontEndChoice.h"

#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "UniqueFd.h"

namespace base {

namespace {

bool IsSet(const char* value) { return value && *value; }

// Asks the X server named by DISPLAY for a connection, through the X client
// library that the graphical front end loads anyway (looked up at run time,
// so that the program does not link against it).
bool XServerAnswers() {
  void* library = ::dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  using Connect = void* (*)(const char*, int*);
  using HasError = int (*)(void*);
  using Disconnect = void (*)(void*);
  const auto connect = reinterpret_cast<Connect>(::dlsym(library, "xcb_connect"));
  const auto hasError = reinterpret_cast<HasError>(::dlsym(library, "xcb_connection_has_error"));
  const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(library, "xcb_disconnect"));
  bool answers = false;
  if (connect && hasError && disconnect) {
    // xcb_connect never returns null: a failed connection is an error object.
    void* connection = connect(nullptr, nullptr);
    answers = hasError(connection) == 0;
    disconnect(connection);
  }
  ::dlclose(library);
  return answers;
}

// Connects to the Wayland compositor's socket named by WAYLAND_DISPLAY.
bool WaylandAnswers(const char* display) {
  std::string path = display;
  if (path.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!IsSet(runtime)) return false;
    path = std::string(runtime) + "/" + path;
  }
  sockaddr_un address{};
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const UniqueFd socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (socket.Get() < 0) return false;
  return ::connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

}  // namespace

bool WantsTerminalFrontEnd() {
  const char* choice = std::getenv("PELORIX_UI");
  if (choice && std::strcmp(choice, "console") == 0) return true;
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (IsSet(wayland) && WaylandAnswers(wayland)) return false;
  return !(IsSet(std::getenv("DISPLAY")) && XServerAnswers());
}

}  // namespace base
