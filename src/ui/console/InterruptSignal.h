// Turns Ctrl-C (SIGINT), and SIGTERM and SIGHUP alike, into a readable byte
// on a pipe, so that the event loop, or a prompt that waits for input, can
// treat it as a cancel request: a job stopped by any of them cleans up as
// after Escape.
#pragma once

#include <csignal>
#include <iterator>

#include "base/UniqueFd.h"

namespace ui {

class InterruptSignal {
 public:
  InterruptSignal();
  ~InterruptSignal();
  InterruptSignal(const InterruptSignal&) = delete;
  InterruptSignal& operator=(const InterruptSignal&) = delete;

  // Readable after Ctrl-C; -1 when the pipe could not be made.
  int ReadFd() const { return m_read.Get(); }
  // Empties the pipe after a cancel request was taken.
  void Drain();

 private:
  base::UniqueFd m_read;
  base::UniqueFd m_write;
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction m_previous[std::size(kSignals)] {};
  bool m_installed[std::size(kSignals)] {};
};

}  // namespace ui
