#include "RandomBytes.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/JobError.h"
#include "base/Translation.h"

namespace zipformat {

void FillRandom(void* buffer, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    const ssize_t got = ::getrandom(bytes, size, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      const int error = got < 0 ? errno : EIO;
      throw JobError(JobError::Code::kFailed,
                     base::FormatText(base::Tr("ZipWriter", "Cannot get random bytes: %1"), {std::strerror(error)}),
                     error);
    }
    bytes += got;
    size -= static_cast<std::size_t>(got);
  }
}

}  // namespace zipformat
