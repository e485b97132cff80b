#include "ErrorNotice.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

bool HasDesktop() {
  const char* ui = std::getenv("PELORIX_UI");
  if (ui && std::strcmp(ui, "console") == 0) return false;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

void ShowError(const std::string& text) {
  std::cerr << "pelorix-menu: " << text << std::endl;
  if (!HasDesktop()) return;
  int argc = 1;
  char name[] = "pelorix-menu";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  QMessageBox::critical(nullptr, "Pelorix", QString::fromUtf8(text.c_str()));
}
