// What a worker thread of a job may see and touch: its inputs, the progress
// counters, the cancel flag, the entry it is at, what it reports, and a way
// to post a job message back to the dialog. The dialog is one (and keeps the
// UI side to itself); workers take this, never the dialog, so the boundary
// between the UI thread and a worker is a type. No Qt here.
//
// Threads: the inputs are set by the UI thread before a worker starts and
// only read while it runs; the counters, the cancel flag and the current
// entry are shared; the error and notice lists belong to the worker until it
// posts UWM_JOB_END.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "CurrentEntry.h"
#include "DataCheckMemo.h"
#include "JobMessages.h"
#include "ZipEncryption.h"

namespace job {

class JobState {
 public:
  JobState() = default;
  JobState(const JobState&) = delete;
  JobState& operator=(const JobState&) = delete;

  // Posts a job message to the dialog's queue; safe from any thread. The
  // dialog handles it later, on the UI thread, in the order posted.
  virtual void PostMessage(JobMessage message, std::intptr_t wParam = 0, std::intptr_t lParam = 0) = 0;

  // ---- Inputs -------------------------------------------------------------
  std::vector<std::string> m_paths;
  std::string m_verb;
  std::string m_listFile;
  std::string m_sourceFolder;
  std::string m_zipPath;
  std::string m_destination;
  std::string m_password;
  std::string m_savedPassword;
  int m_testOnly = 0;
  int m_passwordGiven = 0;
  std::int32_t m_compressionLevel = 5;
  // Chosen in the zip options, kept in the settings; used whenever a zip job
  // has a password.
  ZipEncryption m_encryptionMethod = ZipEncryption::zipCrypto;
  // The code page of archive names that are not UTF-8, from the setting
  // "NameCodePage"; 0 takes the OEM code page of the user's locale.
  std::int32_t m_nameCodePage = 0;
  // The destination was created for this job ("?UnpackToFolder?"): a run
  // that is cancelled or stops for a password removes it when empty.
  int m_destinationCreated = 0;

  // ---- Shared while a worker runs ----------------------------------------
  std::atomic<std::int64_t> m_totalBytes{0};
  std::atomic<std::int64_t> m_doneBytes{0};
  std::atomic<int> m_cancelRequested{0};
  // The entry or file the worker is at.
  CurrentEntry m_currentEntry;

  // ---- Reports ------------------------------------------------------------
  std::vector<std::string> m_errors;
  // What a job that succeeded tells the user besides (renamed entries, ...).
  std::vector<std::string> m_notices;
  // Earlier files that the job moved to the trash to put its files (or its
  // archive) in their place; the end of the job says how many.
  std::int64_t m_trashedFiles = 0;
  // Files (and links) an extraction put in place in its last run; the end
  // of the job says how many.
  std::int64_t m_filesWritten = 0;
  // The entry whose data last failed under a password that passed its
  // check; kept across the restarts of the password loop.
  DataCheckMemo m_dataCheckMemo;

 protected:
  ~JobState() = default;
};

}  // namespace job
