/*
 * Sends a GET and waits in a local event loop until a line feed, the size limit, the end of the
 * reply or the deadline stops it. The rest of the answer is then dropped by aborting the reply.
 * Other events of the thread run during the wait, so callers must expect re-entry.
 */
#include "FirstLineFetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace update {
namespace {

// Errors of the connection itself (below 200: network and proxy). HTTP
// statuses (content and server errors) still come with a body to read.
bool IsTransportFailure(QNetworkReply::NetworkError error) {
  // ContentNotFoundError (203) lies in neither range, so a 404 page counts as an answer.
  return error != QNetworkReply::NoError &&
         (error < QNetworkReply::ContentAccessDenied ||
          (error >= QNetworkReply::ProtocolUnknownError &&
           error < QNetworkReply::InternalServerError));
}

}  // namespace

std::optional<std::string> FetchFirstLine(QNetworkAccessManager& network, const QUrl& url) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QCoreApplication::applicationName());
  request.setTransferTimeout(kRequestTimeoutMs);
  QNetworkReply* reply = network.get(request);

  QByteArray answer;
  bool lineComplete = false;
  bool timedOut = false;
  QEventLoop loop;
  // The transfer timeout starts anew whenever bytes arrive; this timer also bounds an answer that
  // trickles in.
  QTimer deadline;
  deadline.setSingleShot(true);

  const auto readAvailable = [&] {
    // Asks only for what still fits: with 1000 bytes held, at most 24 more.
    answer += reply->read(kMaxAnswerBytes - answer.size());
    if (answer.contains('\n') || answer.size() >= kMaxAnswerBytes) {
      lineComplete = true;
      loop.quit();
    }
  };
  // With the loop as context, the connections end with it, before their lambdas could touch locals
  // that are gone.
  QObject::connect(reply, &QNetworkReply::readyRead, &loop, readAvailable);
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  deadline.start(kRequestTimeoutMs);
  if (!reply->isFinished()) loop.exec();
  // Collects what is left of an answer that ended without a line feed.
  if (!lineComplete && !timedOut) readAvailable();

  // A complete line counts even if an error follows. The error is read before abort(), which sets
  // one of its own on a running reply.
  const bool failed = !lineComplete && (timedOut || IsTransportFailure(reply->error()));
  reply->abort();
  reply->deleteLater();
  if (failed) return std::nullopt;
  const qsizetype lineFeed = answer.indexOf('\n');
  // An empty answer gives an empty string, not nullopt.
  return (lineFeed < 0 ? answer : answer.left(lineFeed)).toStdString();
}

}  // namespace update
