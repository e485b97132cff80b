#include "LauncherEntryTaskbar.h"

#include <QDBusMessage>
#include <QVariantMap>

#include <algorithm>

namespace ui {

LauncherEntryTaskbar::LauncherEntryTaskbar(QDBusConnection bus) : m_bus(std::move(bus)) {}

LauncherEntryTaskbar::~LauncherEntryTaskbar() {
  if (m_visible) Send(m_lastProgress, false);
}

std::unique_ptr<ITaskbar> LauncherEntryTaskbar::ForSessionBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return nullptr;
  return std::make_unique<LauncherEntryTaskbar>(bus);
}

void LauncherEntryTaskbar::SetProgressValue(std::int64_t completed, std::int64_t total) {
  if (total <= 0) return;
  // The entry shows a fraction of 0..1; a count past the total shows full.
  const double progress =
      std::clamp(static_cast<double>(completed) / static_cast<double>(total), 0.0, 1.0);
  // The timer reports every 50 ms; only changes go onto the bus.
  if (m_visible && progress == m_lastProgress) return;
  Send(progress, true);
}

void LauncherEntryTaskbar::Send(double progress, bool visible) {
  QDBusMessage update = QDBusMessage::createSignal(kObjectPath, kInterface, "Update");
  QVariantMap properties;
  properties.insert("progress", progress);
  properties.insert("progress-visible", visible);
  update << QString(kAppUri) << properties;
  m_bus.send(update);
  m_lastProgress = progress;
  m_visible = visible;
}

}  // namespace ui
