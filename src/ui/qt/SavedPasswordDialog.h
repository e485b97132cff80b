// The saved-password dialog (template 132) over its logic CMPWDialog.
#pragma once

#include <QDialog>

#include "dialogs/MPWDialog.h"
#include "QtDialogHost.h"
#include "ui_MPWDialog.h"

namespace ui {

class SavedPasswordDialog : public QDialog {
  Q_OBJECT

 public:
  SavedPasswordDialog(CPelorixDlg& dlg, QWidget* parent);

 public slots:
  void accept() override;
  // Cancel, Escape and the close box.
  void reject() override;

 private:
  CMPWDialog m_logic;
  QtDialogHost m_host;
  Ui::MPWDialog m_ui;
};

}  // namespace ui
