// One plain HTTP GET whose answer is read only as far as its first line.
#pragma once

#include <optional>
#include <string>

class QNetworkAccessManager;
class QUrl;

namespace update {

// Longest part of an answer that is read; a first line this long is of no
// use to the update check anyway.
inline constexpr int kMaxAnswerBytes = 1024;
// Bound on each request, from connecting to the end of the answer.
inline constexpr int kRequestTimeoutMs = 3000;

// The text up to the first line feed (a carriage return before it is kept),
// or the whole answer when it has none. The HTTP status is not looked at.
// nullopt when the request fails: no connection, time-out, broken transfer.
// Runs a local event loop on the calling thread until done.
std::optional<std::string> FetchFirstLine(QNetworkAccessManager& network, const QUrl& url);

}  // namespace update
