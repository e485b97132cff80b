// What the output library throws: why an entry could not be written, with
// a text for the user that names the entry or the file.
#pragma once

#include <stdexcept>
#include <string>

namespace output {

class OutputError : public std::runtime_error {
 public:
  enum Kind {
    passedOver,         // the entry is refused for the destination's safety; the text says why
    fileError,          // a system call failed; the text names the file
    targetNotReplaced,  // the earlier item at the target (a folder) cannot be replaced
  };
  OutputError(Kind kind, const std::string& text, int systemError = 0)
      : std::runtime_error(text), kind(kind), systemError(systemError) {}
  Kind kind;
  int systemError;
};

}  // namespace output
