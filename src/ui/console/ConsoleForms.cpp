#include "ConsoleForms.h"

#include <filesystem>
#include <optional>

#include "ConsoleText.h"
#include "MPWDialog.h"
#include "PasswordDialog.h"
#include "PelorixDlg.h"
#include "PathHelpers.h"
#include "ZiptoDlg.h"

namespace {

// What a form's logic asks of it: boxes through the front end, and the field
// to ask again from after a failed check.
class FormHost : public IZiptoHost {
 public:
  FormHost(IFrontEnd& ui, Terminal& terminal) : m_ui(ui), m_terminal(terminal) {}

  BoxAnswer MessageBox(const std::string& text, BoxIcon icon) override {
    const BoxAnswer answer = m_ui.MessageBox(text, icon);
    if (icon == BoxIcon::Question && !m_terminal.LastAskAnswered()) m_unanswered = true;
    return answer;
  }
  void FocusField(int controlId, bool) override { m_focus = controlId; }
  // The name field takes a typed path, so there is no picker to browse with.
  std::string BrowseSaveZip(bool, const std::string&) override { return ""; }

  // Before each check: forget where the last one left the focus.
  void Reset() { m_focus.reset(); }
  std::optional<int> Focus() const { return m_focus; }
  // A question of the logic got no answer: the form is cancelled.
  bool Unanswered() const { return m_unanswered; }

 private:
  IFrontEnd& m_ui;
  Terminal& m_terminal;
  std::optional<int> m_focus;
  bool m_unanswered = false;
};

std::string WithDefault(const std::string& label, const std::string& proposed) {
  return proposed.empty() ? label + ": " : label + " [" + proposed + "]: ";
}

}  // namespace

void ConsoleForms::ZipOptions(CPelorixDlg& dlg) {
  CZiptoDlg logic(&dlg);
  logic.m_strInitialPath = dlg.m_zipPath;
  const CZiptoDlg::InitialState initial = logic.OnInitDialog();
  CZiptoDlg::Fields fields;
  fields.name = initial.name;
  fields.levelIndex = initial.selectedLevel;
  const std::vector<std::string>& levels = initial.levelTexts;
  std::string levelList;
  for (const std::string& level : levels) levelList += (levelList.empty() ? "" : ", ") + level;

  // The fields in the order of the dialog, each asked by one step.
  enum Step { kName, kLevel, kPassword, kRetype, kSave, kDone };
  const auto stepOf = [](std::optional<int> focus) {
    switch (focus.value_or(CZiptoDlg::kNameField)) {
      case CZiptoDlg::kLevelCombo: return kLevel;
      case CZiptoDlg::kPasswordField: return kPassword;
      case CZiptoDlg::kRetypeField: return kRetype;
      case CZiptoDlg::kSavePasswordCheck: return kSave;
      default: return kName;
    }
  };

  m_terminal.Write("Set name and parameters for Zip\n");
  FormHost host(m_ui, m_terminal);
  int step = kName;
  while (true) {
    for (; step != kDone; ++step) {
      std::optional<std::string> answer;
      switch (step) {
        case kName:
          answer = m_terminal.Ask(WithDefault("Archive name", fields.name));
          if (answer && !answer->empty()) fields.name = *answer;
          break;
        case kLevel: {
          const bool known = fields.levelIndex >= 0 && fields.levelIndex < static_cast<int>(levels.size());
          const std::string current = known ? levels[static_cast<std::size_t>(fields.levelIndex)] : "";
          answer = m_terminal.Ask(WithDefault("Compression level (" + levelList + ")", current));
          if (!answer || answer->empty()) break;
          int chosen = -1;
          for (std::size_t i = 0; i < levels.size(); ++i) {
            if (ToLowerAscii(levels[i]) == ToLowerAscii(*answer)) chosen = static_cast<int>(i);
          }
          if (chosen < 0) {
            --step;  // not a level of the list: ask again
            continue;
          }
          fields.levelIndex = chosen;
          break;
        }
        case kPassword:
          answer = m_terminal.Ask("Type password: ", false);
          if (answer) fields.password = *answer;
          break;
        case kRetype:
          answer = m_terminal.Ask("Retype password for verificaction: ", false);
          if (answer) fields.retype = *answer;
          break;
        case kSave:
          answer = m_terminal.Ask(fields.savePassword ? "Save password (Y/n): " : "Save password (y/N): ");
          if (answer && !answer->empty()) fields.savePassword = IsYes(*answer);
          break;
      }
      if (!answer) {
        logic.OnCancel();
        return;
      }
    }
    host.Reset();
    if (logic.OnStart(fields, host)) return;
    if (host.Unanswered()) {
      logic.OnCancel();
      return;
    }
    step = stepOf(host.Focus());
  }
}

void ConsoleForms::SavedPassword(CPelorixDlg& dlg) {
  CMPWDialog logic(&dlg);
  FormHost host(m_ui, m_terminal);
  std::string password;
  bool askPassword = true;
  while (true) {
    if (askPassword) {
      const auto answer = m_terminal.Ask("Set a password: ", false);
      if (!answer) {
        logic.OnCancel();
        return;
      }
      password = *answer;
    }
    const auto retype = m_terminal.Ask("Retype password: ", false);
    if (!retype) {
      logic.OnCancel();
      return;
    }
    host.Reset();
    if (logic.OnOK(password, *retype, host)) return;
    askPassword = host.Focus() != CMPWDialog::kRetypeField;
  }
}

void ConsoleForms::PasswordPrompt(CPelorixDlg& dlg, const std::string& message) {
  CPasswordDialog logic(&dlg, message);
  FormHost host(m_ui, m_terminal);
  m_terminal.Write(ConsoleBoxText(message) + "\n");
  while (true) {
    const auto answer = m_terminal.Ask("Password: ", false);
    if (!answer) {
      logic.OnCancel();
      return;
    }
    if (logic.OnOK(*answer, host)) return;
  }
}

std::string ConsoleForms::Folder(const std::string& proposed, const std::string& ifNoAnswer) {
  const auto answer = m_terminal.Ask(WithDefault("Select a destination folder", proposed));
  if (!answer) return ifNoAnswer;
  if (answer->empty()) return proposed;
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(*answer, failed);
  if (failed) return *answer;
  std::string folder = absolute.lexically_normal().string();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}
