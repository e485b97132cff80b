// pelorix-notify SUMMARY BODY folder|item PATH LABEL: tells of a finished job
// in a desktop notification and takes its action, labelled LABEL ("Show the
// files"), for PATH (a folder to open, or an item to show selected). The program starts it
// detached as it ends, so that the action still works after the program has
// gone; it stays only while the notification is shown, five minutes at most.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "DesktopNotification.h"

int main(int argc, char** argv) {
  if (argc != 6 || (std::strcmp(argv[3], "folder") != 0 && std::strcmp(argv[3], "item") != 0)) {
    std::fprintf(stderr, "usage: pelorix-notify SUMMARY BODY folder|item PATH LABEL\n");
    return 2;
  }
  QCoreApplication application(argc, argv);
  using Show = ui::DesktopNotification::Show;
  ui::DesktopNotification notification(
      QDBusConnection::sessionBus(), QString::fromUtf8(argv[1]), QString::fromUtf8(argv[2]),
      std::strcmp(argv[3], "item") == 0 ? Show::kItem : Show::kFolder,
      QString::fromUtf8(argv[4]), QString::fromUtf8(argv[5]), std::chrono::minutes(5));
  QObject::connect(&notification, &ui::DesktopNotification::finished, &application, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  if (!notification.Send()) return 0;
  return QCoreApplication::exec();
}
