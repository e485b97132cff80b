#include "MPWDialog.h"

#include <cstdint>
#include <vector>

#include "BriskRegistry.h"
#include "Crypto.h"
#include "PelorixDlg.h"

void StoreSavedPassword(CPelorixDlg& dialog, const std::string& password) {
  CBriskRegistry registry(CBriskRegistry::Write);
  registry.SetSection("Settings");
  dialog.m_savedPassword = password;
  CCrypto crypto;
  crypto.SetPassPhrase(CipherPassPhrase());
  std::vector<std::uint8_t> encrypted;
  // A cipher or store failure is silent: the job still runs with the password.
  if (crypto.EncryptText(dialog.m_savedPassword, encrypted)) registry.BinaryValue("PWCrypto", encrypted);
}

bool CMPWDialog::OnOK(const std::string& password, const std::string& retype, IDialogHost& host) {
  if (password.empty() && retype.empty()) {
    host.MessageBox("You must choose a password", BoxIcon::Error);
    host.FocusField(kPasswordField, false);
    return false;
  }
  if (!password.empty() && retype.empty()) {
    host.MessageBox("You must retype password for verification", BoxIcon::Error);
    host.FocusField(kRetypeField, false);
    return false;
  }
  if (password.empty() && !retype.empty()) {
    host.MessageBox("You must fill in both password fields", BoxIcon::Error);
    host.FocusField(kPasswordField, false);
    return false;
  }
  if (password != retype) {
    host.MessageBox("Passwords does not match", BoxIcon::Error);
    host.FocusField(kPasswordField, false);
    return false;
  }
  StoreSavedPassword(*m_pMainDlg, password);
  m_pMainDlg->m_password = m_pMainDlg->m_savedPassword;
  return true;
}

void CMPWDialog::OnCancel() { m_pMainDlg->m_dialogCancelled = 1; }
