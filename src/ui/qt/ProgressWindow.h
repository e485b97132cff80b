// The progress window (template 102): caption "Pelorix 1.0" and one bar.
// Escape and the close box cancel the job; Enter does nothing, so a running
// worker is never left behind by a stray key.
#pragma once

#include <QDialog>

#include "ui_PelorixDlg.h"

class CPelorixDlg;
class QProgressBar;

class ProgressWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ProgressWindow(CPelorixDlg& dlg);
  QProgressBar& Bar() { return *m_ui.progress1000; }

 public slots:
  // Escape and the close box arrive here.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CPelorixDlg& m_dlg;
  Ui::PelorixDlg m_ui;
};
