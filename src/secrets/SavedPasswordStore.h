// Where the saved password lives: in the desktop's keyring when one answers,
// otherwise as the encrypted settings value "PWCrypto". The settings file
// keeps no copy of a password that the keyring holds.
#pragma once

#include <string>

class CCrypto;

namespace secrets {

class SecretServiceKeyring;

// The saved password at start, "" when there is none. `crypto` holds the
// cipher's key. A "PWCrypto" value that decrypts is the saved password;
// while a keyring answers it is moved there and removed from the settings.
// A value that does not decrypt stays where it is.
std::string LoadSavedPassword(CCrypto& crypto, SecretServiceKeyring& keyring);

// Makes `password` the saved password, in the keyring or else as
// "PWCrypto". A failure is silent: the password is then not saved.
void SaveSavedPassword(SecretServiceKeyring& keyring, const std::string& password);

}  // namespace secrets
