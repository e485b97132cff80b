// Entry names of archives as UTF-8. Archivers on MS-DOS and Windows store
// names without a Unicode marker in the OEM code page of the system that
// made the archive; the code page of the user's locale is the best guess of
// it (Russian archives are read by Russian users). Names that are valid
// UTF-8 (as Unix tools write them) stay as they are.
#pragma once

#include <string>
#include <string_view>

namespace base {

bool IsValidUtf8(std::string_view text);

// The OEM code page that goes with a locale name such as "ru_RU.UTF-8",
// "zh_TW" or "C": 437 unless the language (and territory) call for another.
int OemCodePageForLocale(std::string_view localeName);

// The OEM code page of the user's locale, by the first of LC_ALL, LC_CTYPE
// and LANG that is set. Only the names are read, so the locale need not be
// installed on this system.
int OemCodePageOfUser();

// Text in a code page converted to UTF-8; bytes that it does not map (or a
// code page that the system cannot convert) become U+FFFD.
std::string DecodeCodePage(std::string_view text, int codePage);

// A stored name as UTF-8: unchanged when it is valid UTF-8, otherwise decoded
// with `codePage`, or with the user's OEM code page when that is 0.
std::string EntryNameAsUtf8(std::string_view stored, int codePage);

}  // namespace base
