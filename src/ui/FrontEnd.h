// The one interface through which the progress dialog talks to the user.
// Each front end (Qt, terminal, scripted) implements it; the dialog logic
// (checks, texts, what is written to the job state) lives in the subsystems.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CPelorixDlg;

enum class BoxIcon { Error, Information, Question };
enum class BoxAnswer { Ok, Yes, No };

using WindowPlacement = std::vector<std::uint8_t>;

class IFrontEnd {
 public:
  virtual ~IFrontEnd() = default;

  // True when the front end offers the platform's native pickers (the
  // "modern" generation); the terminal front end answers false.
  virtual bool IsModern() const = 0;

  // The progress window. Escape or the close box in it call
  // CPelorixDlg::OnCancel(); Enter does nothing.
  virtual void AttachDialog(CPelorixDlg& dlg) = 0;
  virtual void ShowProgressWindow(const std::optional<WindowPlacement>& placement) = 0;
  virtual void SetProgressRange(int low, int high) = 0;
  virtual void SetProgressPos(int pos) = 0;
  virtual std::optional<WindowPlacement> CurrentPlacement() const = 0;
  virtual void CloseProgressWindow() = 0;

  // Message box captioned with the application name; a Question box offers
  // Yes and No, the others OK.
  virtual BoxAnswer MessageBox(const std::string& text, BoxIcon icon) = 0;

  // Modal dialogs; each returns when the dialog has closed, having written
  // its outcome into the job state through the subsystem's dialog logic.
  virtual void RunZipOptions(CPelorixDlg& dlg) = 0;       // template 131
  virtual void RunSavedPassword(CPelorixDlg& dlg) = 0;    // template 132
  virtual void RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message) = 0;  // template 130

  // Destination pickers. Modern: a path, "" (no path) or "<CANCELLED>".
  // Classic: a path, or "" when nothing was chosen; lastDir is the default.
  virtual std::string BrowseFolderModern() = 0;
  virtual std::string BrowseFolderClassic(const std::string& lastDir) = 0;

  // Opens an http(s) address in the user's browser (or shows it when there
  // is no browser to open).
  virtual void OpenUrl(const std::string& url) = 0;
};
