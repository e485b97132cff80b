#include "ConsoleForms.h"

#include <filesystem>
#include <optional>

#include "ConsoleText.h"
#include "base/HomeFolder.h"
#include "base/AsciiText.h"
#include "base/PathHelpers.h"
#include "base/Translation.h"
#include "dialogs/MPWDialog.h"
#include "dialogs/PasswordDialog.h"
#include "dialogs/PelorixDlg.h"
#include "dialogs/ZiptoDlg.h"

namespace ui {

namespace {

using base::Tr;

// What a form's logic asks of it: boxes through the front end, and the field
// to ask again from after a failed check.
class FormHost : public IZiptoHost {
 public:
  FormHost(dialogs::IFrontEnd& ui, Terminal& terminal) : m_ui(ui), m_terminal(terminal) {}

  dialogs::BoxAnswer MessageBox(const std::string& text, dialogs::BoxIcon icon) override {
    const dialogs::BoxAnswer answer = m_ui.MessageBox(text, icon);
    if (icon == dialogs::BoxIcon::Question && !m_terminal.LastAskAnswered()) m_unanswered = true;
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
  dialogs::IFrontEnd& m_ui;
  Terminal& m_terminal;
  std::optional<int> m_focus;
  bool m_unanswered = false;
};

std::string WithDefault(const std::string& label, const std::string& proposed) {
  return proposed.empty() ? label + ": " : label + " [" + proposed + "]: ";
}

// The zip options asked field by field in the order of the dialog; an empty
// answer keeps the proposed value.
class ZipOptionsForm {
 public:
  enum Step { kName, kLevel, kPassword, kRetype, kEncryption, kSave, kDone };

  ZipOptionsForm(Terminal& terminal, const CZiptoDlg::InitialState& initial)
      : m_terminal(terminal), m_levels(initial.levelTexts), m_encryptions(initial.encryptionTexts) {
    m_fields.name = initial.name;
    m_fields.levelIndex = initial.selectedLevel;
    m_fields.encryptionIndex = initial.selectedEncryption;
  }

  // Asks the fields from `first` on; false when one got no answer.
  bool AskFrom(int first) {
    for (int step = first; step != kDone; ++step) {
      if (!Ask(static_cast<Step>(step))) return false;
    }
    return true;
  }

  const CZiptoDlg::Fields& Fields() const { return m_fields; }

  // Where to ask again after a failed check: at the field the logic focused.
  static Step StepFor(std::optional<int> focusedControl) {
    switch (focusedControl.value_or(CZiptoDlg::kNameField)) {
      case CZiptoDlg::kLevelCombo: return kLevel;
      case CZiptoDlg::kPasswordField: return kPassword;
      case CZiptoDlg::kRetypeField: return kRetype;
      case CZiptoDlg::kSavePasswordCheck: return kSave;
      default: return kName;
    }
  }

 private:
  bool Ask(Step step) {
    std::optional<std::string> answer;
    switch (step) {
      case kName:
        answer = m_terminal.Ask(WithDefault(Tr("ZiptoDlg", "Archive name"), m_fields.name));
        if (answer && !answer->empty()) m_fields.name = *answer;
        break;
      case kLevel:
        return AskChoice(Tr("ZiptoDlg", "Compression level"), m_levels, m_fields.levelIndex);
      case kEncryption:
        // Only a password is encrypted one way or the other.
        if (m_fields.password.empty()) return true;
        return AskChoice(Tr("ZiptoDlg", "Encryption"), m_encryptions, m_fields.encryptionIndex);
      case kPassword:
        answer = m_terminal.Ask(Tr("Console", "Type password: "), false);
        if (answer) m_fields.password = *answer;
        break;
      case kRetype:
        answer = m_terminal.Ask(Tr("Console", "Retype password for verification: "), false);
        if (answer) m_fields.retype = *answer;
        break;
      case kSave:
        answer = m_terminal.Ask(m_fields.savePassword ? Tr("Console", "Save password (Y/n): ")
                                                      : Tr("Console", "Save password (y/N): "));
        if (answer && !answer->empty()) m_fields.savePassword = IsYes(*answer);
        break;
      case kDone: break;
    }
    return answer.has_value();
  }

