// The saved password in the desktop's keyring, through the freedesktop
// Secret Service (GNOME Keyring, KWallet, KeePassXC) and libsecret: one item
// labelled "Pelorix saved password" whose attribute names the program.
//
// A keyring that is not there (no session bus, no service on it) or that
// does not answer within a few seconds counts as absent for the rest of the
// object's life, so a run asks it at most once in vain. Once it has
// answered, an unlock prompt of the keyring's own may take its time.
#pragma once

#include <chrono>
#include <string>

// libsecret's service object, as its headers declare it.
typedef struct _SecretService SecretService;

namespace secrets {

class SecretServiceKeyring {
 public:
  enum class Status { ok, notFound, absent };

  static constexpr std::chrono::milliseconds kAnswerWithin{3000};
  static constexpr std::chrono::milliseconds kPromptWithin{120000};

  // The saved password, when the keyring holds one.
  Status Lookup(std::string& password);
  // Stores the password, replacing the item of an earlier one.
  Status Store(const std::string& password);

 private:
  // The service, or none when it is known absent or does not answer now
  // (then known absent for the rest of the run).
  SecretService* ServiceUnlessAbsent();

  bool m_absent = false;
};

}  // namespace secrets
