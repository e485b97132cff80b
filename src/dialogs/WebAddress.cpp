/*
 * Parses in Qt's strict mode, so a malformed address is refused instead of repaired before scheme
 * and host count.
 */
#include "WebAddress.h"

#include <QString>
#include <QUrl>

namespace dialogs {

bool IsOpenableUrl(const std::string& url) {
  const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() && (scheme == "http" || scheme == "https") && !parsed.host().isEmpty();
}

}  // namespace dialogs
