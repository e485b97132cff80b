#include "RarJob.h"

#include "PelorixDlg.h"

// TEMPORARY STUB: replaced by the RAR job.
unsigned RarJobThread(CPelorixDlg* dialog) {
  dialog->PostMessage(UWM_JOB_END, 0);
  return 0;
}

bool ProbeRarArchive(CPelorixDlg&, const std::string&) { return false; }
