// The real program started in the background on the terminal front end, in
// a session of its own with no terminal, its settings in a given folder and
// its output thrown away, so that a test can look at it and signal it while
// it runs. Killed on destruction if it still runs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testing_support {

class RunningProgram {
 public:
  // `launcher` comes before the program on its command line (for example
  // setpriv and its options); standard input is a pipe that stays open and
  // empty, so a prompt waits for ever.
  RunningProgram(const std::string& configHome, const std::vector<std::string>& args,
                 const std::vector<std::string>& launcher = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return m_pid > 0; }
  pid_t Pid() const { return m_pid; }

  // True once the program has a file open in `folder` that has no name
  // there (such as an archive it is writing).
  bool WaitForUnnamedFileIn(const std::string& folder, std::chrono::seconds limit) const;

  // Sends the signal and waits, at most 30 s, for the end; the wait status,
  // or -1 when it did not end.
  int Signal(int number);

 private:
  pid_t m_pid = -1;
  int m_input = -1;
  bool m_reaped = false;
};

}  // namespace testing_support
