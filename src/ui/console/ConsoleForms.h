// The dialogs of the terminal front end as prompts. Each form asks its fields
// in the order of the dialog, hands them to the dialog's logic, and after a
// failed check asks again from the field that the logic puts the focus on.
// No answer (end of input or Ctrl-C) cancels the form.
#pragma once

#include <string>

#include "dialogs/FrontEnd.h"
#include "Terminal.h"

class CPelorixDlg;

namespace ui {

class ConsoleForms {
 public:
  // Message boxes of the forms go through `ui`.
  ConsoleForms(Terminal& terminal, dialogs::IFrontEnd& ui) : m_terminal(terminal), m_ui(ui) {}

  void ZipOptions(CPelorixDlg& dlg);
  void SavedPassword(CPelorixDlg& dlg);
  // Asks "Password for <the archive's name>: ".
  void PasswordPrompt(CPelorixDlg& dlg, const std::string& message, const std::string& archive);
  // A typed folder ("~" for the home folder, blanks around it dropped); an
  // empty answer takes `proposed`. Returns `ifNoAnswer` at the end of input
  // or after Ctrl-C.
  std::string Folder(const std::string& proposed, const std::string& ifNoAnswer);

 private:
  Terminal& m_terminal;
  dialogs::IFrontEnd& m_ui;
};

}  // namespace ui
