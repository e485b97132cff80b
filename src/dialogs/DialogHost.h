// What a dialog's logic asks of the front end that presents it.
#pragma once

#include <string>

#include "FrontEnd.h"

namespace dialogs {

class IDialogHost {
 public:
  virtual ~IDialogHost() = default;
  // A message box owned by the dialog (caption: the application name).
  virtual BoxAnswer MessageBox(const std::string& text, BoxIcon icon) = 0;
  // Moves the keyboard focus to a control (by its template id), selecting
  // all of its text when asked. The terminal forms ask again from there.
  virtual void FocusField(int controlId, bool selectAll) = 0;
};

}  // namespace dialogs
