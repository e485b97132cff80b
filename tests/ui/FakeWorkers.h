// Workers that stand in for the real jobs: each records what the job state
// held when it started, appends the scripted error texts and ends the job.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dialogs/PelorixDlg.h"

struct WorkerRun {
  std::string worker;  // "zip", "zipExtract" or "rar"
  std::string destination;
  std::string password;
  int testOnly = 0;
  int passwordGiven = 0;
};

class FakeWorkers {
 public:
  // Texts every run appends to m_errors.
  std::vector<std::string> errors;
  // Runs that ask for a password (UWM_ASK_PASSWORD) before one ends the job.
  int passwordRequests = 0;
  // Replaces the default work of every run (recording still happens).
  std::function<void(job::JobState&)> work;

  JobServices Services();
  std::vector<WorkerRun> Runs();

 private:
  void Run(const std::string& name, job::JobState& job);

  std::mutex m_mutex;
  std::vector<WorkerRun> m_runs;
};
