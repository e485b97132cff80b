#include "ZipExtractThread.h"

#include "PelorixDlg.h"

// TEMPORARY STUB: replaced by the extract job.
unsigned ZipExtractThread(CPelorixDlg* dialog) {
  dialog->PostMessage(UWM_JOB_END, 0);
  return 0;
}
