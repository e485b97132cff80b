// What the dialog logic asks of a Qt dialog: its message boxes, moving the
// focus to a control found by the template id in its object name (edit1013,
// combo1012, ...), and the zip file picker.
#pragma once

#include "dialogs/ZiptoDlg.h"

class QDialog;
class QWidget;

namespace ui {

// The control whose object name ends in the template id, or null.
QWidget* FindControl(QWidget& dialog, int controlId);

class QtDialogHost : public IZiptoHost {
 public:
  explicit QtDialogHost(QDialog& dialog) : m_dialog(dialog) {}

  dialogs::BoxAnswer MessageBox(const std::string& text, dialogs::BoxIcon icon) override;
  void FocusField(int controlId, bool selectAll) override;
  std::string BrowseSaveZip(bool modern, const std::string& initialName) override;

 private:
  QDialog& m_dialog;
};

}  // namespace ui
