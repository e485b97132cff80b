// The terminal front end: a one-line progress bar on stderr (only when stderr
// is a terminal) under a line that says what the job does, every message box
// printed whole as "Pelorix: " and its text, and the dialogs as prompts.
// Ctrl-C cancels like Escape.
#pragma once

#include <QSocketNotifier>

#include <memory>

#include "dialogs/FrontEnd.h"
#include "InterruptSignal.h"
#include "Terminal.h"

namespace ui {

class ConsoleFrontEnd : public dialogs::IFrontEnd {
 public:
  // `interrupt` may be null: then Ctrl-C keeps its default meaning.
  ConsoleFrontEnd(std::unique_ptr<InterruptSignal> interrupt, std::unique_ptr<Terminal> terminal);
  ~ConsoleFrontEnd() override;

  bool IsModern() const override { return false; }
  void AttachDialog(CPelorixDlg& dlg) override;
  void ShowProgressWindow(const std::optional<dialogs::WindowPlacement>& placement) override;
  void SetProgressRange(int low, int high) override;
  void SetProgressPos(int pos) override;
  void SetProgressInfo(const dialogs::ProgressInfo& info) override;
  // A terminal has no window placement to keep.
  std::optional<dialogs::WindowPlacement> CurrentPlacement() const override { return std::nullopt; }
  void CloseProgressWindow() override;
  dialogs::BoxAnswer MessageBox(const std::string& text, dialogs::BoxIcon icon) override;
  void RunZipOptions(CPelorixDlg& dlg) override;
  void RunSavedPassword(CPelorixDlg& dlg) override;
  void RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message,
                         const std::string& archive) override;
  std::string BrowseFolderModern() override;
  std::string BrowseFolderClassic(const std::string& lastDir) override;
  // One line on the terminal.
  void JobDone(const dialogs::JobDoneNotice& notice) override;
  bool OpenUrl(const std::string& url) override;

 private:
  void DrawProgressLine();
  // Takes the progress line off the screen before other output.
  void ClearProgressLine();

  std::unique_ptr<InterruptSignal> m_interrupt;
  std::unique_ptr<Terminal> m_terminal;
  std::unique_ptr<QSocketNotifier> m_interruptNotifier;
  bool m_liveProgress;
  bool m_windowShown = false;
  bool m_lineOnScreen = false;
  int m_low = 0;
  int m_high = 100;
  int m_pos = 0;
  dialogs::ProgressInfo m_info;
  std::string m_drawnLine;
  std::string m_shownAction;
};

}  // namespace ui
