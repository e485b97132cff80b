// The zip options dialog (template 131) over its logic CZiptoDlg.
#pragma once

#include <QDialog>

#include "QtDialogHost.h"
#include "dialogs/ZiptoDlg.h"
#include "ui_ZiptoDlg.h"

namespace ui {

class ZipOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  ZipOptionsDialog(CPelorixDlg& dlg, QWidget* parent);

 public slots:
  // Start.
  void accept() override;
  // Cancel, Escape and the close box.
  void reject() override;

 private:
  void OnBrowse();

  CZiptoDlg m_logic;
  QtDialogHost m_host;
  Ui::ZiptoDlg m_ui;
};

}  // namespace ui
