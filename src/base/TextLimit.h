// Bounding the length of a text that is shown or stored with a size limit.
#pragma once

#include <cstddef>
#include <string>

namespace base {

// The text cut to at most `maxBytes` bytes, never inside a UTF-8 sequence.
std::string LimitUtf8(std::string text, std::size_t maxBytes);

}  // namespace base
