// The extraction or test run over a whole archive or volume set of either
// format: every entry written below m_destFolder through the extraction
// driver (or only checked when m_test is set), progress and cancel per
// block of unpacked data, and every condition met reported through the
// context. Ends by returning, or by throwing JobError.
#pragma once

#include <string>

class CRarContext;

namespace rar {
class RarKeyring;
}

namespace jobs {

// How an encrypted entry that spans volumes is decrypted: as its format
// mostly has it (RAR 4: each part on its own; RAR 5: one cipher chain
// across the parts, as the peer readers take it), or the other way.
enum class SplitCipher { kUsual, kOther };

struct RarRunFindings {
  // The set holds an encrypted entry split across volumes (known before any
  // entry is processed).
  bool splitEncrypted = false;
  // Such an entry failed its check under a password its archive vouched
  // for: read the other way, it may be sound.
  bool splitEncryptedFailed = false;
  // The entry (first volume and name) whose encrypted data failed their
  // check when the run ended for a wrong password.
  std::string failedEncryptedEntry;
};

// `keys` hold the password and the keys derived from it (null: no
// password). A run that ends for a password or a cancel removes the folders
// it created and left empty; any other end keeps those of folder entries.
void RunRarExtraction(CRarContext& context, const std::string& firstVolume, rar::RarKeyring* keys,
                      SplitCipher splitCipher, RarRunFindings* findings);

}  // namespace jobs
