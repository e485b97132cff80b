// Logic of the saved-password dialog (template 132).
#pragma once

#include <string>

#include "DialogHost.h"

class CPelorixDlg;

class CMPWDialog {
 public:
  static constexpr int kPasswordField = 1014;
  static constexpr int kRetypeField = 1015;

  explicit CMPWDialog(CPelorixDlg* mainDlg) : m_pMainDlg(mainDlg) {}

  // Accept: true when the checks passed, the password was saved and the
  // dialog ends with OK; false when a check failed and the dialog stays.
  bool OnOK(const std::string& password, const std::string& retype, dialogs::IDialogHost& host);
  // Cancel, Escape and the close box.
  void OnCancel();

  CPelorixDlg* m_pMainDlg;
};

// Makes `password` the saved password: m_savedPassword, and at once the
// keyring's item or the encrypted settings value "PWCrypto". Used by the
// zip options too.
void StoreSavedPassword(CPelorixDlg& dialog, const std::string& password);
