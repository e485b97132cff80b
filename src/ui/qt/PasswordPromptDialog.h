// The password prompt (template 130) over its logic CPasswordDialog.
#pragma once

#include <QDialog>

#include "PasswordDialog.h"
#include "QtDialogHost.h"
#include "ui_PasswordDialog.h"

class PasswordPromptDialog : public QDialog {
  Q_OBJECT

 public:
  PasswordPromptDialog(CPelorixDlg& dlg, const std::string& message, QWidget* parent);

 public slots:
  void accept() override;
  // Cancel, Escape and the close box.
  void reject() override;

 private:
  CPasswordDialog m_logic;
  QtDialogHost m_host;
  Ui::PasswordDialog m_ui;
};
