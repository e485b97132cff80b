// pelorix-rar-decoder: decompresses the entries of one plain RAR archive for
// the RAR layers, with no rights beyond its descriptors (DecoderProtocol.h).
// The libraries it runs (unarr, libarchive) are treated as unsafe: the
// process locks itself down before they see a byte of the archive, and ends
// when it cannot.
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "DecoderArguments.h"
#include "DecoderBackend.h"
#include "DecoderProtocol.h"
#include "DecoderSandbox.h"
#include "base/WriteAll.h"

namespace {

using namespace rar::decoder;

// False at the end of the commands (the parent is done) or on a short read.
bool ReadCommand(DecodeCommand* command) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(command);
  std::size_t left = sizeof *command;
  while (left > 0) {
    const ssize_t n = ::read(kCommandFd, bytes, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SendReply(ReplyKind kind) {
  const Reply reply{kind, 0};
  return base::WriteAll(kReplyFd, &reply, sizeof reply);
}

// Streams the selected entry; false when the parent is gone.
bool StreamEntry(DecoderBackend& backend, std::uint64_t size, std::uint8_t* buffer) {
  std::uint64_t left = size;
  while (left > 0) {
    const auto block = static_cast<std::uint32_t>(std::min<std::uint64_t>(left, kDecodeBlock));
    const bool decoded = backend.Decode(buffer + sizeof(Reply), block);
    const Reply reply{decoded ? kBlock : kBlockFailed, block};
    std::memcpy(buffer, &reply, sizeof reply);
    if (!base::WriteAll(kReplyFd, buffer, sizeof reply + block)) return false;
    if (!decoded) return true;
    left -= block;
  }
  return true;
}

// Maps the archive; where its file system cannot map files, reads it whole.
const void* LoadArchive(std::size_t* size) {
  struct stat info {};
  if (::fstat(kArchiveFd, &info) != 0 || info.st_size <= 0) return nullptr;
  *size = static_cast<std::size_t>(info.st_size);
  void* mapped = ::mmap(nullptr, *size, PROT_READ, MAP_PRIVATE, kArchiveFd, 0);
  if (mapped != MAP_FAILED) return mapped;
  auto* copy = static_cast<std::uint8_t*>(std::malloc(*size));
  for (std::size_t done = 0; copy && done < *size;) {
    const ssize_t n = ::pread(kArchiveFd, copy + done, *size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return nullptr;
    done += static_cast<std::size_t>(n);
  }
  return copy;
}

}  // namespace

int main(int argc, char** argv) {
  // Die with the thread that started us, and keep no descriptor but ours.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL, 0, 0, 0);
  ::close_range(kArchiveFd + 1, ~0u, 0);
  const std::optional<DecoderArguments> arguments = ParseCommandLine(argc, argv);
  if (!arguments) ::_exit(kExitBadArguments);
  const std::unique_ptr<DecoderBackend> backend =
      arguments->format == DecoderFormat::kRar5 ? MakeLibarchiveBackend() : MakeUnarrBackend();

  std::size_t size = 0;
  const void* archiveData = LoadArchive(&size);
  ::close(kArchiveFd);
  static std::uint8_t buffer[sizeof(Reply) + kDecodeBlock];
  backend->PrepareBeforeSandbox();

  const SandboxState sandbox = EnterDecoderSandbox(DecoderHelperRules(*arguments));
  if (!sandbox.confined) {
    // Formatted on the stack: the allocator may want calls no longer allowed.
    char text[160];
    const int length = std::snprintf(text, sizeof text, "pelorix-rar-decoder: %s failed: %s\n",
                                     sandbox.failedStep, std::strerror(sandbox.error));
    if (length > 0) base::WriteAll(kDiagnosticsFd, text, std::min<std::size_t>(length, sizeof text - 1));
    ::_exit(kExitUnconfined);
  }

  const bool opened = archiveData && backend->Open(archiveData, size);
  if (!SendReply(opened ? kOpened : kOpenFailed) || !opened) ::_exit(0);

  // Replies that tell the parent, waiting for a selection, that we are at work.
  const std::function<void()> working = [] {
    if (!SendReply(kWorking)) ::_exit(0);
  };
  DecodeCommand command{};
  while (ReadCommand(&command)) {
    const bool selected = backend->Select(command.offset, command.size, working);
    if (!SendReply(selected ? kSelected : kSelectFailed)) break;
    if (selected && !StreamEntry(*backend, command.size, buffer)) break;
  }
  // No clean-up: the process ends and takes it all, and exit handlers might
  // make calls the filter does not allow.
  ::_exit(0);
}
