#include "MPWDialog.h"

#include "PelorixDlg.h"
#include "base/Translation.h"
#include "secrets/SavedPasswordStore.h"

using dialogs::BoxIcon;

void StoreSavedPassword(CPelorixDlg& dialog, const std::string& password) {
  dialog.m_savedPassword = password;
  // A store failure is silent: the job still runs with the password.
  secrets::SaveSavedPassword(dialog.m_keyring, dialog.m_savedPassword);
}

bool CMPWDialog::OnOK(const std::string& password, const std::string& retype, dialogs::IDialogHost& host) {
  if (password.empty() && retype.empty()) {
    host.MessageBox(base::Tr("MPWDialog", "You must choose a password"), BoxIcon::Warning);
    host.FocusField(kPasswordField, false);
    return false;
  }
  if (!password.empty() && retype.empty()) {
    host.MessageBox(base::Tr("MPWDialog", "You must retype password for verification"), BoxIcon::Warning);
    host.FocusField(kRetypeField, false);
    return false;
  }
  if (password.empty() && !retype.empty()) {
    host.MessageBox(base::Tr("MPWDialog", "You must fill in both password fields"), BoxIcon::Warning);
    host.FocusField(kPasswordField, false);
    return false;
  }
  if (password != retype) {
    host.MessageBox(base::Tr("MPWDialog", "Passwords do not match"), BoxIcon::Warning);
    host.FocusField(kPasswordField, false);
    return false;
  }
  StoreSavedPassword(*m_pMainDlg, password);
  m_pMainDlg->m_password = m_pMainDlg->m_savedPassword;
  return true;
}

void CMPWDialog::OnCancel() { m_pMainDlg->m_dialogCancelled = 1; }
