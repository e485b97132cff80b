#include "FakeWorkers.h"

JobServices FakeWorkers::Services() {
  JobServices services;
  services.zipCreate = [this](job::JobState& job) { Run("zip", job); };
  services.zipExtract = [this](job::JobState& job) { Run("zipExtract", job); };
  services.rarJob = [this](job::JobState& job) { Run("rar", job); };
  return services;
}

std::vector<WorkerRun> FakeWorkers::Runs() {
  std::lock_guard lock(m_mutex);
  return m_runs;
}

void FakeWorkers::Run(const std::string& name, job::JobState& job) {
  bool askPassword = false;
  {
    std::lock_guard lock(m_mutex);
    m_runs.push_back({name, job.m_destination, job.m_password, job.m_testOnly, job.m_passwordGiven});
    if (passwordRequests > 0) {
      --passwordRequests;
      askPassword = true;
    }
  }
  if (askPassword) {
    job.PostMessage(UWM_ASK_PASSWORD);
    return;
  }
  if (work) work(job);
  for (const std::string& text : errors) job.m_errors.push_back(text);
  job.m_totalBytes = 1000;
  job.m_doneBytes = 1000;
  job.PostMessage(UWM_JOB_END, 0);
}
