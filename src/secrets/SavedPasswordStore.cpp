/*
 * Loads and saves one password, preferring the keyring and falling back to an encrypted settings
 * value. Loading looks at the settings first and moves a value found there into the keyring;
 * saving tries the keyring first. Both remove the settings copy only after the keyring has stored
 * the password, so a failed store loses nothing.
 */
#include "SavedPasswordStore.h"

#include <cstdint>
#include <vector>

#include "Crypto.h"
#include "SecretServiceKeyring.h"
#include "settings/BriskRegistry.h"
#include "settings/SettingsRecord.h"

namespace secrets {
namespace {

using settings_keys::kSection;
constexpr const char* kValue = settings_keys::kSavedPassword;

// Opens its own object in write mode, because DeleteValue does nothing on the read-mode one in
// LoadSavedPassword. The removal is flushed when this object is destroyed.
void RemoveSettingsCopy() {
  CBriskRegistry settings(CBriskRegistry::Write);
  settings.SetSection(kSection);
  settings.DeleteValue(kValue);
}

}  // namespace

std::string LoadSavedPassword(CCrypto& crypto, SecretServiceKeyring& keyring) {
  CBriskRegistry settings(CBriskRegistry::Read);
  settings.SetSection(kSection);
  std::vector<std::uint8_t> stored;
  std::string clear;
  if (settings.BinaryValue(kValue, stored) == CBriskRegistry::kOk && crypto.DecryptText(stored, clear)) {
    // Written while no keyring answered; newer than what a keyring holds.
    if (keyring.Store(clear) == SecretServiceKeyring::Status::ok) RemoveSettingsCopy();
    return clear;
  }
  std::string fromKeyring;
  if (keyring.Lookup(fromKeyring) == SecretServiceKeyring::Status::ok) return fromKeyring;
  return "";
}

void SaveSavedPassword(SecretServiceKeyring& keyring, const std::string& password) {
  if (keyring.Store(password) == SecretServiceKeyring::Status::ok) {
    RemoveSettingsCopy();
    return;
  }
  CBriskRegistry settings(CBriskRegistry::Write);
  settings.SetSection(kSection);
  CCrypto crypto;
  crypto.SetPassPhrase(CipherPassPhrase());
  std::vector<std::uint8_t> encrypted;
  // In write mode BinaryValue stores the bytes; the destructor of settings commits them.
  if (crypto.EncryptText(password, encrypted)) settings.BinaryValue(kValue, encrypted);
}

}  // namespace secrets
