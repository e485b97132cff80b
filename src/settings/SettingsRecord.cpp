#include "SettingsRecord.h"

#include "BriskRegistry.h"

using namespace settings_keys;

SettingsRecord LoadSettingsRecord() {
  CBriskRegistry registry(CBriskRegistry::Read);
  registry.SetSection(kSection);
  SettingsRecord record;
  if (registry.DateValue(kLastUpdateCheck, record.lastUpdateCheck) != CBriskRegistry::kOk ||
      !record.lastUpdateCheck.valid || record.lastUpdateCheck.days <= 0.0) {
    record.lastUpdateCheck = base::OleDateTime::Now();
  }
  if (registry.NumberValue(kCompressionLevel, record.compressionLevel) != CBriskRegistry::kOk) {
    record.compressionLevel = -1;
  }
  if (registry.NumberValue(kEncryptionMethod, record.encryptionMethod) != CBriskRegistry::kOk) {
    record.encryptionMethod = 0;
  }
  if (registry.NumberValue(kNameCodePage, record.nameCodePage) != CBriskRegistry::kOk || record.nameCodePage < 0) {
    record.nameCodePage = 0;
  }
  if (registry.StringValue(kLastOutputDir, record.lastOutputDir) != CBriskRegistry::kOk) record.lastOutputDir.clear();
  return record;
}

void SaveSettingsRecord(const SettingsRecord& record) {
  CBriskRegistry registry(CBriskRegistry::Write);
  registry.SetSection(kSection);
  base::OleDateTime lastUpdateCheck = record.lastUpdateCheck;
  registry.DateValue(kLastUpdateCheck, lastUpdateCheck);
  std::int32_t level = record.compressionLevel;
  registry.NumberValue(kCompressionLevel, level);
  std::int32_t encryption = record.encryptionMethod;
  registry.NumberValue(kEncryptionMethod, encryption);
  if (!record.lastOutputDir.empty()) {
    std::string outputDir = record.lastOutputDir;
    registry.StringValue(kLastOutputDir, outputDir);
  }
}

std::optional<std::vector<std::uint8_t>> LoadWindowPlacement() {
  std::vector<std::uint8_t> placement;
  if (!ReadProfileBinary(kWindowSection, kWindowPlacement, placement)) return std::nullopt;
  return placement;
}

void SaveWindowPlacement(const std::vector<std::uint8_t>& placement) {
  // Writing the file waits for the disk; a window that did not move is not
  // worth keeping the user waiting at the end of every run.
  if (LoadWindowPlacement() == placement) return;
  WriteProfileBinary(kWindowSection, kWindowPlacement, placement);
}
