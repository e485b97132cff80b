#include "SecretMemory.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace base {

void MakeProcessNotDumpable() { ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0); }

void KeepOutOfCoreDumps(const void* data, std::size_t size) {
  if (!data || size == 0) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto start = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size + page - 1) & ~(page - 1);
  ::madvise(reinterpret_cast<void*>(start), end - start, MADV_DONTDUMP);
}

void ReserveSecretText(std::string& text, std::size_t capacity) {
  text.reserve(capacity);
  KeepOutOfCoreDumps(text.data(), text.capacity() + 1);
}

void SecureWipe(void* data, std::size_t size) {
  if (size > 0) ::explicit_bzero(data, size);
}

void WipeText(std::string& text) {
  // The buffer holds capacity() characters and the terminating NUL.
  ::explicit_bzero(text.data(), text.capacity() + 1);
  text.clear();
}

}  // namespace base
