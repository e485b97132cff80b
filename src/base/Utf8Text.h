// Whether bytes are well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF). File names on Linux are bytes and need not be.
#pragma once

#include <string_view>

namespace base {

bool IsValidUtf8(std::string_view text);

}  // namespace base
