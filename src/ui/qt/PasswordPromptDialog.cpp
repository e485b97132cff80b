/*
 * Hands the typed password to the logic's OnOK(), which may put questions through the host, and
 * closes as accepted once that returns true; on false the prompt stays open with its text.
 */
#include "PasswordPromptDialog.h"

#include "MessageBoxes.h"

namespace ui {

PasswordPromptDialog::PasswordPromptDialog(CPelorixDlg& dlg, const std::string& message,
                                           const std::string& archive, QWidget* parent)
    : QDialog(parent), m_logic(&dlg), m_host(*this) {
  m_ui.setupUi(this);
  m_ui.labelArchive->SetFullText(QString::fromStdString(archive));
  m_ui.static1002->setText(DisplayText(message));
  connect(m_ui.button1, &QPushButton::clicked, this, &PasswordPromptDialog::accept);
  connect(m_ui.button2, &QPushButton::clicked, this, &PasswordPromptDialog::reject);
  connect(m_ui.checkShowPassword, &QCheckBox::toggled, this, [this](bool shown) {
    m_ui.edit1001->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
  });
  m_ui.edit1001->setFocus();
}

void PasswordPromptDialog::accept() {
  if (m_logic.OnOK(m_ui.edit1001->text().toStdString(), m_host)) QDialog::accept();
}

void PasswordPromptDialog::reject() {
  // The logic learns of the cancel before QDialog::reject() hides the prompt and ends its exec().
  m_logic.OnCancel();
  QDialog::reject();
}

}  // namespace ui
