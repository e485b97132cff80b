/*
 * Maps typed reads and writes of named values onto a SettingsFile, with the section as a key
 * prefix. The mode given at construction decides the direction, so one method serves both and its
 * reference argument is output in Read mode and input in Write mode. Writes set m_written, and the
 * store is flushed on destruction or reopening. The two profile functions bypass the class and
 * open a SettingsFile of their own for each call.
 */
#include "BriskRegistry.h"

#include "SettingsFile.h"

namespace {

// The window placement lives in the settings file too, in a group of its
// own: one file a user can find, not a second one named after the program.
const char* kProfileOrganisation = "Vendrax";
// Both names must equal m_company and m_application in the class, or the placement would go to a
// different file.
const char* kProfileApplication = "Morvath";

// "Main" and "Size" give "Main/Size"; an empty section gives the bare name.
QString KeyIn(const std::string& section, const std::string& name) {
  const QString value = QString::fromStdString(name);
  return section.empty() ? value : QString::fromStdString(section) + u'/' + value;
}

}  // namespace

// The store's statuses are returned unconverted and compared by callers with the class's own
// constants, so the values must agree.
static_assert(CBriskRegistry::kOk == settings::kSettingsOk && CBriskRegistry::kNotFound == settings::kSettingsNotFound &&
              CBriskRegistry::kWrongType == settings::kSettingsWrongType &&
              CBriskRegistry::kFileError == settings::kSettingsFileError);

// The status of Open is dropped here; a caller that needs it can call Open again.
CBriskRegistry::CBriskRegistry(Mode mode) : m_mode(mode) { Open(); }

CBriskRegistry::~CBriskRegistry() {
  if (m_written) m_store->Flush();
}

settings::SettingsStatus CBriskRegistry::Open() {
  // Pending writes go out before the store is replaced, and the old store is destroyed before the
  // new one is opened.
  if (m_store && m_written) m_store->Flush();
  m_store.reset();
  m_section.clear();
  m_store = std::make_unique<settings::SettingsFile>(m_company, m_application);
  return m_store->OpenStatus();
}

void CBriskRegistry::SetSection(const std::string& name) { m_section = name; }

settings::SettingsStatus CBriskRegistry::StringValue(const std::string& name, std::string& text) {
  const QString key = KeyIn(m_section, name);
  if (m_mode == Read) return m_store->ReadText(key, text);
  // Set before the write and whatever its result, so the destructor flushes even after a failed
  // one.
  m_written = true;
  return m_store->WriteText(key, text);
}

settings::SettingsStatus CBriskRegistry::NumberValue(const std::string& name, std::int32_t& number) {
  const QString key = KeyIn(m_section, name);
  if (m_mode == Read) return m_store->ReadNumber(key, number);
  m_written = true;
  return m_store->WriteNumber(key, number);
}

settings::SettingsStatus CBriskRegistry::DateValue(const std::string& name, base::OleDateTime& date) {
  if (m_mode == Write) {
    // StringValue takes a mutable reference, hence the named local.
    std::string text = date.Format();
    return StringValue(name, text);
  }
  std::string text;
  const settings::SettingsStatus status = StringValue(name, text);
  if (status != kOk) return status;
  const auto parsed = base::OleDateTime::Parse(text);
  // Text that is present but is no date counts as the wrong type, and date keeps its value.
  if (!parsed) return kWrongType;
  date = *parsed;
  return kOk;
}

settings::SettingsStatus CBriskRegistry::BinaryValue(const std::string& name, std::vector<std::uint8_t>& bytes) {
  const QString key = KeyIn(m_section, name);
  if (m_mode == Read) return m_store->ReadBytes(key, bytes);
  m_written = true;
  return m_store->WriteBytes(key, bytes);
}

settings::SettingsStatus CBriskRegistry::DeleteValue(const std::string& name) {
  if (m_mode == Read) return kNotFound;
  m_written = true;
  return m_store->Remove(KeyIn(m_section, name));
}

bool ReadProfileBinary(const std::string& section, const std::string& name,
                       std::vector<std::uint8_t>& bytes) {
  const settings::SettingsFile profile(kProfileOrganisation, kProfileApplication);
  // A missing value, a wrong type and a file error all come back as false.
  return profile.ReadBytes(KeyIn(section, name), bytes) == settings::kSettingsOk;
}

void WriteProfileBinary(const std::string& section, const std::string& name,
                        const std::vector<std::uint8_t>& bytes) {
  settings::SettingsFile profile(kProfileOrganisation, kProfileApplication);
  profile.WriteBytes(KeyIn(section, name), bytes);
  // Flushed explicitly, since no CBriskRegistry destructor does it here.
  profile.Flush();
}
