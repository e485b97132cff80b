// A front end for tests: answers every dialog from a script and records
// every box, prompt and progress step, so whole jobs run headless.
// An exhausted script answers Cancel (and No to questions).
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/DialogHost.h"
#include "dialogs/FrontEnd.h"
#include "dialogs/ZiptoDlg.h"

class ScriptedFrontEnd : public dialogs::IFrontEnd {
 public:
  struct Box {
    std::string text;
    dialogs::BoxIcon icon;
  };
  struct Focus {
    int controlId;
    bool selectAll;
  };

  // ---- Script -------------------------------------------------------------
  bool modern = false;
  std::deque<dialogs::BoxAnswer> questionAnswers;                 // answers to Question boxes
  std::deque<std::optional<std::string>> passwordAnswers;  // prompt; nullopt = Cancel
  std::deque<std::optional<std::pair<std::string, std::string>>> savedPasswordAnswers;
  // Zip options: each entry is one press of Start (nullopt = Cancel).
  std::deque<std::optional<CZiptoDlg::Fields>> zipOptionsAnswers;
  std::deque<std::string> saveZipAnswers;     // Browse in the zip options
  std::deque<std::string> modernFolderAnswers;
  std::deque<std::string> classicFolderAnswers;
  // Whether a browser takes the addresses handed to OpenUrl.
  bool browserStarts = true;
  // Whether the progress window is the one in front.
  bool windowInFront = true;
  // Called on every progress position (e.g. to press Escape mid-job).
  std::function<void(CPelorixDlg&, int)> onProgress;

  // ---- Record -------------------------------------------------------------
  std::vector<Box> boxes;
  std::vector<std::string> promptMessages;
  std::vector<std::string> promptArchives;
  std::vector<Focus> focusMoves;
  std::vector<CZiptoDlg::InitialState> zipOptionsShown;
  int savedPasswordShown = 0;
  std::vector<std::string> classicFolderDefaults;
  std::vector<int> progressPositions;
  std::vector<dialogs::ProgressInfo> progressInfos;
  std::vector<std::string> openedUrls;
  std::vector<dialogs::JobDoneNotice> jobNotices;
  bool windowShown = false;
  // Dialogs and pickers that came up while the progress window was shown.
  int dialogsOverTheWindow = 0;
  std::optional<dialogs::WindowPlacement> shownPlacement;
  dialogs::WindowPlacement placement{1, 2, 3, 4};

  bool IsModern() const override { return modern; }
  void AttachDialog(CPelorixDlg& dlg) override { m_dialog = &dlg; }
  void ShowProgressWindow(const std::optional<dialogs::WindowPlacement>& restored) override;
  void SetProgressRange(int, int) override {}
  void SetProgressPos(int pos) override;
  void SetProgressInfo(const dialogs::ProgressInfo& info) override { progressInfos.push_back(info); }
  std::optional<dialogs::WindowPlacement> CurrentPlacement() const override;
  void CloseProgressWindow() override {}
  dialogs::BoxAnswer MessageBox(const std::string& text, dialogs::BoxIcon icon) override;
  void RunZipOptions(CPelorixDlg& dlg) override;
  void RunSavedPassword(CPelorixDlg& dlg) override;
  void RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message,
                         const std::string& archive) override;
  std::string BrowseFolderModern() override;
  std::string BrowseFolderClassic(const std::string& lastDir) override;
  bool JobWindowInFront() const override { return windowInFront; }
  void JobDone(const dialogs::JobDoneNotice& notice) override { jobNotices.push_back(notice); }
  bool OpenUrl(const std::string& url) override {
    openedUrls.push_back(url);
    return browserStarts;
  }

 private:
  class Host;
  CPelorixDlg* m_dialog = nullptr;
};
