// The weekly update check of the progress dialog's initialisation.
#pragma once

class CPelorixDlg;

// True when the user chose to download a newer version (the run then ends).
bool RunUpdateCheck(CPelorixDlg& dialog);
