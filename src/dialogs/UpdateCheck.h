// The weekly update check of the progress dialog's initialisation: at most
// once in seven days, ask the update server for the newest version and offer
// to open the download page.
#pragma once

#include <functional>
#include <string>

#include "FrontEnd.h"
#include "base/OleDateTime.h"

namespace dialogs {

// What the check reads and writes of the run.
struct UpdateCheckState {
  // When the last check was made; set to now when a check is made.
  base::OleDateTime lastCheck;
  // The running version, which a newer one must exceed.
  std::string version;
};

// True when the user chose to download a newer version (the run then ends).
// Asks the update server set at build time; an empty setting turns the check
// off entirely. Its question and boxes go through `ui`.
bool RunUpdateCheck(UpdateCheckState& state, IFrontEnd& ui);

// The check against `host` ("name" or "name:port"). `isConnected` answers
// whether the system has a network connection at all.
bool CheckForUpdateAt(UpdateCheckState& state, IFrontEnd& ui, const std::string& host,
                      const std::function<bool()>& isConnected);

// The system's network state when a reachability backend is available;
// without one the network is taken to be there.
bool SystemReportsConnection();

// Whole days from `earlier` to `later`: the difference plus half a second
// (minus, when negative), truncated toward zero.
long long ElapsedWholeDays(const base::OleDateTime& earlier, const base::OleDateTime& later);

}  // namespace dialogs
