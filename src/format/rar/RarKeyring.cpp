#include "RarKeyring.h"

#include "base/SecretMemory.h"

namespace rar {

RarKeyring::~RarKeyring() { base::SecureWipe(m_password.data(), m_password.size()); }

}  // namespace rar
