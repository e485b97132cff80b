// The progress dialog: the program's one window and the state of the one job
// of a run. Its initialisation turns the arguments into a job and dispatches
// the verb by posting itself job messages; their handlers show the other
// dialogs, count sizes and start the worker thread. Workers see only its
// JobState side and end by posting one job message.
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "secrets/Crypto.h"
#include "FrontEnd.h"
#include "UpdateCheck.h"
#include "job/JobState.h"
#include "base/OleDateTime.h"
#include "secrets/SecretServiceKeyring.h"
#include "dialogs/Version.h"

class CPelorixDlg;
class QEventLoop;

// Progress on the desktop's task manager entry.
class ITaskbar {
 public:
  virtual ~ITaskbar() = default;
  virtual void SetProgressValue(std::int64_t completed, std::int64_t total) = 0;
};

// What the dialog plugs in from the other subsystems. main() wires the real
// ones; tests wire fakes. Unset entries behave as documented beside them.
struct JobServices {
  using Worker = std::function<void(job::JobState&)>;
  Worker zipCreate;   // ZipCreateThread
  Worker zipExtract;  // ZipExtractThread
  Worker rarJob;      // RarJobThread
  // IsRarArchive on a lone argument (unset: nothing is a RAR archive).
  std::function<bool(CPelorixDlg&, const std::string&)> isRarArchive;
  // Whether a file's bytes are a ZIP archive, or carry a RAR signature
  // (unset: they say nothing, and the name decides).
  std::function<bool(const std::string&)> isZipArchive;
  std::function<bool(const std::string&)> hasRarSignature;
  // CheckForUpdate (unset: no check); dialogs::CheckForUpdateOn runs the
  // check's logic on the dialog.
  std::function<bool(CPelorixDlg&)> checkForUpdate;
  // Creates the task manager progress (unset or null: no taskbar progress).
  std::function<std::unique_ptr<ITaskbar>()> makeTaskbar;
  // The time that jobs are measured by (unset: the steady clock).
  std::function<std::chrono::steady_clock::time_point()> clock;
};

class CPelorixDlg : public QObject, public job::JobState {
  Q_OBJECT

 public:
  // Exit status of the process after the dialog has ended.
  enum ExitStatus { kReportedOk = 0, kReportedErrors = 1, kOtherEnd = 2 };

  CPelorixDlg(dialogs::IFrontEnd& ui, JobServices services);
  ~CPelorixDlg() override;

  // Runs the initialisation and the dialog's event loop until it ends.
  int DoModal();

  void PostMessage(JobMessage message, std::intptr_t wParam = 0, std::intptr_t lParam = 0) override;

  // Escape or the close box.
  void OnCancel();

  // Adds the size of one selected item to m_totalBytes, keeping the window
  // responsive; symbolic links count as themselves.
  void CountSize(const std::string& item);

  void LoadSettings();
  void SaveSettings();
  bool CheckForUpdate();

  // Waits, at most `timeoutMs`, until no worker thread is running.
  bool WaitForWorkers(int timeoutMs);
  bool Ended() const { return m_ended; }
  int ExitCode() const { return m_exitStatus; }
  dialogs::IFrontEnd& Ui() { return m_ui; }

  // ---- Dialog state (the job's side is in JobState) ------------------------
  std::vector<std::string> m_args;
  int m_win7OrLater = 0;
  int m_dialogCancelled = 0;
  int m_zipOptionsAccepted = 0;
  std::string m_version = kPelorixVersion;
  CCrypto m_crypto;
  // Holds the saved password when a keyring answers (see SavedPasswordStore).
  secrets::SecretServiceKeyring m_keyring;
  base::OleDateTime m_lastUpdateCheck;
  std::string m_lastOutputDir;
  std::unique_ptr<ITaskbar> m_taskbar;

 protected:
  void customEvent(QEvent* event) override;

 private:
  struct Posted {
    JobMessage message;
    std::intptr_t wParam;
    std::intptr_t lParam;
  };

  bool OnInitDialog();
  bool InterpretArgumentsFirstHalf();
  bool InterpretArgumentsSecondHalf();
  // Whether the arguments name a job that the second half and the dispatch
  // will start: a known verb, with a list file that can be read (naming an
  // archive for an extraction verb). Only such a run checks for updates.
  bool WillDoAJob() const;
  // A lone argument named like a RAR archive that the probe refused: one
  // box says why, instead of a quiet end.
  void RefuseLoneArchive(const std::string& file);
  void DispatchVerb();
  // Shows the progress window when the first job starts, not before, so it
  // never stands empty behind a dialog.
  void ShowProgressForJob();
  std::string JoinedErrors() const;

  void Handle(const Posted& posted);
  // What the progress window says of the job, and where it writes or reads.
  void SetJobTexts(bool zipping);
  void StartWorker(const JobServices::Worker& worker, bool zipping);
  void OnTimer();
  void OnCountSizes();
  void OnZipOptions();
  void OnUseSavedPassword();
  void OnAskPassword();
  void OnAskDestination();
  void OnTaskbarButtonCreated();
  void OnJobEnd(std::intptr_t wParam);
  void ReportEnd();
  // The word on a finished extraction or zip, when the user may have missed
  // its end.
  void TellJobDone();
  std::chrono::steady_clock::time_point Now() const;
  void PostStartExtraction();
  // Whether an archive goes to the ZIP job rather than the RAR job: by its
  // bytes, and by its name only where they say nothing (or cannot be read).
  bool GoesToZipJob(const std::string& archive) const;
  void EndQuietly();
  void EndDialog(int exitStatus);
  std::string BrowseFolderModern();
  std::string BrowseFolderClassic();

  dialogs::IFrontEnd& m_ui;
  JobServices m_services;
  QTimer m_timer1;
  QEventLoop* m_loop = nullptr;
  bool m_ended = false;
  int m_exitStatus = kOtherEnd;
  bool m_startedOnOneFile = false;
  bool m_windowShown = false;
  // What the progress window says of the running job, and when it began.
  std::string m_jobAction;
  std::string m_jobPath;
  bool m_jobZips = false;
  bool m_jobStarted = false;
  std::chrono::steady_clock::time_point m_jobStart;

  // Job messages wait here while a handler runs, so that a message posted
  // during a modal dialog's own loop is still handled after that handler.
  std::deque<Posted> m_pending;
  bool m_handling = false;

  std::mutex m_workersMutex;
  std::condition_variable m_workersDone;
  int m_runningWorkers = 0;
};

namespace dialogs {

// Runs `check` on the dialog's date of the last check and its version, and
// keeps the date the check sets.
bool CheckForUpdateOn(CPelorixDlg& dialog, const std::function<bool(UpdateCheckState&, IFrontEnd&)>& check);

}  // namespace dialogs
