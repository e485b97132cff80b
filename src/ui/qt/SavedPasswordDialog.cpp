/*
 * Passes both password fields to the logic's OnOK() and closes as accepted when it returns true;
 * on false the dialog stays open with both fields as typed. Cancelling tells the logic first, then
 * closes.
 */
#include "SavedPasswordDialog.h"

namespace ui {

SavedPasswordDialog::SavedPasswordDialog(CPelorixDlg& dlg, QWidget* parent)
    : QDialog(parent), m_logic(&dlg), m_host(*this) {
  m_ui.setupUi(this);
  connect(m_ui.button1, &QPushButton::clicked, this, &SavedPasswordDialog::accept);
  connect(m_ui.button2, &QPushButton::clicked, this, &SavedPasswordDialog::reject);
  m_ui.edit1014->setFocus();
}

void SavedPasswordDialog::accept() {
  if (m_logic.OnOK(m_ui.edit1014->text().toStdString(), m_ui.edit1015->text().toStdString(), m_host)) {
    QDialog::accept();
  }
}

void SavedPasswordDialog::reject() {
  m_logic.OnCancel();
  QDialog::reject();
}

}  // namespace ui
