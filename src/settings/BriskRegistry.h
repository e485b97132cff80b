// Per-user settings store: values kept in an INI file below $XDG_CONFIG_HOME
// under the company "Vendrax" and the application "Morvath", one group per
// section. Every value operation reads or writes by the object's mode and
// returns a status code (kOk for success, a non-zero code otherwise); none
// throws. A read leaves its output untouched unless it succeeds, and only a
// value of the asked type succeeds. Writes are committed to the file together
// when the object is destroyed (or reopened).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SettingsFile.h"
#include "base/OleDateTime.h"

class CBriskRegistry {
 public:
  enum Mode { Read, Write };
  // The statuses under the store's own names.
  static constexpr settings::SettingsStatus kOk = settings::kSettingsOk;
  static constexpr settings::SettingsStatus kNotFound = settings::kSettingsNotFound;
  static constexpr settings::SettingsStatus kWrongType = settings::kSettingsWrongType;
  static constexpr settings::SettingsStatus kFileError = settings::kSettingsFileError;

  // Opens the store, creating the file (mode 0600) when it is missing.
  explicit CBriskRegistry(Mode mode);
  ~CBriskRegistry();
  CBriskRegistry(const CBriskRegistry&) = delete;
  CBriskRegistry& operator=(const CBriskRegistry&) = delete;

  // Closes and reopens the store; the section becomes "" (the top level).
  settings::SettingsStatus Open();
  void SetSection(const std::string& name);
  settings::SettingsStatus StringValue(const std::string& name, std::string& text);
  settings::SettingsStatus NumberValue(const std::string& name, std::int32_t& number);
  // Kept as text in the form "%m/%d/%Y %H:%M:%S", whatever the locale.
  settings::SettingsStatus DateValue(const std::string& name, base::OleDateTime& date);
  settings::SettingsStatus BinaryValue(const std::string& name, std::vector<std::uint8_t>& bytes);
  // Removes the value (write mode only; kNotFound in read mode). Removing a
  // value that is not there succeeds.
  settings::SettingsStatus DeleteValue(const std::string& name);

 private:
  Mode m_mode;
  std::string m_section;
  std::unique_ptr<settings::SettingsFile> m_store;
  bool m_written = false;
  std::string m_company = "Vendrax";
  std::string m_application = "Morvath";
};

// The application profile: the progress window's placement, kept in the
// settings file under a section of its own.
bool ReadProfileBinary(const std::string& section, const std::string& name,
                       std::vector<std::uint8_t>& bytes);
void WriteProfileBinary(const std::string& section, const std::string& name,
                        const std::vector<std::uint8_t>& bytes);
