#include "SettingsFile.h"

#include <QSettings>
#include <QVariant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/HomeFolder.h"
#include "base/Utf8Text.h"

namespace settings {
namespace {

// The INI format keeps no number type of its own (a number written by one
// run reads back as text in the next), so text and numbers carry a tag that
// tells them apart; bytes keep their own type.
const QString kTextTag = QStringLiteral("text:");
// A text that is not UTF-8 (a folder name in another encoding) is kept as
// its bytes, percent-encoded, so that it reads back unchanged.
const QString kTextBytesTag = QStringLiteral("text-bytes:");
const QString kNumberTag = QStringLiteral("int32:");

constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kPrivateFileMode = 0600;

std::string ConfigHome() {
  // A relative $XDG_CONFIG_HOME is invalid and ignored.
  if (const char* configured = std::getenv("XDG_CONFIG_HOME"); configured && *configured == '/') {
    return configured;
  }
  return base::HomeFolder() + "/.config";
}

// Creates every missing folder of `path` as a private folder.
bool MakePrivateFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), kPrivateFolderMode) != 0 && errno != EEXIST) {
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the file empty with mode 0600 when it does not exist, so that it
// is never readable by others, not even before its first write.
bool CreatePrivateFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                        kPrivateFileMode);
  if (fd >= 0) return ::close(fd) == 0;
  return errno == EEXIST;
}

SettingsStatus StatusOf(const QSettings& settings) {
  return settings.status() == QSettings::NoError ? kSettingsOk : kSettingsFileError;
}

}  // namespace

std::string SettingsFile::PathFor(const std::string& organisation,
                                  const std::string& application) {
  return ConfigHome() + "/" + organisation + "/" + application + ".ini";
}

SettingsFile::SettingsFile(const std::string& organisation, const std::string& application)
    : m_path(PathFor(organisation, application)) {
  const std::string folder = m_path.substr(0, m_path.rfind('/'));
  if (!MakePrivateFolders(folder) || !CreatePrivateFile(m_path)) return;
  m_settings = std::make_unique<QSettings>(QString::fromStdString(m_path), QSettings::IniFormat);
  m_openStatus = StatusOf(*m_settings);
}

SettingsFile::~SettingsFile() = default;

SettingsStatus SettingsFile::ReadText(const QString& key, std::string& text) const {
  if (!m_settings) return kSettingsFileError;
  const QVariant value = m_settings->value(key);
  if (!value.isValid()) return kSettingsNotFound;
  if (value.typeId() != QMetaType::QString) return kSettingsWrongType;
  const QString stored = value.toString();
  std::string content;
  if (stored.startsWith(kTextTag)) {
    content = stored.mid(kTextTag.size()).toStdString();
  } else if (stored.startsWith(kTextBytesTag)) {
    content = QByteArray::fromPercentEncoding(stored.mid(kTextBytesTag.size()).toLatin1()).toStdString();
  } else {
    return kSettingsWrongType;
  }
  // A text ends at its first NUL, as a C string would.
  text = content.substr(0, content.find('\0'));
  return kSettingsOk;
}

SettingsStatus SettingsFile::ReadNumber(const QString& key, std::int32_t& number) const {
  if (!m_settings) return kSettingsFileError;
  const QVariant value = m_settings->value(key);
  if (!value.isValid()) return kSettingsNotFound;
  if (value.typeId() != QMetaType::QString) return kSettingsWrongType;
  const QString stored = value.toString();
  if (!stored.startsWith(kNumberTag)) return kSettingsWrongType;
  bool ok = false;
  const int parsed = stored.mid(kNumberTag.size()).toInt(&ok);
  if (!ok) return kSettingsWrongType;
  number = parsed;
  return kSettingsOk;
}

SettingsStatus SettingsFile::ReadBytes(const QString& key, std::vector<std::uint8_t>& bytes) const {
  if (!m_settings) return kSettingsFileError;
  const QVariant value = m_settings->value(key);
  if (!value.isValid()) return kSettingsNotFound;
  if (value.typeId() != QMetaType::QByteArray) return kSettingsWrongType;
  const QByteArray stored = value.toByteArray();
  bytes.assign(stored.begin(), stored.end());
  return kSettingsOk;
}

SettingsStatus SettingsFile::WriteText(const QString& key, const std::string& text) {
  if (!m_settings) return kSettingsFileError;
  if (base::IsValidUtf8(text)) {
    m_settings->setValue(key, kTextTag + QString::fromStdString(text));
  } else {
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    m_settings->setValue(key, kTextBytesTag + QString::fromLatin1(bytes.toPercentEncoding()));
  }
  return StatusOf(*m_settings);
}

SettingsStatus SettingsFile::WriteNumber(const QString& key, std::int32_t number) {
  if (!m_settings) return kSettingsFileError;
  m_settings->setValue(key, kNumberTag + QString::number(number));
  return StatusOf(*m_settings);
}

SettingsStatus SettingsFile::WriteBytes(const QString& key, const std::vector<std::uint8_t>& bytes) {
  if (!m_settings) return kSettingsFileError;
  m_settings->setValue(
      key, QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  return StatusOf(*m_settings);
}

SettingsStatus SettingsFile::Remove(const QString& key) {
  if (!m_settings) return kSettingsFileError;
  m_settings->remove(key);
  return StatusOf(*m_settings);
}

SettingsStatus SettingsFile::Flush() {
  if (!m_settings) return kSettingsFileError;
  m_settings->sync();
  // A file left with looser rights by someone else is made private again.
  ::chmod(m_path.c_str(), kPrivateFileMode);
  return StatusOf(*m_settings);
}

}  // namespace settings
