#include "ErrorNotice.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "base/FrontEndChoice.h"
#include "ui/Translations.h"

void ShowError(const std::string& text) {
  std::cerr << "pelorix-menu: " << text << std::endl;
  if (base::WantsTerminalFrontEnd()) return;
  int argc = 1;
  char name[] = "pelorix-menu";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  ui::ApplyTranslations();
  QMessageBox::critical(nullptr, "Pelorix", QString::fromUtf8(text.c_str()));
}
