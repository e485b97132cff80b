// The launcher-entry progress, checked on a private session bus.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QTest>

#include <cstdlib>

#include "ui/taskbar/LauncherEntryTaskbar.h"

namespace {

// A bus daemon of the test's own, ended with the test.
class PrivateBus {
 public:
  PrivateBus() {
    m_daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(30000)) return;
    address = QString::fromUtf8(m_daemon.readLine()).trimmed();
  }
  ~PrivateBus() {
    m_daemon.kill();
    m_daemon.waitForFinished();
  }
  QString address;

 private:
  QProcess m_daemon;
};

// Collects the Update signals seen on a bus.
class UpdateListener : public QObject {
  Q_OBJECT

 public:
  struct Update {
    QString appUri;
    QVariantMap properties;
  };
  QList<Update> updates;

 public slots:
  void OnUpdate(const QString& appUri, const QVariantMap& properties) { updates.append({appUri, properties}); }
};

TEST(LauncherEntryTaskbar, SendsTheProgressAsAFractionAndHidesItAtTheEnd) {
  PrivateBus bus;
  if (bus.address.isEmpty()) GTEST_SKIP() << "dbus-daemon could not be started";
  QDBusConnection sender = QDBusConnection::connectToBus(bus.address, "taskbar-sender");
  QDBusConnection receiver = QDBusConnection::connectToBus(bus.address, "taskbar-receiver");
  ASSERT_TRUE(sender.isConnected());
  UpdateListener listener;
  ASSERT_TRUE(receiver.connect("", ui::LauncherEntryTaskbar::kObjectPath, ui::LauncherEntryTaskbar::kInterface,
                               "Update", &listener, SLOT(OnUpdate(QString, QVariantMap))));
  {
    ui::LauncherEntryTaskbar taskbar(sender);
    taskbar.SetProgressValue(25, 100);
    taskbar.SetProgressValue(25, 100);  // unchanged: not sent again
    taskbar.SetProgressValue(150, 100);  // past the total: full
  }
  QTRY_COMPARE_WITH_TIMEOUT(listener.updates.size(), 3, 30000);
  for (const auto& update : listener.updates) EXPECT_EQ(update.appUri, "application://pelorix.desktop");
  EXPECT_DOUBLE_EQ(listener.updates[0].properties["progress"].toDouble(), 0.25);
  EXPECT_TRUE(listener.updates[0].properties["progress-visible"].toBool());
  EXPECT_DOUBLE_EQ(listener.updates[1].properties["progress"].toDouble(), 1.0);
  EXPECT_FALSE(listener.updates[2].properties["progress-visible"].toBool());
  QDBusConnection::disconnectFromBus("taskbar-sender");
  QDBusConnection::disconnectFromBus("taskbar-receiver");
}

TEST(LauncherEntryTaskbar, IsNotMadeWithoutASessionBus) {
  ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelorix-test-bus", 1);
  EXPECT_EQ(ui::LauncherEntryTaskbar::ForSessionBus(), nullptr);
}

}  // namespace

#include "TaskbarTest.moc"
