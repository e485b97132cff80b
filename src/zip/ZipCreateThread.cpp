#include "ZipCreateThread.h"

#include "PelorixDlg.h"

// TEMPORARY STUB: replaced by the zip job.
unsigned ZipCreateThread(CPelorixDlg* dialog) {
  dialog->PostMessage(UWM_JOB_END, 0);
  return 0;
}
