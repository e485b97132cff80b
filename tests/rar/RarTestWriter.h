// A small RAR 4 archive writer for tests: stored entries only, with optional
// AES encryption of entry data and of headers, the solid flag, and volume
// sets with new-style numbering. It covers archives that no fixture does
// (long and non-ASCII passwords, encrypted volume sets, encrypted solid
// archives with several entries).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rar_test {

struct RarTestEntry {
  std::string name;  // UTF-8; written as given (the RAR archiver uses '\' between folders)
  std::string data;
  bool encrypted = false;
  // What the file header says of the entry beyond its name and data: the
  // host system, its attributes (a Unix mode for Unix hosts: links have type
  // 0120000 and their target as data) and flags such as 0x00E0 (a folder)
  // or 0x0800 (an earlier version of a file).
  std::uint8_t hostOs = 3;
  std::uint32_t attributes = 0100644;
  std::uint16_t extraFlags = 0;
};

// How an encrypted entry that spans volumes is encrypted.
enum class SplitCbc {
  kFreshPerPart,  // each part on its own from the same key and IV; all but the last part
                  // hold a multiple of 16 bytes
  kOneStream,     // the packed data as one CBC stream, cut anywhere
};

struct RarTestOptions {
  std::string password;  // UTF-8
  bool encryptHeaders = false;
  bool solid = false;
  // 0 writes one file. Otherwise no volume grows past this many bytes, and
  // `firstVolumePath` must end in ".part<digits>.rar".
  std::size_t volumeSize = 0;
  // By default one salt serves the whole archive, as the RAR archiver does;
  // this gives every encrypted header and entry a salt of its own.
  bool distinctSalts = false;
  SplitCbc splitCbc = SplitCbc::kFreshPerPart;
};

// Writes the archive; returns the paths of its volumes in order. Throws
// std::runtime_error when a file cannot be written or `volumeSize` is too
// small for even one header.
//
// Split entries follow the archiver's rules: every part but the last carries
// the CRC of that part's packed (as stored, so encrypted) bytes, the last the
// CRC of the whole file.
std::vector<std::string> WriteRarTestArchive(const std::string& firstVolumePath,
                                             const std::vector<RarTestEntry>& entries,
                                             const RarTestOptions& options);

// The 7-byte signature that starts every RAR 1.5 to 4.x archive.
extern const std::string kRarSignature;

// One block: the 7-byte base header (its CRC computed) followed by `body`.
std::string MakeRarBlock(std::uint8_t type, std::uint16_t flags, const std::string& body);

// The standard CRC-32.
std::uint32_t Crc32(const void* data, std::size_t size);

}  // namespace rar_test
