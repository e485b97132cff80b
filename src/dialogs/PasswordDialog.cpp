#include "PasswordDialog.h"

#include "PelorixDlg.h"
#include "base/Translation.h"

using dialogs::BoxIcon;

bool CPasswordDialog::OnOK(const std::string& password, dialogs::IDialogHost& host) {
  if (password.empty()) {
    host.MessageBox(base::Tr("PasswordDialog", "Type a password"), BoxIcon::Warning);
    host.FocusField(kPasswordField, false);
    return false;
  }
  m_pMainDlg->m_passwordGiven = 1;
  m_pMainDlg->m_password = password;
  return true;
}

void CPasswordDialog::OnCancel() { m_pMainDlg->m_dialogCancelled = 1; }
