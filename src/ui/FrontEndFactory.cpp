#include "FrontEndFactory.h"

#include <QApplication>
#include <QIcon>

#include <cstdlib>
#include <cstring>

#include "ConsoleFrontEnd.h"
#include "LauncherEntryTaskbar.h"
#include "PelorixDlg.h"
#include "QtFrontEnd.h"

// The icon's resource file is linked from a static library.
static void InitIconResource() { Q_INIT_RESOURCE(pelorix); }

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
  if (!WantsConsole()) {
    InitIconResource();
    auto application = std::make_unique<QApplication>(argc, argv);
    // The progress dialog ends the run itself; boxes shown while its window
    // is hidden must not end the event loops when they close.
    application->setQuitOnLastWindowClosed(false);
    application->setWindowIcon(QIcon(QStringLiteral(":/pelorix.svg")));
    setup.application = std::move(application);
    setup.ui = std::make_unique<QtFrontEnd>();
    return setup;
  }
  setup.application = std::make_unique<QCoreApplication>(argc, argv);
  auto interrupt = std::make_unique<InterruptSignal>();
  auto terminal = Terminal::ForThisProcess(interrupt->ReadFd());
  setup.ui = std::make_unique<ConsoleFrontEnd>(std::move(interrupt), std::move(terminal));
  return setup;
}

std::unique_ptr<ITaskbar> MakeLauncherEntryTaskbar() { return LauncherEntryTaskbar::ForSessionBus(); }
