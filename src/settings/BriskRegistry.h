// Per-user settings store: values kept in an INI file below $XDG_CONFIG_HOME
// under the company "Vendrax" and the application "Morvath". Every value
// operation reads or writes by the object's mode and returns a status code
// (0 for success); none throws.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "OleDateTime.h"

class CBriskRegistry {
 public:
  enum Mode { Read, Write };
  static constexpr long kOk = 0;

  explicit CBriskRegistry(Mode mode);
  virtual ~CBriskRegistry();
  CBriskRegistry(const CBriskRegistry&) = delete;
  CBriskRegistry& operator=(const CBriskRegistry&) = delete;

  long Open();
  void SetSection(const std::string& name);
  long StringValue(const std::string& name, std::string& text);
  long NumberValue(const std::string& name, std::int32_t& number);
  long DateValue(const std::string& name, OleDateTime& date);
  long BinaryValue(const std::string& name, std::vector<std::uint8_t>& bytes);

 private:
  struct Store;
  Mode m_mode;
  std::string m_section;
  std::unique_ptr<Store> m_store;
  bool m_written = false;
  std::string m_company = "Vendrax";
  std::string m_application = "Morvath";
};

// The application profile (organisation and application "Pelorix"), which
// holds only the progress window's placement.
bool ReadProfileBinary(const std::string& section, const std::string& name,
                       std::vector<std::uint8_t>& bytes);
void WriteProfileBinary(const std::string& section, const std::string& name,
                        const std::vector<std::uint8_t>& bytes);
