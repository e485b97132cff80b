// The RAR job's worker procedure and the probe used on a lone argument.
#pragma once

#include <string>

class CPelorixDlg;

unsigned RarJobThread(CPelorixDlg* dialog);

// Makes a context bound to the dialog for one IsRarArchive call.
bool ProbeRarArchive(CPelorixDlg& dialog, const std::string& path);
