#include "NemoVersion.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <optional>
#include <string>

namespace {

struct NemoVersion {
  int major = 0;
  int minor = 0;
};

constexpr int kAnswerWithinMs = 5000;
constexpr std::size_t kOutputLimit = 4096;

long long NowMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The output of `nemo --version`; empty when it cannot be run. A nemo that
// hangs (waiting for a display, say) is killed after a few seconds.
std::string NemoVersionOutput() {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return "";
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(out[0]);
    ::close(out[1]);
    return "";
  }
  if (child == 0) {
    ::setpgid(0, 0);  // so that a hanging nemo goes with whatever it started
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    char* const argv[] = {const_cast<char*>("nemo"), const_cast<char*>("--version"), nullptr};
    ::execvp("nemo", argv);
    ::_exit(127);
  }
  ::setpgid(child, child);  // either side may get there first
  ::close(out[1]);
  std::string output;
  const long long deadline = NowMs() + kAnswerWithinMs;
  bool finished = false;
  while (output.size() < kOutputLimit) {
    const long long left = deadline - NowMs();
    if (left <= 0) break;
    pollfd ready{out[0], POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) break;
    char buffer[512];
    const ssize_t got = ::read(out[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      finished = got == 0;
      break;
    }
    output.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  // A nemo that keeps its output open is not waited for.
  if (!finished) ::kill(-child, SIGKILL);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  const bool ran = finished && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return ran ? output : "";
}

// The first "major.minor" in the output ("nemo 6.0.2").
std::optional<NemoVersion> ParseNemoVersion(const std::string& output) {
  auto digit = [&](std::size_t at) {
    return at < output.size() && std::isdigit(static_cast<unsigned char>(output[at]));
  };
  for (std::size_t start = 0; start < output.size(); ++start) {
    if (!digit(start) || (start > 0 && digit(start - 1))) continue;
    std::size_t dot = start;
    while (digit(dot)) ++dot;
    if (dot >= output.size() || output[dot] != '.' || !digit(dot + 1)) continue;
    std::size_t end = dot + 1;
    while (digit(end)) ++end;
    if (dot - start > 4 || end - dot - 1 > 4) continue;  // not a version number
    return NemoVersion{std::stoi(output.substr(start, dot - start)),
                       std::stoi(output.substr(dot + 1, end - dot - 1))};
  }
  return std::nullopt;
}

}  // namespace

bool NemoReadsActionsLayout() {
  const std::optional<NemoVersion> version = ParseNemoVersion(NemoVersionOutput());
  return version && (version->major > 5 || (version->major == 5 && version->minor >= 8));
}
