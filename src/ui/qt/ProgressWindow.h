// The progress window (template 102): caption "Pelorix 1.0" and one bar.
// Escape and the close box cancel the job; Enter does nothing, so a running
// worker is never left behind by a stray key.
#pragma once

#include <QDialog>

#include <memory>

class CPelorixDlg;
class QProgressBar;
namespace Ui {
class PelorixDlg;
}

class ProgressWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ProgressWindow(CPelorixDlg& dlg);
  ~ProgressWindow() override;
  QProgressBar& Bar();

 public slots:
  // Escape and the close box arrive here.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CPelorixDlg& m_dlg;
  std::unique_ptr<Ui::PelorixDlg> m_ui;
};
