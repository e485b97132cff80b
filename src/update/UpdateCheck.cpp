#include "UpdateCheck.h"

// TEMPORARY STUB: replaced by the update check.
bool RunUpdateCheck(CPelorixDlg&) { return false; }
