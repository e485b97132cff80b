// Text in and out for the terminal front end: writes go to a duplicate of
// stderr made at start-up (the RAR layer silences fd 2 for a while around its
// library calls), prompts read the controlling terminal or standard input.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/UniqueFd.h"

namespace ui {

class Terminal {
 public:
  // Closes the output and input descriptors at the end when
  // `ownsDescriptors` is set. `interruptFd` (not owned; may be -1) becomes
  // readable when the user presses Ctrl-C; a waiting prompt then gives up.
  Terminal(int outputFd, int inputFd, int interruptFd, bool ownsDescriptors);
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // The usual set-up: a private duplicate of stderr, and /dev/tty for input
  // when the process has a controlling terminal, standard input otherwise.
  static std::unique_ptr<Terminal> ForThisProcess(int interruptFd);

  void Write(const std::string& text);
  bool OutputIsTerminal() const;

  // Writes the prompt and reads one line without its line break; `echo` false
  // hides what is typed on a terminal. Nothing at the end of input or after
  // Ctrl-C; the end of input stays for every later read.
  std::optional<std::string> Ask(const std::string& prompt, bool echo = true);
  // False when the last Ask() got no answer (end of input or Ctrl-C).
  bool LastAskAnswered() const { return m_lastAnswered; }

 private:
  std::optional<std::string> ReadLine();
  // Waits for input; false when Ctrl-C came first.
  bool WaitForInput();

  int m_output;
  int m_input;
  int m_interrupt;
  base::UniqueFd m_ownedOutput;  // set when the descriptors are owned
  base::UniqueFd m_ownedInput;   // ... and the input is not standard input
  bool m_ended = false;
  bool m_lastAnswered = true;
  std::string m_pending;  // bytes read past the last line
};

}  // namespace ui
