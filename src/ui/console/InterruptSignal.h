// Turns Ctrl-C (SIGINT), and SIGTERM and SIGHUP alike, into a readable byte
// on a pipe, so that the event loop, or a prompt that waits for input, can
// treat it as a cancel request: a job stopped by any of them cleans up as
// after Escape.
#pragma once

#include <csignal>
#include <iterator>

class InterruptSignal {
 public:
  InterruptSignal();
  ~InterruptSignal();
  InterruptSignal(const InterruptSignal&) = delete;
  InterruptSignal& operator=(const InterruptSignal&) = delete;

  // Readable after Ctrl-C; -1 when the pipe could not be made.
  int ReadFd() const { return m_read; }
  // Empties the pipe after a cancel request was taken.
  void Drain();

 private:
  int m_read = -1;
  int m_write = -1;
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction m_previous[std::size(kSignals)] {};
  bool m_installed[std::size(kSignals)] {};
};
