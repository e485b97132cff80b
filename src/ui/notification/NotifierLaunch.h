// Hands a finished job's notice to the notifier helper (pelorix-notify),
// started on its own, so that the program ends at once while the helper
// keeps the notification's action for as long as it is shown.
#pragma once

#include "dialogs/JobDoneNotice.h"

namespace ui {

// False when the helper is not there or could not be started.
bool StartNotifier(const dialogs::JobDoneNotice& notice);

}  // namespace ui
