// The zip job's worker procedure.
#pragma once

class CPelorixDlg;

unsigned ZipCreateThread(CPelorixDlg* dialog);
