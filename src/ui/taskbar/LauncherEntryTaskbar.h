// Progress on the desktop's task manager or dock entry, through the
// launcher-entry signal on the session bus.
#pragma once

#include <QDBusConnection>

#include <memory>

#include "dialogs/PelorixDlg.h"

namespace ui {

class LauncherEntryTaskbar : public ITaskbar {
 public:
  explicit LauncherEntryTaskbar(QDBusConnection bus);
  // Hides the progress again when the job is over.
  ~LauncherEntryTaskbar() override;

  // Null when no session bus is connected.
  static std::unique_ptr<ITaskbar> ForSessionBus();

  void SetProgressValue(std::int64_t completed, std::int64_t total) override;

  static constexpr const char* kAppUri = "application://pelorix.desktop";
  static constexpr const char* kInterface = "com.canonical.Unity.LauncherEntry";
  static constexpr const char* kObjectPath = "/com/canonical/unity/launcherentry/pelorix";

 private:
  void Send(double progress, bool visible);

  QDBusConnection m_bus;
  double m_lastProgress = -1.0;
  bool m_visible = false;
};

}  // namespace ui
