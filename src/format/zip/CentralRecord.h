// One central directory record read into a ZipEntry: its fixed fields, its
// name as UTF-8, and the extra fields that matter for extraction (ZIP64
// sizes and offset, the exact modification time, WinZip AES, the Unicode
// path). Extra fields that are broken (a length running past the record)
// are ignored from there on, as other extractors do.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZipEntry.h"

namespace zipformat {

// `record` points to a whole record (header, name, extra fields and
// comment). `nameCodePage` is the code page of names that are not UTF-8
// (0: the user's OEM code page).
ZipEntry ParseCentralRecord(const std::uint8_t* record, std::uint64_t index, int nameCodePage);

// The local time a DOS date and time stand for, in seconds since the epoch.
std::int64_t DosTimeToEpoch(std::uint16_t dosDate, std::uint16_t dosTime);

}  // namespace zipformat
