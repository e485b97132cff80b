#include "MPWDialog.h"

// TEMPORARY STUB: replaced by the saved-password logic.
bool CMPWDialog::OnOK(const std::string&, const std::string&, IDialogHost&) { return true; }
void CMPWDialog::OnCancel() {}
