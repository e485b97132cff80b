// The password prompt (template 130) over its logic CPasswordDialog, with
// the whole path of the archive it asks for above its message (shortened in
// the middle, whole in its tooltip) and a box that shows what was typed.
#pragma once

#include <QDialog>

#include "dialogs/PasswordDialog.h"
#include "QtDialogHost.h"
#include "ui_PasswordDialog.h"

namespace ui {

class PasswordPromptDialog : public QDialog {
  Q_OBJECT

 public:
  PasswordPromptDialog(CPelorixDlg& dlg, const std::string& message, const std::string& archive,
                       QWidget* parent);

 public slots:
  void accept() override;
  // Cancel, Escape and the close box.
  void reject() override;

 private:
  CPasswordDialog m_logic;
  QtDialogHost m_host;
  Ui::PasswordDialog m_ui;
};

}  // namespace ui
