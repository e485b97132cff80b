// Turns Ctrl-C (SIGINT) into a readable byte on a pipe, so that the event
// loop, or a prompt that waits for input, can treat it as a cancel request.
#pragma once

#include <csignal>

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
  struct sigaction m_previous {};
  bool m_installed = false;
};
