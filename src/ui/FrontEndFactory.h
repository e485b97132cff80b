// Chooses and builds the front end for this run: Qt when a display is
// there, the terminal otherwise (or when PELORIX_UI=console).
#pragma once

#include <QCoreApplication>

#include <memory>

#include "dialogs/FrontEnd.h"

class ITaskbar;

namespace ui {
class InterruptSignal;

struct FrontEndSetup {
  FrontEndSetup();
  ~FrontEndSetup();
  FrontEndSetup(FrontEndSetup&&) noexcept;
  std::unique_ptr<QCoreApplication> application;
  std::unique_ptr<dialogs::IFrontEnd> ui;
  // Ctrl-C, SIGTERM and SIGHUP, for a front end that does not watch them
  // itself (the terminal one does); they cancel like the close box.
  std::unique_ptr<InterruptSignal> stopSignals;
};

FrontEndSetup MakeFrontEnd(int& argc, char** argv);

// Progress on the desktop's task manager entry over the session bus, or
// null when there is no session bus.
std::unique_ptr<ITaskbar> MakeLauncherEntryTaskbar();

}  // namespace ui
