// Plain text rules that look at ASCII alone, so that UTF-8 text passes
// through them unchanged.
#pragma once

#include <string>

namespace base {

// The text without white space at either end.
std::string TrimBlanks(const std::string& text);
// ASCII-only case folding: non-ASCII bytes of UTF-8 text are kept as they are.
std::string ToLowerAscii(std::string text);

}  // namespace base
