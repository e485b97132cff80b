#include "PasswordDialog.h"

// TEMPORARY STUB: replaced by the password prompt logic.
bool CPasswordDialog::OnOK(const std::string&, IDialogHost&) { return true; }
void CPasswordDialog::OnCancel() {}
