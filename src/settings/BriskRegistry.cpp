#include "BriskRegistry.h"

// TEMPORARY STUB: replaced by the settings store.
struct CBriskRegistry::Store {};
CBriskRegistry::CBriskRegistry(Mode mode) : m_mode(mode) {}
CBriskRegistry::~CBriskRegistry() = default;
long CBriskRegistry::Open() { return 1; }
void CBriskRegistry::SetSection(const std::string& name) { m_section = name; }
long CBriskRegistry::StringValue(const std::string&, std::string&) { return 1; }
long CBriskRegistry::NumberValue(const std::string&, std::int32_t&) { return 1; }
long CBriskRegistry::DateValue(const std::string&, OleDateTime&) { return 1; }
long CBriskRegistry::BinaryValue(const std::string&, std::vector<std::uint8_t>&) { return 1; }
bool ReadProfileBinary(const std::string&, const std::string&, std::vector<std::uint8_t>&) { return false; }
void WriteProfileBinary(const std::string&, const std::string&, const std::vector<std::uint8_t>&) {}
