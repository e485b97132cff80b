#include "ProgressWindow.h"

#include <QKeyEvent>

#include "PelorixDlg.h"
#include "ui_PelorixDlg.h"

ProgressWindow::ProgressWindow(CPelorixDlg& dlg) : m_dlg(dlg), m_ui(std::make_unique<Ui::PelorixDlg>()) {
  m_ui->setupUi(this);
  setFixedSize(size());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
}

ProgressWindow::~ProgressWindow() = default;

QProgressBar& ProgressWindow::Bar() { return *m_ui->progress1000; }

void ProgressWindow::reject() { m_dlg.OnCancel(); }

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
