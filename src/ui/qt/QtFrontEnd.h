// The graphical front end: the progress window, the message boxes, the three
// dialogs and the platform's file and folder pickers.
#pragma once

#include <memory>

#include "dialogs/FrontEnd.h"

class ProgressWindow;
class QWidget;

namespace ui {

class QtFrontEnd : public dialogs::IFrontEnd {
 public:
  QtFrontEnd();
  ~QtFrontEnd() override;

  bool IsModern() const override { return true; }
  void AttachDialog(CPelorixDlg& dlg) override;
  void ShowProgressWindow(const std::optional<dialogs::WindowPlacement>& placement) override;
  void SetProgressRange(int low, int high) override;
  void SetProgressPos(int pos) override;
  void SetProgressInfo(const dialogs::ProgressInfo& info) override;
  std::optional<dialogs::WindowPlacement> CurrentPlacement() const override;
  void CloseProgressWindow() override;
  dialogs::BoxAnswer MessageBox(const std::string& text, dialogs::BoxIcon icon) override;
  void RunZipOptions(CPelorixDlg& dlg) override;
  void RunSavedPassword(CPelorixDlg& dlg) override;
  // The progress window is hidden while the prompt is up, and comes back
  // when the job goes on.
  void RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message,
                         const std::string& archive) override;
  std::string BrowseFolderModern() override;
  std::string BrowseFolderClassic(const std::string& lastDir) override;
  // The progress window is the active one.
  bool JobWindowInFront() const override;
  // A desktop notification, where a notification server answers.
  void JobDone(const dialogs::JobDoneNotice& notice) override;
  void CloseDialogs() override;
  bool OpenUrl(const std::string& url) override;

  // The progress window once a dialog is attached (for tests).
  ProgressWindow* Window() const { return m_window.get(); }

 private:
  // Owner of boxes and dialogs: the progress window while it is on screen.
  QWidget* Owner() const;

  std::unique_ptr<ProgressWindow> m_window;
  bool m_everShown = false;
};

}  // namespace ui
