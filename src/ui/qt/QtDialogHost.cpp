/*
 * Carries out the dialog logic's requests on the Qt dialog it was given, which becomes the parent
 * of each box and picker. The logic names controls by number, and FindControl() turns that number
 * into a widget. The dialog is held by reference, so it has to outlive the host.
 */
#include "QtDialogHost.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>

#include "MessageBoxes.h"

namespace ui {

QWidget* FindControl(QWidget& dialog, int controlId) {
  // "edit1013" yields 1013; "comboEncryption" does not match, having a capital and no digits, so
  // it cannot be reached by id.
  static const QRegularExpression controlName(QStringLiteral("^[a-z]+([0-9]+)$"));
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    const QRegularExpressionMatch match = controlName.match(child->objectName());
    // Without hasMatch(), a child with an unsuitable name would read as 0 and answer to id 0.
    if (match.hasMatch() && match.captured(1).toInt() == controlId) return child;
  }
  return nullptr;
}

dialogs::BoxAnswer QtDialogHost::MessageBox(const std::string& text, dialogs::BoxIcon icon) {
  return ShowMessageBox(&m_dialog, text, icon);
}

void QtDialogHost::FocusField(int controlId, bool selectAll) {
  QWidget* control = FindControl(m_dialog, controlId);
  if (!control) return;
  control->setFocus(Qt::OtherFocusReason);
  auto* edit = qobject_cast<QLineEdit*>(control);
  // A control that is no line edit, such as a combo box, gets the focus only.
  if (edit && selectAll) edit->selectAll();
}

std::string QtDialogHost::BrowseSaveZip(bool modern, const std::string& initialName) {
  QFileDialog picker(&m_dialog);
  picker.setAcceptMode(QFileDialog::AcceptSave);
  picker.setFileMode(QFileDialog::AnyFile);
  // Added when the typed name has no suffix: "backup" becomes "backup.zip".
  picker.setDefaultSuffix(QStringLiteral("zip"));
  if (modern) {
    picker.setWindowTitle(QCoreApplication::translate("QtDialogHost", "Set Zip file to create"));
    picker.setNameFilter(QCoreApplication::translate("QtDialogHost", "Zip files (*.zip)"));
    picker.setLabelText(QFileDialog::Accept, QCoreApplication::translate("QtDialogHost", "OK"));
  } else {
    picker.setNameFilter(QCoreApplication::translate("QtDialogHost", "Zip (*.zip)"));
  }
  picker.selectFile(QString::fromStdString(initialName));
  // A cancelled picker and an empty selection both come back as "".
  if (picker.exec() != QDialog::Accepted) return "";
  const QStringList chosen = picker.selectedFiles();
  return chosen.isEmpty() ? "" : chosen.front().toStdString();
}

}  // namespace ui
