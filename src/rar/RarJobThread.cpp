// The worker procedure of the RAR job and the probe of a lone argument: the
// parts of the job that talk to the dialog.
#include "PelorixDlg.h"
#include "RarContext.h"
#include "RarCrypto.h"
#include "RarJob.h"
#include "RarVolume.h"

unsigned RarJobThread(CPelorixDlg* dialog) {
  CRarContext context(dialog);
  dialog->m_totalBytes.store(0, std::memory_order_relaxed);
  dialog->m_doneBytes.store(0, std::memory_order_relaxed);
  if (dialog->m_paths.empty()) {
    dialog->PostMessage(UWM_JOB_END, 0);
    return 0;
  }
  context.m_test = dialog->m_testOnly != 0;
  std::string password;
  if (dialog->m_passwordGiven) {
    password = dialog->m_password;
  } else if (!dialog->m_savedPassword.empty()) {
    password = dialog->m_savedPassword;
  }
  const int code = RunRarEngine(context, dialog->m_paths[0], dialog->m_destination, password);
  SecureWipe(password.data(), password.size());
  if (code == RAR_NEED_PASSWORD) {
    dialog->PostMessage(UWM_ASK_PASSWORD, 0, 0);
  } else if (code == RAR_BAD_PASSWORD) {
    dialog->PostMessage(UWM_WRONG_PASSWORD, 0, 0);
  } else {
    dialog->PostMessage(UWM_JOB_END, 0, 0);
  }
  return 0;
}

bool ProbeRarArchive(CPelorixDlg& dialog, const std::string& path) {
  CRarContext context(&dialog);
  return IsRarArchive(context, path);
}

bool IsRar5Archive(const std::string& path) {
  rar::RarVolume volume;
  if (!volume.Open(path)) return false;
  try {
    return volume.Identify() == rar::Signature::kRar5;
  } catch (...) {
    return false;
  }
}
