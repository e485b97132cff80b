// The progress window (template 102): what the job does to which archive,
// the whole path it writes to or reads, the entry it is at, the bar, and
// beside the Cancel button the percentage, the bytes done of the total, the
// speed and the time left. The percentage also goes into the window title, for task
// bars that show no progress of their own. Cancel, Escape and the close box
// cancel the job; Enter does nothing, so a running worker is never left
// behind by a stray key.
#pragma once

#include <QDialog>

#include <memory>

#include "dialogs/FrontEnd.h"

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
  void ShowInfo(const dialogs::ProgressInfo& info);

 public slots:
  // Cancel, Escape and the close box arrive here.
  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  CPelorixDlg& m_dlg;
  std::unique_ptr<Ui::PelorixDlg> m_ui;
  QString m_caption;
};