  // One entry of a list, by its whole text or its first word, in any case;
  // asked again until the answer is one of them.
  bool AskChoice(const std::string& label, const std::vector<std::string>& texts, int& chosen) {
    std::string list;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      list += (i == 0 ? "" : ", ") + texts[i];
    }
    const std::size_t current = static_cast<std::size_t>(chosen);
    const std::string proposed = current < texts.size() ? texts[current] : "";
    while (true) {
      const auto answer = m_terminal.Ask(WithDefault(label + " (" + list + ")", proposed));
      if (!answer) return false;
      if (answer->empty()) return true;
      const std::string typed = base::ToLowerAscii(*answer);
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const std::string text = base::ToLowerAscii(texts[i]);
        if (typed != text && typed != text.substr(0, text.find(' '))) continue;
        chosen = static_cast<int>(i);
        return true;
      }
    }
  }

  Terminal& m_terminal;
  std::vector<std::string> m_levels;
  std::vector<std::string> m_encryptions;
  CZiptoDlg::Fields m_fields;
};

}  // namespace

void ConsoleForms::ZipOptions(CPelorixDlg& dlg) {
  CZiptoDlg logic(&dlg);
  logic.m_strInitialPath = dlg.m_zipPath;
  ZipOptionsForm form(m_terminal, logic.OnInitDialog());
  FormHost host(m_ui, m_terminal);
  m_terminal.Write(Tr("ZiptoDlg", "Set name and parameters for Zip") + "\n");
  int first = ZipOptionsForm::kName;
  while (form.AskFrom(first)) {
    host.Reset();
    if (logic.OnStart(form.Fields(), host)) return;
    if (host.Unanswered()) break;
    first = ZipOptionsForm::StepFor(host.Focus());
  }
  logic.OnCancel();
}

void ConsoleForms::SavedPassword(CPelorixDlg& dlg) {
  CMPWDialog logic(&dlg);
  FormHost host(m_ui, m_terminal);
  std::string password;
  bool askPassword = true;
  while (true) {
    if (askPassword) {
      const auto answer = m_terminal.Ask(Tr("Console", "Set a password: "), false);
      if (!answer) {
        logic.OnCancel();
        return;
      }
      password = *answer;
    }
    const auto retype = m_terminal.Ask(Tr("Console", "Retype password: "), false);
    if (!retype) {
      logic.OnCancel();
      return;
    }
    host.Reset();
    if (logic.OnOK(password, *retype, host)) return;
    askPassword = host.Focus() != CMPWDialog::kRetypeField;
  }
}

void ConsoleForms::PasswordPrompt(CPelorixDlg& dlg, const std::string& message,
                                  const std::string& archive) {
  CPasswordDialog logic(&dlg);
  FormHost host(m_ui, m_terminal);
  m_terminal.Write(ConsoleBoxText(message) + "\n");
  // The archive's name alone keeps the prompt on one line.
  const std::string prompt =
      archive.empty() ? Tr("Console", "Password: ")
                      : base::FormatText(Tr("Console", "Password for %1: "), {PrintableText(GetNamePart(archive))});
  while (true) {
    const auto answer = m_terminal.Ask(prompt, false);
    if (!answer) {
      logic.OnCancel();
      return;
    }
    if (logic.OnOK(*answer, host)) return;
  }
}

std::string ConsoleForms::Folder(const std::string& proposed, const std::string& ifNoAnswer) {
  const auto answer = m_terminal.Ask(WithDefault(Tr("Console", "Select a destination folder"), proposed));
  if (!answer) return ifNoAnswer;
  // Typed as a shell would take it: blanks around it are no part of it, and
  // "~" is the home folder.
  const std::string typed = base::ExpandHome(base::TrimBlanks(*answer));
  if (typed.empty()) return proposed;
  std::error_code failed;
  const std::filesystem::path absolute = std::filesystem::absolute(typed, failed);
  if (failed) return typed;
  std::string folder = absolute.lexically_normal().string();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace ui
