// The headers of the plain archive a decoder reads: one volume, no
// encryption, no service records, each entry under the name "e<index>"
// with its data whole. In the RAR 4 format for unarr, in the RAR 5 format
// for libarchive; the data between the headers are the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "RarSet.h"

namespace rar {

// The signature and the main header.
std::vector<std::uint8_t> PlainArchiveStart(Signature format, bool solid);
// The header of an entry whose data, as they follow it, are `packSize` bytes.
std::vector<std::uint8_t> PlainFileHeader(Signature format, const SetEntry& entry,
                                          std::uint64_t packSize, std::size_t index);
std::vector<std::uint8_t> PlainArchiveEnd(Signature format);

// The dictionary a RAR 5 entry is declared with in the plain archive.
// libarchive reads none over 64 MiB, but a stream never reaches back
// further than what it has unpacked: an entry that starts a stream of its
// own (not solid) and unpacks to no more than that is declared with the
// smallest dictionary that holds it, which decodes it alike.
std::uint64_t PlainDictionarySize(const FileHeader& header);

// The largest dictionary libarchive decodes.
constexpr std::uint64_t kLargestPlainDictionary = 64ull << 20;

}  // namespace rar
