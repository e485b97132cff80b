// The per-job state of the RAR layer: exit code and failure count, the
// switches that silence messages, and the link to the job state of the
// dialog for errors, progress and cancel. The sink ReportRarMessage decides
// which of the layer's messages reach the user.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "RarExit.h"
#include "RarMessages.h"

class JobState;

class CRarContext {
 public:
  // `dlg` may be null (a context without a job: nothing is collected and
  // nothing is ever cancelled).
  explicit CRarContext(JobState* job);
  CRarContext(const CRarContext&) = delete;
  CRarContext& operator=(const CRarContext&) = delete;

  // Records an exit code: 1 and 255 only over 0, 2 only over 0 or 1, any
  // other code always; every call counts one failure.
  void SetExitCode(int code);
  // Records the code and ends the run by throwing it as RAR_EXIT.
  [[noreturn]] void AbortRun(int code);
  // Appends a text to the job's errors. Only the sink calls it.
  void AddJobError(const std::string& text);
  // The number of the job's errors, and forgetting those after the first
  // `count` (a set read again forgets what the first reading reported).
  std::size_t JobErrorCount() const;
  void DropJobErrorsAfter(std::size_t count);

  bool CancelRequested() const;
  void AddDoneBytes(std::int64_t bytes);
  void ResetDoneBytes();
  void SetTotalBytes(std::int64_t bytes);
  // Names the entry the run is at, for the progress window.
  void EntryStarted(const std::string& name);

  std::int32_t m_exitCode = 0;
  std::int32_t m_errorCount = 0;
  bool m_quietIo = true;
  JobState* m_job;
  std::int64_t m_listedBytes = 0;
  bool m_messagesOff = false;
  std::string m_archiveName;
  std::string m_destFolder;
  bool m_test = false;
};

// The sink: formats the message into one bounded buffer and applies its rule
// from the message table (drop, collect, collect a composed text, or end the
// run with RAR_BAD_PASSWORD).
void ReportRarMessage(CRarContext& context, const RarMessage* message, ...);
