// The program's settings: every key, its default, and their loading and
// saving in one place. The saved password is kept apart (see
// secrets/SavedPasswordStore), under the key named here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/OleDateTime.h"

namespace settings_keys {
inline constexpr const char* kSection = "Settings";
inline constexpr const char* kLastUpdateCheck = "LastUpdateCheck";
inline constexpr const char* kCompressionLevel = "CompressionLevel";
inline constexpr const char* kEncryptionMethod = "EncryptionMethod";
inline constexpr const char* kNameCodePage = "NameCodePage";
inline constexpr const char* kLastOutputDir = "LastOutputDir";
inline constexpr const char* kSavedPassword = "PWCrypto";
// The progress window's placement, in a section of its own.
inline constexpr const char* kWindowSection = "Pelorix";
inline constexpr const char* kWindowPlacement = "WP";
}  // namespace settings_keys

struct SettingsRecord {
  // Now when the value is missing, unreadable or not after the epoch.
  base::OleDateTime lastUpdateCheck;
  // -1 (none chosen yet) when missing.
  std::int32_t compressionLevel = -1;
  // The stored number; the zip job maps it to a method.
  std::int32_t encryptionMethod = 0;
  // 0 (the locale's OEM code page) when missing or negative.
  std::int32_t nameCodePage = 0;
  // "" when missing; saved only when set.
  std::string lastOutputDir;
};

SettingsRecord LoadSettingsRecord();
// Writes everything but the code page, which only the user sets.
void SaveSettingsRecord(const SettingsRecord& record);

std::optional<std::vector<std::uint8_t>> LoadWindowPlacement();
void SaveWindowPlacement(const std::vector<std::uint8_t>& placement);
