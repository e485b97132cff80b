// The ZIP extract and test job's worker procedure.
#pragma once

class CPelorixDlg;

unsigned ZipExtractThread(CPelorixDlg* dialog);
