// The progress dialog: the program's one window and the state of the one job
// of a run. Its initialisation turns the arguments into a job and dispatches
// the verb by posting itself job messages; their handlers show the other
// dialogs, count sizes and start the worker thread. Workers only touch the
// fields marked as shared and end by posting one job message.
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

#include "Crypto.h"
#include "CurrentEntry.h"
#include "DataCheckMemo.h"
#include "FrontEnd.h"
#include "JobMessages.h"
#include "OleDateTime.h"
#include "SecretServiceKeyring.h"
#include "ZipEncryption.h"
#include "Version.h"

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
  using Worker = std::function<void(CPelorixDlg*)>;
  Worker zipCreate;   // ZipCreateThread
  Worker zipExtract;  // ZipExtractThread
  Worker rarJob;      // RarJobThread
  // IsRarArchive on a lone argument (unset: nothing is a RAR archive).
  std::function<bool(CPelorixDlg&, const std::string&)> isRarArchive;
  // Whether a file carries the signature of the RAR 5.0 format (unset: no).
  std::function<bool(const std::string&)> isRar5Archive;
  // CheckForUpdate (unset: no check).
  std::function<bool(CPelorixDlg&)> checkForUpdate;
  // Creates the task manager progress (unset or null: no taskbar progress).
  std::function<std::unique_ptr<ITaskbar>()> makeTaskbar;
};

class CPelorixDlg : public QObject {
  Q_OBJECT

 public:
  // Exit status of the process after the dialog has ended.
  enum ExitStatus { kReportedOk = 0, kReportedErrors = 1, kOtherEnd = 2 };

  CPelorixDlg(IFrontEnd& ui, JobServices services);
  ~CPelorixDlg() override;

  // Runs the initialisation and the dialog's event loop until it ends.
  int DoModal();

  // Posts a job message to the dialog's own queue; safe from any thread.
  // The message is handled later, on the UI thread, one at a time, in the
  // order posted.
  void PostMessage(JobMessage message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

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
  IFrontEnd& Ui() { return m_ui; }

  // ---- Job state ----------------------------------------------------------
  std::vector<std::string> m_errors;
  // What a job that succeeded tells the user besides (renamed entries, ...).
  std::vector<std::string> m_notices;
  std::vector<std::string> m_paths;
  std::vector<std::string> m_args;
  std::atomic<std::int64_t> m_totalBytes{0};
  std::atomic<std::int64_t> m_doneBytes{0};
  std::atomic<int> m_cancelRequested{0};
  // The entry or file the worker is at (shared like m_doneBytes).
  CurrentEntry m_currentEntry;
  int m_win7OrLater = 0;
  int m_testOnly = 0;
  int m_passwordGiven = 0;
  int m_dialogCancelled = 0;
  int m_zipOptionsAccepted = 0;
  std::string m_sourceFolder;
  std::string m_password;
  std::string m_destination;
  std::string m_zipPath;
  std::string m_verb;
  std::string m_listFile;
  std::string m_version = kPelorixVersion;
  CCrypto m_crypto;
  // Holds the saved password when a keyring answers (see SavedPasswordStore).
  SecretServiceKeyring m_keyring;
  OleDateTime m_lastUpdateCheck;
  std::string m_savedPassword;
  std::string m_lastOutputDir;
  std::int32_t m_compressionLevel = 5;
  // Chosen in the zip options, kept in the settings; used whenever a zip job
  // has a password.
  ZipEncryption m_encryptionMethod = ZipEncryption::zipCrypto;
  // The code page of archive names that are not UTF-8, from the setting
  // "NameCodePage"; 0 takes the OEM code page of the user's locale.
  std::int32_t m_nameCodePage = 0;
  std::unique_ptr<ITaskbar> m_taskbar;
  // The destination was created for this job ("?UnpackToFolder?"): a run
  // that is cancelled or stops for a password removes it when empty.
  int m_destinationCreated = 0;
  // The entry whose data last failed under a password that passed its
  // check; kept across the restarts of the password loop.
  CDataCheckMemo m_dataCheckMemo;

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
  // A lone argument named like a RAR archive that the probe refused: one
  // box says why, instead of a quiet end.
  void RefuseLoneArchive(const std::string& file);
  void DispatchVerb();
  // Shows the progress window when the first job starts, not before, so it
  // never stands empty behind a dialog.
  void ShowProgressForJob();
  std::string JoinedErrors() const;

  void Handle(const Posted& posted);
  void StartWorker(const JobServices::Worker& worker, std::string action);
  void OnTimer();
  void OnCountSizes();
  void OnZipOptions();
  void OnUseSavedPassword();
  void OnAskPassword();
  void OnAskDestination();
  void OnTaskbarButtonCreated();
  void OnJobEnd(std::intptr_t wParam);
  void ReportEnd();
  void PostStartExtraction();
  void EndQuietly();
  void EndDialog(int exitStatus);
  std::string BrowseFolderModern();
  std::string BrowseFolderClassic();

  IFrontEnd& m_ui;
  JobServices m_services;
  QTimer m_timer1;
  QEventLoop* m_loop = nullptr;
  bool m_ended = false;
  int m_exitStatus = kOtherEnd;
  bool m_startedOnOneFile = false;
  bool m_windowShown = false;
  // What the progress window says of the running job, and when it began.
  std::string m_jobAction;
  std::chrono::steady_clock::time_point m_jobStart;

  // Job messages wait here while a handler runs, so that a message posted
  // during a modal dialog's own loop is still handled after that handler.
  std::deque<Posted> m_pending;
  bool m_handling = false;

  std::mutex m_workersMutex;
  std::condition_variable m_workersDone;
  int m_runningWorkers = 0;
};
