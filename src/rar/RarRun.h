// The extraction or test run over a whole archive or volume set: every
// entry extracted below m_destFolder (or only checked when m_test is set),
// progress and cancel per block of unpacked data, and every condition met
// reported to the sink of the context. Ends by returning, or by throwing
// RAR_EXIT.
#pragma once

#include <string>

class CRarContext;

// `chainAcrossParts` decrypts entries split across volumes as one cipher
// chain rather than part by part; `splitEncrypted` is set when the set holds
// such an entry (before any entry is processed).
void RunRarExtraction(CRarContext& context, const std::string& firstVolume,
                      const std::string& password, bool chainAcrossParts, bool* splitEncrypted);
