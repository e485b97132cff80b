// Progress callback of both ZIP jobs: adds the bytes handled to the job's
// m_doneBytes and turns m_cancelRequested into the layer's abort answer.
#pragma once

#include <cstdint>
#include <string>

namespace job {
class JobState;
}

// The ZIP layer's callback interface. Callback() is told the amount of work
// done since the last call and answers true to go on, false to abort.
class CZipActionCallback {
 public:
  virtual ~CZipActionCallback() = default;
  virtual bool Callback(std::uint64_t progress) = 0;
  // Told the entry (or the file being packed) that the next data belongs to.
  virtual void EntryStarted(const std::string& /*name*/) {}
};

class CZipArchiveCallback : public CZipActionCallback {
 public:
  explicit CZipArchiveCallback(job::JobState& job) : m_job(job) {}
  bool Callback(std::uint64_t progress) override;
  void EntryStarted(const std::string& name) override;

 private:
  job::JobState& m_job;
};
