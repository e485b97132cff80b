/*
 * Passes signals to the event loop through a pipe: the handler only writes a byte, and whoever
 * watches the read end acts on it and drains it. The handler finds the pipe through one global
 * descriptor, so one object at a time can be in use.
 */
#include "InterruptSignal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace ui {

namespace {

std::atomic<int> g_writeFd{-1};

extern "C" void OnInterrupt(int) {
  const int savedErrno = errno;
  const int fd = g_writeFd.load();
  if (fd >= 0) {
    const char mark = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &mark, 1);
  }
  errno = savedErrno;
}

}  // namespace

InterruptSignal::InterruptSignal() {
  int ends[2];
  // Non-blocking ends matter twice: a full pipe cannot stall the handler, and Drain stops once the
  // pipe is empty.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  m_read = base::UniqueFd(ends[0]);
  m_write = base::UniqueFd(ends[1]);
  // Set before the handlers are installed, so that no early signal is lost.
  g_writeFd = m_write.Get();
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    m_installed[i] = ::sigaction(kSignals[i], &action, &m_previous[i]) == 0;
  }
}

InterruptSignal::~InterruptSignal() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (m_installed[i]) ::sigaction(kSignals[i], &m_previous[i], nullptr);
  }
  g_writeFd = -1;  // before the pipe closes with its members
}

void InterruptSignal::Drain() {
  char drained[64];
  while (m_read.Get() >= 0 && ::read(m_read.Get(), drained, sizeof drained) > 0) {
  }
}

}  // namespace ui
