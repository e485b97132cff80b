// One per-user settings file, $XDG_CONFIG_HOME/<organisation>/<application>.ini
// (default ~/.config), holding typed values: text, 32-bit numbers and bytes.
// A value keeps its type: text never reads back as a number nor the other
// way round. The folder is made private (0700) and the file is created with
// mode 0600 before anything is written into it; writes replace the file
// atomically under a lock, so two runs that save at once neither lose each
// other's values nor leave a half-written file.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSettings;

namespace settings {

// What every operation on the settings answers; none throws.
enum SettingsStatus : long {
  kSettingsOk = 0,
  kSettingsNotFound = 1,   // no value of that name
  kSettingsWrongType = 2,  // a value of another type (or, for a date, a text that is no date)
  kSettingsFileError = 3,  // the file cannot be created, read or written
};

class SettingsFile {
 public:
  SettingsFile(const std::string& organisation, const std::string& application);
  ~SettingsFile();
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;

  // Where the file of an organisation and application lives.
  static std::string PathFor(const std::string& organisation, const std::string& application);

  // The outcome of opening (and, when missing, creating) the file.
  SettingsStatus OpenStatus() const { return m_openStatus; }

  // Keys are "group/name".
  SettingsStatus ReadText(const QString& key, std::string& text) const;
  SettingsStatus ReadNumber(const QString& key, std::int32_t& number) const;
  SettingsStatus ReadBytes(const QString& key, std::vector<std::uint8_t>& bytes) const;
  SettingsStatus WriteText(const QString& key, const std::string& text);
  SettingsStatus WriteNumber(const QString& key, std::int32_t number);
  SettingsStatus WriteBytes(const QString& key, const std::vector<std::uint8_t>& bytes);
  SettingsStatus Remove(const QString& key);

  // Writes are kept until Flush, which commits them all at once and keeps
  // the file private.
  SettingsStatus Flush();

 private:
  std::string m_path;
  SettingsStatus m_openStatus = kSettingsFileError;
  std::unique_ptr<QSettings> m_settings;
};

}  // namespace settings
