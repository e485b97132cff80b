#include "FrontEndFactory.h"

#include <cstdlib>
#include <cstring>

#include "ConsoleFrontEnd.h"
#include "LauncherEntryTaskbar.h"
#include "PelorixDlg.h"

namespace {

bool WantsConsole() {
  const char* choice = std::getenv("PELORIX_UI");
  if (choice && std::strcmp(choice, "console") == 0) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return !(x11 && *x11) && !(wayland && *wayland);
}

}  // namespace

FrontEndSetup MakeFrontEnd(int& argc, char** argv) {
  FrontEndSetup setup;
  (void)WantsConsole;
  setup.application = std::make_unique<QCoreApplication>(argc, argv);
  auto interrupt = std::make_unique<InterruptSignal>();
  auto terminal = Terminal::ForThisProcess(interrupt->ReadFd());
  setup.ui = std::make_unique<ConsoleFrontEnd>(std::move(interrupt), std::move(terminal));
  return setup;
}

std::unique_ptr<ITaskbar> MakeLauncherEntryTaskbar() { return LauncherEntryTaskbar::ForSessionBus(); }
