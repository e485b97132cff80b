/*
 * Shows a text in a modal Qt message box and returns the answer. SplitBoxText keeps the first
 * kBoxLines lines in the box and moves the rest to the expandable details, so that a long list
 * cannot make the box taller than the screen allows.
 */
#include "MessageBoxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

namespace ui {

QString DisplayText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// With three lines over the limit, details holds those three and moreLines is 3; a text of exactly
// kBoxLines lines is not split.
BoxText SplitBoxText(const std::string& text) {
  const QStringList lines = DisplayText(text).split(u'\n');
  BoxText split;
  if (lines.size() <= kBoxLines) {
    split.shown = lines.join(u'\n');
    return split;
  }
  split.shown = lines.mid(0, kBoxLines).join(u'\n');
  split.details = lines.mid(kBoxLines).join(u'\n');
  split.moreLines = static_cast<int>(lines.size()) - kBoxLines;
  return split;
}

dialogs::BoxAnswer ShowMessageBox(QWidget* parent, const std::string& text, dialogs::BoxIcon icon) {
  QMessageBox box(parent);
  box.setWindowTitle(QStringLiteral("Pelorix"));
  // Plain text keeps Qt from reading a "<" in a file name as markup.
  box.setTextFormat(Qt::PlainText);
  const BoxText split = SplitBoxText(text);
  box.setText(split.shown);
  if (split.moreLines > 0) {
    // The count replaces %n and also selects the plural form in a translation.
    box.setInformativeText(
        QCoreApplication::translate("MessageBoxes", "%n more lines are in the details.", nullptr, split.moreLines));
    box.setDetailedText(split.details);
  }
  switch (icon) {
    case dialogs::BoxIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case dialogs::BoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case dialogs::BoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    case dialogs::BoxIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  if (icon != dialogs::BoxIcon::Question) {
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return dialogs::BoxAnswer::Ok;
  }
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
  box.setDefaultButton(QMessageBox::Yes);
  // Enter takes the default, Yes; whatever else ends the box counts as No.
  return box.exec() == QMessageBox::Yes ? dialogs::BoxAnswer::Yes : dialogs::BoxAnswer::No;
}

}  // namespace ui
