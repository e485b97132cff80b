#include "MessageBoxes.h"

#include <QMessageBox>

QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

BoxAnswer ShowMessageBox(QWidget* parent, const std::string& text, BoxIcon icon) {
  QMessageBox box(parent);
  box.setWindowTitle(QStringLiteral("Pelorix"));
  box.setText(DisplayText(text));
  box.setTextFormat(Qt::PlainText);
  switch (icon) {
    case BoxIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  if (icon != BoxIcon::Question) {
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return BoxAnswer::Ok;
  }
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
}
