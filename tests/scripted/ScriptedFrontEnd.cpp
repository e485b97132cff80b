#include "ScriptedFrontEnd.h"

#include "dialogs/MPWDialog.h"
#include "dialogs/PasswordDialog.h"
#include "dialogs/PelorixDlg.h"

class ScriptedFrontEnd::Host : public IZiptoHost {
 public:
  explicit Host(ScriptedFrontEnd& owner) : m_owner(owner) {}
  dialogs::BoxAnswer MessageBox(const std::string& text, dialogs::BoxIcon icon) override {
    return m_owner.MessageBox(text, icon);
  }
  void FocusField(int controlId, bool selectAll) override {
    m_owner.focusMoves.push_back({controlId, selectAll});
  }
  std::string BrowseSaveZip(bool, const std::string&) override {
    if (m_owner.saveZipAnswers.empty()) return "";
    std::string answer = m_owner.saveZipAnswers.front();
    m_owner.saveZipAnswers.pop_front();
    return answer;
  }

 private:
  ScriptedFrontEnd& m_owner;
};

namespace {
template <typename T>
std::optional<T> Next(std::deque<std::optional<T>>& queue) {
  if (queue.empty()) return std::nullopt;
  std::optional<T> answer = queue.front();
  queue.pop_front();
  return answer;
}
}  // namespace

void ScriptedFrontEnd::ShowProgressWindow(const std::optional<dialogs::WindowPlacement>& restored) {
  windowShown = true;
  shownPlacement = restored;
}

void ScriptedFrontEnd::SetProgressPos(int pos) {
  progressPositions.push_back(pos);
  if (onProgress && m_dialog) onProgress(*m_dialog, pos);
}

std::optional<dialogs::WindowPlacement> ScriptedFrontEnd::CurrentPlacement() const {
  if (!windowShown) return std::nullopt;
  return placement;
}

dialogs::BoxAnswer ScriptedFrontEnd::MessageBox(const std::string& text, dialogs::BoxIcon icon) {
  boxes.push_back({text, icon});
  if (icon != dialogs::BoxIcon::Question) return dialogs::BoxAnswer::Ok;
  if (questionAnswers.empty()) return dialogs::BoxAnswer::No;
  const dialogs::BoxAnswer answer = questionAnswers.front();
  questionAnswers.pop_front();
  return answer;
}

void ScriptedFrontEnd::RunZipOptions(CPelorixDlg& dlg) {
  if (windowShown) ++dialogsOverTheWindow;
  CZiptoDlg logic(&dlg);
  logic.m_strInitialPath = dlg.m_zipPath;
  zipOptionsShown.push_back(logic.OnInitDialog());
  Host host(*this);
  while (true) {
    const auto fields = Next(zipOptionsAnswers);
    if (!fields) {
      logic.OnCancel();
      return;
    }
    if (logic.OnStart(*fields, host)) return;
  }
}

void ScriptedFrontEnd::RunSavedPassword(CPelorixDlg& dlg) {
  CMPWDialog logic(&dlg);
  ++savedPasswordShown;
  if (windowShown) ++dialogsOverTheWindow;
  Host host(*this);
  while (true) {
    const auto answer = Next(savedPasswordAnswers);
    if (!answer) {
      logic.OnCancel();
      return;
    }
    if (logic.OnOK(answer->first, answer->second, host)) return;
  }
}

void ScriptedFrontEnd::RunPasswordPrompt(CPelorixDlg& dlg, const std::string& message,
                                         const std::string& archive) {
  CPasswordDialog logic(&dlg);
  promptMessages.push_back(message);
  promptArchives.push_back(archive);
  Host host(*this);
  while (true) {
    const auto answer = Next(passwordAnswers);
    if (!answer) {
      logic.OnCancel();
      return;
    }
    if (logic.OnOK(*answer, host)) return;
  }
}

std::string ScriptedFrontEnd::BrowseFolderModern() {
  if (windowShown) ++dialogsOverTheWindow;
  if (modernFolderAnswers.empty()) return "<CANCELLED>";
  std::string answer = modernFolderAnswers.front();
  modernFolderAnswers.pop_front();
  return answer;
}

std::string ScriptedFrontEnd::BrowseFolderClassic(const std::string& lastDir) {
  if (windowShown) ++dialogsOverTheWindow;
  classicFolderDefaults.push_back(lastDir);
  if (classicFolderAnswers.empty()) return "";
  std::string answer = classicFolderAnswers.front();
  classicFolderAnswers.pop_front();
  return answer;
}
