/*
 * Writes prompts and reads answers line by line from raw descriptors. Ask prints the prompt and
 * calls ReadLine, which serves lines from m_pending and calls WaitForInput when it needs more
 * bytes. WaitForInput watches the input and the interrupt pipe together, so a cancel request ends
 * a prompt that is still waiting.
 */
#include "Terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "base/WriteAll.h"

namespace ui {

namespace {

// Turns echo off on a terminal for the life of the object.
class EchoOff {
 public:
  // On input that is not a terminal tcgetattr fails, m_active stays false and the destructor
  // changes nothing.
  explicit EchoOff(int fd) : m_fd(fd) {
    if (::tcgetattr(fd, &m_saved) != 0) return;
    termios quiet = m_saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    m_active = ::tcsetattr(fd, TCSANOW, &quiet) == 0;
  }
  ~EchoOff() {
    if (m_active) ::tcsetattr(m_fd, TCSANOW, &m_saved);
  }
 private:
  int m_fd;
  termios m_saved{};
  bool m_active = false;
};

}  // namespace

Terminal::Terminal(int outputFd, int inputFd, int interruptFd, bool ownsDescriptors)
    : m_output(outputFd), m_input(inputFd), m_interrupt(interruptFd) {
  if (!ownsDescriptors) return;
  m_ownedOutput = base::UniqueFd(outputFd);
  // Standard input belongs to the process and is not closed here, even when the descriptors are
  // owned.
  if (inputFd != STDIN_FILENO) m_ownedInput = base::UniqueFd(inputFd);
}

std::unique_ptr<Terminal> Terminal::ForThisProcess(int interruptFd) {
  // The duplicate gets number 3 or higher, so it never takes the place of a closed standard
  // descriptor.
  int output = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
  if (output < 0) output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  int input = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (input < 0) input = STDIN_FILENO;
  return std::make_unique<Terminal>(output, input, interruptFd, true);
}

void Terminal::Write(const std::string& text) { base::WriteAll(m_output, text.data(), text.size()); }

bool Terminal::OutputIsTerminal() const { return ::isatty(m_output) == 1; }

std::optional<std::string> Terminal::Ask(const std::string& prompt, bool echo) {
  Write(prompt);
  std::optional<std::string> line;
  if (echo) {
    line = ReadLine();
  } else {
    const EchoOff hidden(m_input);
    line = ReadLine();
  }
  m_lastAnswered = line.has_value();
  // Whatever follows starts on a line of its own; only a terminal that
  // echoes what is typed has already shown the line break.
  const bool echoed = echo && ::isatty(m_input) == 1;
  if (!echoed || !m_lastAnswered) Write("\n");
  return line;
}

// One read may bring several lines: "a\nb\n" answers this call with "a" and leaves "b\n" in
// m_pending for the next, which then returns without waiting.
std::optional<std::string> Terminal::ReadLine() {
  while (true) {
    const std::size_t end = m_pending.find('\n');
    if (end != std::string::npos) {
      std::string line = m_pending.substr(0, end);
      m_pending.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (m_ended) {
      // A last line without a line break still counts as an answer.
      if (m_pending.empty()) return std::nullopt;
      std::string line;
      line.swap(m_pending);
      return line;
    }
    if (!WaitForInput()) return std::nullopt;
    char buffer[512];
    const ssize_t got = ::read(m_input, buffer, sizeof buffer);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) {
      // A read error other than the two retried above counts as the end of input too. The loop
      // goes round once more to hand out what is still in m_pending.
      m_ended = true;
      continue;
    }
    m_pending.append(buffer, static_cast<std::size_t>(got));
  }
}

bool Terminal::WaitForInput() {
  pollfd watched[2] = {{m_input, POLLIN, 0}, {m_interrupt, POLLIN, 0}};
  const nfds_t count = m_interrupt >= 0 ? 2 : 1;
  while (true) {
    const int ready = ::poll(watched, count, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return true;  // let read() report the failure
    // Checked before the input, so Ctrl-C wins when both are ready. The interrupt descriptor must
    // be non-blocking, or the loop below would hang once the pipe is empty.
    if (count == 2 && (watched[1].revents & POLLIN)) {
      char drained[64];
      while (::read(m_interrupt, drained, sizeof drained) > 0) {
      }
      return false;
    }
    // A hang-up or an error on the input also comes here, and the read that follows reports it.
    return true;
  }
}

}  // namespace ui
