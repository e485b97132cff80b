// Which addresses may be handed to the desktop's browser.
#pragma once

#include <string>

namespace dialogs {

// Only http and https addresses that name a host.
bool IsOpenableUrl(const std::string& url);

}  // namespace dialogs
