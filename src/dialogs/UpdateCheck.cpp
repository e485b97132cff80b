#include "UpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxyFactory>
#include <QUrl>
#include <cmath>

#include "WebAddress.h"
#include "base/Translation.h"
#include "update/FirstLineFetch.h"

namespace dialogs {
namespace {

constexpr const char* kVersionPath = "/update/morvath_version.txt";
constexpr const char* kPagePath = "/update/morvath_updpage.txt";
constexpr std::size_t kMaxVersionLength = 20;
constexpr double kHalfSecondInDays = 0.5 / 86400.0;

// A line that ends in blanks or a carriage return (a file written with
// Windows line ends) names the same version as without them.
std::string WithoutTrailingBlanks(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
  return line;
}

// "1.10" → "1.1", "2.0" → "2", "10" → "1".
std::string WithoutTrailingDotsAndZeros(std::string version) {
  while (!version.empty() && (version.back() == '.' || version.back() == '0')) version.pop_back();
  return version;
}

// Byte-wise: the first differing byte decides by its unsigned value; a
// proper prefix is the smaller.
bool IsGreaterBytewise(const std::string& left, const std::string& right) {
  const std::size_t common = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < common; ++i) {
    const auto l = static_cast<unsigned char>(left[i]);
    const auto r = static_cast<unsigned char>(right[i]);
    if (l != r) return l > r;
  }
  return left.size() > right.size();
}

// A page address is handed to the browser only as an http or https URL that
// names a host. Tabs and line breaks inside it and blank space around it are
// dropped first, as browsers do with a typed address.
std::optional<std::string> OpenableAddress(const std::string& line) {
  std::string address;
  for (char c : line) {
    if (c != '\t' && c != '\r' && c != '\n') address += c;
  }
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!address.empty() && isBlank(address.back())) address.pop_back();
  std::size_t start = 0;
  while (start < address.size() && isBlank(address[start])) ++start;
  address.erase(0, start);

  if (!IsOpenableUrl(address)) return std::nullopt;
  return address;
}

}  // namespace

long long ElapsedWholeDays(const base::OleDateTime& earlier, const base::OleDateTime& later) {
  const double difference = later.days - earlier.days;
  const double rounded = difference >= 0 ? difference + kHalfSecondInDays
                                         : difference - kHalfSecondInDays;
  return static_cast<long long>(std::trunc(rounded));
}

bool SystemReportsConnection() {
  if (!QNetworkInformation::instance() &&
      !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
    return true;
  }
  return QNetworkInformation::instance()->reachability() !=
         QNetworkInformation::Reachability::Disconnected;
}

bool CheckForUpdateAt(UpdateCheckState& state, IFrontEnd& ui, const std::string& host,
                      const std::function<bool()>& isConnected) {
  if (ElapsedWholeDays(state.lastCheck, base::OleDateTime::Now()) <= 6) return false;
  // Kept in memory only: it reaches the settings when the run ends with a
  // report, so an offline run also waits a week for the next attempt.
  state.lastCheck = base::OleDateTime::Now();
  if (!isConnected()) return false;

  QNetworkProxyFactory::setUseSystemConfiguration(true);
  QNetworkAccessManager network;
  const QString server = "http://" + QString::fromStdString(host);
  const auto line = update::FetchFirstLine(network, QUrl(server + kVersionPath));
  if (!line) return false;
  const std::string version = WithoutTrailingBlanks(*line);
  if (version.size() >= kMaxVersionLength) return false;
  if (!IsGreaterBytewise(WithoutTrailingDotsAndZeros(version), state.version)) return false;

  const BoxAnswer answer = ui.MessageBox(
      base::Tr("UpdateCheck", "There is a new version available.\r\n Would you like to download the installer?"),
      BoxIcon::Question);
  if (answer != BoxAnswer::Yes) return false;

  const auto page = update::FetchFirstLine(network, QUrl(server + kPagePath));
  if (!page) return false;
  if (!page->empty()) {
    const auto address = OpenableAddress(*page);
    // Without a browser the user still learns where to go.
    if (address && !ui.OpenUrl(*address)) {
      ui.MessageBox(
          base::FormatText(
              base::Tr("UpdateCheck",
                       "No web browser could be started. To download the installer, open this address:\r\n%1"),
              {*address}),
          BoxIcon::Information);
    }
  }
  return true;
}

bool RunUpdateCheck(UpdateCheckState& state, IFrontEnd& ui) {
  const std::string host = PELORIX_UPDATE_HOST;
  if (host.empty()) return false;
  return CheckForUpdateAt(state, ui, host, SystemReportsConnection);
}

}  // namespace dialogs
