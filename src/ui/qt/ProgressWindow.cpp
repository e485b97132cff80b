/*
 * Shows one ProgressInfo at a time in a window of fixed size and turns a wish to close it into a
 * cancel call on the dialog logic. ShowInfo() refreshes the labels and the title together. The
 * window does not hide itself on Cancel; it stays until its owner hides it.
 */
#include "ProgressWindow.h"

#include <QKeyEvent>
#include <QStringList>

#include "dialogs/PelorixDlg.h"
#include "dialogs/Version.h"
#include "ui_PelorixDlg.h"

namespace {

// "37 %, 1.2 GB of 2.9 GB, 85 MB/s, 12 s left", each part once it is known.
QString PercentText(const dialogs::ProgressInfo& info) {
  QStringList parts;
  // Tests whether a percentage is there, not its value, so a job at 0 still shows "0 %".
  if (info.percent) parts << ProgressWindow::tr("%1 %").arg(*info.percent);
  for (const std::string* part : {&info.amount, &info.speed, &info.timeLeft}) {
    if (!part->empty()) parts << QString::fromStdString(*part);
  }
  return parts.join(ProgressWindow::tr(", ", "between the parts of the progress line"));
}

}  // namespace

ProgressWindow::ProgressWindow(CPelorixDlg& dlg) : m_dlg(dlg), m_ui(std::make_unique<Ui::PelorixDlg>()) {
  m_ui->setupUi(this);
  setWindowTitle(QStringLiteral("Pelorix ") + QString::fromUtf8(kPelorixVersion));
  // Kept because ShowInfo() overwrites the title and needs this one again when the percentage is
  // absent.
  m_caption = windowTitle();
  setFixedSize(size());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  connect(m_ui->button2, &QPushButton::clicked, this, &ProgressWindow::reject);
}

ProgressWindow::~ProgressWindow() = default;

QProgressBar& ProgressWindow::Bar() { return *m_ui->progress1000; }

void ProgressWindow::ShowInfo(const dialogs::ProgressInfo& info) {
  m_ui->labelAction->SetFullText(QString::fromStdString(info.action));
  m_ui->labelPath->SetFullText(QString::fromStdString(info.path));
  m_ui->labelEntry->SetFullText(QString::fromStdString(info.entry));
  m_ui->labelPercent->SetFullText(PercentText(info));
  const QString title = info.percent ? tr("%1 % \u2013 Pelorix").arg(*info.percent) : m_caption;
  if (windowTitle() != title) setWindowTitle(title);
}

void ProgressWindow::reject() { m_dlg.OnCancel(); }

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
  // QDialog's own handler would click the default button on these keys. Other keys, Escape among
  // them, still go to it.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
