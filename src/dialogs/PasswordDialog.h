// Logic of the password prompt (template 130).
#pragma once

#include <string>

#include "DialogHost.h"

class CPelorixDlg;

class CPasswordDialog {
 public:
  static constexpr int kPasswordField = 1001;
  static constexpr int kMessageStatic = 1002;

  explicit CPasswordDialog(CPelorixDlg* mainDlg) : m_pMainDlg(mainDlg) {}

  // OK with the field's text: true when the prompt ends; false when the text
  // was empty ("Type a password" shown, focus back in the field).
  bool OnOK(const std::string& password, dialogs::IDialogHost& host);
  // Cancel, Escape and the close box.
  void OnCancel();

  CPelorixDlg* m_pMainDlg;
};
