// What the format libraries tell the job they run for, and what they ask
// of it: the texts for the user, progress, the entry they are at, the
// cancel flag, and the job's memory of encrypted entries that failed their
// data check. JobStateSink gives a job state's; a run without a job (the
// fuzz targets') takes NullJobSink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace job {

class JobState;

class JobSink {
 public:
  virtual ~JobSink() = default;

  // A text for the user, in the order met.
  virtual void AddError(const std::string& text) = 0;
  // How many texts there are, and forgetting those after the first `count`.
  virtual std::size_t ErrorCount() const = 0;
  virtual void DropErrorsAfter(std::size_t count) = 0;

  virtual bool CancelRequested() const = 0;
  virtual void SetTotalBytes(std::int64_t bytes) = 0;
  virtual void AddDoneBytes(std::int64_t bytes) = 0;
  virtual void ResetDoneBytes() = 0;
  // Names the entry the run is at.
  virtual void EntryStarted(const std::string& name) = 0;

  // The destination folder was created for this job, so that the run may
  // remove it again when it stays empty.
  virtual bool DestinationCreated() const = 0;
  // `entry` (the archive and the entry within it) failed its data check
  // under `password` in an earlier run of this job.
  virtual bool FailedBefore(const std::string& entry, const std::string& password) const = 0;
  virtual void RememberFailure(const std::string& entry, const std::string& password) = 0;
  // An earlier file went to the trash to make room for an entry.
  virtual void FileTrashed() = 0;
  // A file or link of an entry was put in place.
  virtual void FilePlaced() = 0;
};

// Collects nothing and is never cancelled; a sink that needs one or two of
// the calls derives from it.
class NullJobSink : public JobSink {
 public:
  void AddError(const std::string&) override {}
  std::size_t ErrorCount() const override { return 0; }
  void DropErrorsAfter(std::size_t) override {}
  bool CancelRequested() const override { return false; }
  void SetTotalBytes(std::int64_t) override {}
  void AddDoneBytes(std::int64_t) override {}
  void ResetDoneBytes() override {}
  void EntryStarted(const std::string&) override {}
  bool DestinationCreated() const override { return false; }
  bool FailedBefore(const std::string&, const std::string&) const override { return false; }
  void RememberFailure(const std::string&, const std::string&) override {}
  void FileTrashed() override {}
  void FilePlaced() override {}
};

// Texts go to the job's errors, progress to its counters, the current
// entry to its slot.
class JobStateSink final : public JobSink {
 public:
  explicit JobStateSink(JobState& job) : m_job(job) {}

  void AddError(const std::string& text) override;
  std::size_t ErrorCount() const override;
  void DropErrorsAfter(std::size_t count) override;
  bool CancelRequested() const override;
  void SetTotalBytes(std::int64_t bytes) override;
  void AddDoneBytes(std::int64_t bytes) override;
  void ResetDoneBytes() override;
  void EntryStarted(const std::string& name) override;
  bool DestinationCreated() const override;
  bool FailedBefore(const std::string& entry, const std::string& password) const override;
  void RememberFailure(const std::string& entry, const std::string& password) override;
  void FileTrashed() override;
  void FilePlaced() override;

 private:
  JobState& m_job;
};

}  // namespace job
