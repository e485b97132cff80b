#include "FrontEndFactory.h"

#include <QApplication>
#include <QIcon>

#include "ui/console/ConsoleFrontEnd.h"
#include "base/FrontEndChoice.h"
#include "ui/taskbar/LauncherEntryTaskbar.h"
#include "dialogs/PelorixDlg.h"
#include "ui/qt/QtFrontEnd.h"

// The icon's resource file is linked from a static library.
static void InitIconResource() { Q_INIT_RESOURCE(pelorix); }

namespace ui {
namespace {

// Qt's own command-line switches (-style, -reverse, ...) mean nothing to
// this program: Qt is shown only the program's name, so every argument
// stays the program's.
struct ProgramNameOnly {
  int argc = 1;
  char* argv[2] = {nullptr, nullptr};
};

}  // namespace

FrontEndSetup::FrontEndSetup() = default;
FrontEndSetup::~FrontEndSetup() = default;
FrontEndSetup::FrontEndSetup(FrontEndSetup&&) noexcept = default;

FrontEndSetup MakeFrontEnd(int& argc, char** argv) {
  FrontEndSetup setup;
  if (!base::WantsTerminalFrontEnd()) {
    InitIconResource();
    static ProgramNameOnly qtArguments;
    qtArguments.argv[0] = argc > 0 ? argv[0] : nullptr;
    auto application = std::make_unique<QApplication>(qtArguments.argc, qtArguments.argv);
    // The progress dialog ends the run itself; boxes shown while its window
    // is hidden must not end the event loops when they close.
    application->setQuitOnLastWindowClosed(false);
    application->setWindowIcon(QIcon(QStringLiteral(":/pelorix.svg")));
    // Lets the desktop match the window to pelorix.desktop (its icon, the
    // task manager entry that the launcher-entry progress addresses).
    QGuiApplication::setDesktopFileName(QStringLiteral("pelorix"));
    setup.application = std::move(application);
    setup.ui = std::make_unique<QtFrontEnd>();
    setup.stopSignals = std::make_unique<InterruptSignal>();
    return setup;
  }
  static ProgramNameOnly coreArguments;
  coreArguments.argv[0] = argc > 0 ? argv[0] : nullptr;
  setup.application = std::make_unique<QCoreApplication>(coreArguments.argc, coreArguments.argv);
  auto interrupt = std::make_unique<InterruptSignal>();
  auto terminal = Terminal::ForThisProcess(interrupt->ReadFd());
  setup.ui = std::make_unique<ConsoleFrontEnd>(std::move(interrupt), std::move(terminal));
  return setup;
}

std::unique_ptr<ITaskbar> MakeLauncherEntryTaskbar() { return LauncherEntryTaskbar::ForSessionBus(); }

}  // namespace ui
