#include "FakeWorkers.h"

JobServices FakeWorkers::Services() {
  JobServices services;
  services.zipCreate = [this](CPelorixDlg* dlg) { Run("zip", *dlg); };
  services.zipExtract = [this](CPelorixDlg* dlg) { Run("zipExtract", *dlg); };
  services.rarJob = [this](CPelorixDlg* dlg) { Run("rar", *dlg); };
  return services;
}

std::vector<WorkerRun> FakeWorkers::Runs() {
  std::lock_guard lock(m_mutex);
  return m_runs;
}

void FakeWorkers::Run(const std::string& name, CPelorixDlg& dlg) {
  bool askPassword = false;
  {
    std::lock_guard lock(m_mutex);
    m_runs.push_back({name, dlg.m_destination, dlg.m_password, dlg.m_testOnly, dlg.m_passwordGiven});
    if (passwordRequests > 0) {
      --passwordRequests;
      askPassword = true;
    }
  }
  if (askPassword) {
    dlg.PostMessage(UWM_ASK_PASSWORD);
    return;
  }
  if (work) work(dlg);
  for (const std::string& text : errors) dlg.m_errors.push_back(text);
  dlg.m_totalBytes = 1000;
  dlg.m_doneBytes = 1000;
  dlg.PostMessage(UWM_JOB_END, 0);
}
