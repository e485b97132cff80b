// The one interface through which the progress dialog talks to the user.
// Each front end (Qt, terminal, scripted) implements it; the dialog logic
// (checks, texts, what is written to the job state) lives in the subsystems.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "JobDoneNotice.h"

class CPelorixDlg;

namespace dialogs {

// Warning is for a dialog's input checks, Error for failures.
enum class BoxIcon { Error, Warning, Information, Question };
enum class BoxAnswer { Ok, Yes, No };

using WindowPlacement = std::vector<std::uint8_t>;

// What the progress window shows beside its bar while a job runs.
struct ProgressInfo {
  std::string action;          // "Zipping to Docs.zip", "Extracting backup.zip", ...
  std::string entry;           // the entry or file the job is at; "" when none
  std::optional<int> percent;  // 0 to 100, once the job's total is known
  std::string timeLeft;        // "12 s left"; "" while not known
  std::string path = {};       // "Destination: /home/u/backup", "Archive: /home/u/Docs.zip"
  std::string amount = {};     // "1.2 GB of 2.9 GB", once the job's total is known
  std::string speed = {};      // "85 MB/s"; "" while not known
};

class IFrontEnd {
 public:
  virtual ~IFrontEnd() = default;

  // True when the front end offers the platform's native pickers (the
  // "modern" generation); the terminal front end answers false.
  virtual bool IsModern() const = 0;

  // The progress window. Its Cancel button, Escape and the close box call
  // CPelorixDlg::OnCancel(); Enter does nothing.
  virtual void AttachDialog(CPelorixDlg& dlg) = 0;
  virtual void ShowProgressWindow(const std::optional<WindowPlacement>& placement) = 0;
  virtual void SetProgressRange(int low, int high) = 0;
  virtual void SetProgressPos(int pos) = 0;
  virtual void SetProgressInfo(const ProgressInfo& info) = 0;
  virtual std::optional<WindowPlacement> CurrentPlacement() const = 0;
  virtual void CloseProgressWindow() = 0;

  // Message box captioned with the application name; a Question box offers
  // Yes and No, the others OK. A long text keeps its first lines in the box
  // and the rest where the user can scroll through it.
  virtual BoxAnswer MessageBox(const std::string& text, BoxIcon icon) = 0;

  // Modal dialogs; each returns when the dialog has closed, having written
  // its outcome into the job state through the subsystem's dialog logic.
  virtual void RunZipOptions(CPelorixDlg& dlg) = 0;       // template 131
  virtual void RunSavedPassword(CPelorixDlg& dlg) = 0;    // template 132
  // Template 130; `archive` is the path of the archive the password is for.
  virtual void RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message,
                                 const std::string& archive) = 0;

  // Destination pickers. Modern: a path, "" (no path) or "<CANCELLED>".
  // Classic: a path, or "" when nothing was chosen; lastDir is the default.
  virtual std::string BrowseFolderModern() = 0;
  virtual std::string BrowseFolderClassic(const std::string& lastDir) = 0;

  // Whether the progress window is the one the user works in, so that the
  // end of its job is seen without a word.
  virtual bool JobWindowInFront() const { return true; }
  // Tells of a job that ended without errors, where the user may not have
  // seen it end.
  virtual void JobDone(const JobDoneNotice& notice) = 0;

  // Ends whatever dialog, box or picker is open as its Cancel would: the run
  // was stopped from outside (SIGTERM, SIGHUP) while it waited for the user.
  virtual void CloseDialogs() {}

  // Opens an http(s) address in the user's browser; false when no browser
  // could be started.
  virtual bool OpenUrl(const std::string& url) = 0;
};

}  // namespace dialogs
