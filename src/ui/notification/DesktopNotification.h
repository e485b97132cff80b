// One desktop notification of a finished job over the session bus
// (org.freedesktop.Notifications), kept while the notification server shows
// it, so that its action "Show the files" still works after the program has
// ended: the folder is opened, or the item shown selected in it, by the file
// manager (org.freedesktop.FileManager1), else by xdg-open on the folder.
// The texts come translated from the program.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <optional>

namespace ui {

class DesktopNotification : public QObject {
  Q_OBJECT

 public:
  enum class Show { kFolder, kItem };

  DesktopNotification(QDBusConnection bus, QString summary, QString body, Show show, QString path, QString label,
                      std::chrono::milliseconds shownAtMost);

  // Sends the notification; false when no server answered (nothing to wait
  // for). `finished` comes once the notification has gone, its action was
  // taken, or the time is up.
  bool Send();

 signals:
  void finished();

 private slots:
  void OnActionInvoked(uint id, const QString& action);
  void OnClosed(uint id, uint reason);

 private:
  void ShowTheFiles();
  void GiveUp();

  QDBusConnection m_bus;
  QString m_summary;
  QString m_body;
  Show m_show;
  QString m_path;
  QString m_label;
  std::chrono::milliseconds m_shownAtMost;
  std::optional<uint> m_id;
  QTimer m_limit;
};

}  // namespace ui
