/*
 * Shows one notification over D-Bus and waits for what becomes of it. Send asks the server what it
 * can do, subscribes to its signals and posts the notification; the id in the reply then lets the
 * slots pick out their own signals. A taken action, a close or the time limit each ends in the
 * finished signal, which the owner uses to stop waiting. The D-Bus calls block, for five seconds
 * at most each.
 */
#include "DesktopNotification.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace ui {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kShowAction = QStringLiteral("show");
constexpr int kCallTimeoutMs = 5000;

// The service name serves as the interface name too, hence kService twice.
QDBusMessage NotificationsCall(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

DesktopNotification::DesktopNotification(QDBusConnection bus, QString summary, QString body, Show show, QString path,
                                         QString label, std::chrono::milliseconds shownAtMost)
    : m_bus(std::move(bus)),
      m_summary(std::move(summary)),
      m_body(std::move(body)),
      m_show(show),
      m_path(std::move(path)),
      m_label(std::move(label)),
      m_shownAtMost(shownAtMost) {
  // The timer only starts in Send, once there is a notification to wait for.
  m_limit.setSingleShot(true);
  connect(&m_limit, &QTimer::timeout, this, &DesktopNotification::GiveUp);
}

// Needs a running event loop afterwards, since the signals and the time limit arrive through it.
// After false the timer is not running, so the caller must not wait for finished.
bool DesktopNotification::Send() {
  if (!m_bus.isConnected()) return false;
  const QDBusReply<QStringList> capabilities = m_bus.call(NotificationsCall("GetCapabilities"), QDBus::Block,
                                                          kCallTimeoutMs);
  if (!capabilities.isValid()) return false;
  const bool actions = capabilities.value().contains(QStringLiteral("actions"));
  const bool markup = capabilities.value().contains(QStringLiteral("body-markup"));
  // Listening before the notification exists: its signals may come at once.
  if (actions) {
    m_bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(OnActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kService, QStringLiteral("NotificationClosed"), this, SLOT(OnClosed(uint, uint)));
  }
  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("pelorix"));
  hints.insert(QStringLiteral("category"), QStringLiteral("transfer.complete"));
  // "default" is what a click on the notification itself does.
  const QStringList actionList =
      actions ? QStringList{QStringLiteral("default"), m_label, kShowAction, m_label} : QStringList{};
  QDBusMessage notify = NotificationsCall(QStringLiteral("Notify"));
  // The types matter, as they make up the D-Bus signature: 0u must be unsigned. It means that no
  // earlier notification is replaced, and -1 leaves the display time to the server. The body is
  // escaped only for a server that reads markup; another would show the escapes as text.
  notify << QStringLiteral("Pelorix") << 0u << QStringLiteral("pelorix") << m_summary
         << (markup ? m_body.toHtmlEscaped() : m_body) << actionList << hints << -1;
  const QDBusReply<uint> id = m_bus.call(notify, QDBus::Block, kCallTimeoutMs);
  // Without actions the notification may well be on the screen, but there is nothing to stay for,
  // so this counts as false too.
  if (!id.isValid() || !actions) return false;
  m_id = id.value();
  m_limit.start(m_shownAtMost);
  return true;
}

// The server's signals can concern notifications of other programs, so an id that is not ours is
// ignored, as is anything that comes before the id is known.
void DesktopNotification::OnActionInvoked(uint id, const QString& action) {
  if (!m_id || id != *m_id) return;
  if (action == kShowAction || action == QStringLiteral("default")) ShowTheFiles();
  emit finished();
}

void DesktopNotification::OnClosed(uint id, uint) {
  if (m_id && id == *m_id) emit finished();
}

void DesktopNotification::ShowTheFiles() {
  const QString uri = QUrl::fromLocalFile(m_path).toString(QUrl::FullyEncoded);
  QDBusMessage show = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"),
      m_show == Show::kItem ? QStringLiteral("ShowItems") : QStringLiteral("ShowFolders"));
  show << QStringList{uri} << QString();
  const QDBusMessage reply = m_bus.call(show, QDBus::Block, kCallTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return;
  // No file manager on the bus: the desktop's handler of folders opens it.
  const QString folder = m_show == Show::kItem ? QFileInfo(m_path).absolutePath() : m_path;
  // The folder goes as an argument of its own, with no shell between, so blanks in it need no
  // quoting.
  QProcess::startDetached(QStringLiteral("xdg-open"), {folder});
}

void DesktopNotification::GiveUp() {
  // No one is left to take the action: the notification goes too.
  if (m_id) {
    QDBusMessage close = NotificationsCall(QStringLiteral("CloseNotification"));
    close << *m_id;
    m_bus.call(close, QDBus::Block, kCallTimeoutMs);
  }
  // Sent whether or not the close call was answered, so a silent server cannot keep the owner
  // waiting beyond the call's timeout.
  emit finished();
}

}  // namespace ui
