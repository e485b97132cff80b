// One file of a RAR archive or volume set: the signature (also behind a
// self-extracting stub), the main header and a strict reader of the blocks
// that follow it, for the RAR 1.5 to 4.x format here and the RAR 5.0 format
// in Rar5Volume. Every size is checked against the file, every header CRC is
// checked, and encrypted headers are decrypted.
//
// Headers of both formats are read into the same terms: the flags below are
// those of RAR 4 headers, and RAR 5 headers set the ones that mean the same.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include "Rar5Crypto.h"
#include "RarCrypto.h"
#include "RarKeyring.h"
#include "base/UniqueFd.h"

namespace rar {

enum class Signature { kNone, kRar4, kRar5, kRar14 };

// Main header flags.
enum : std::uint16_t {
  kMainVolume = 0x0001,
  kMainComment = 0x0002,
  kMainSolid = 0x0008,
  kMainNewNumbering = 0x0010,
  kMainEncryptedHeaders = 0x0080,
  kMainFirstVolume = 0x0100,
};

// File header flags.
enum : std::uint16_t {
  kFileSplitBefore = 0x0001,
  kFileSplitAfter = 0x0002,
  kFileEncrypted = 0x0004,
  kFileComment = 0x0008,
  kFileSolid = 0x0010,
  kFileDirectoryMask = 0x00E0,
  kFileLarge = 0x0100,
  kFileUnicode = 0x0200,
  kFileSalt = 0x0400,
  kFileOldVersion = 0x0800,
  kFileExtTime = 0x1000,
};

enum : std::uint8_t { kMethodStored = 0x30 };

// The version of the format a RAR 5 entry gives in place of UNP_VER.
enum : std::uint8_t { kRar5Version = 50 };

// A RAR 5 entry's encryption record: AES-256 with a key from PBKDF2.
struct Rar5Encryption {
  bool supported = false;  // a cipher and an iteration count this layer can use
  std::uint8_t kdfCount = 0;  // the iterations as a power of two
  Rar5Salt salt{};
  Rar5Iv iv{};
  bool hasCheck = false;  // the password check value is there
  Rar5CheckValue check{};
  bool tweakedChecksums = false;  // CRC and hash are keyed with the password
};

// A RAR 5 redirection record: the entry is a link of some kind.
struct Redirection {
  enum Kind : std::uint8_t {
    kNone,
    kUnixSymlink,
    kWindowsSymlink,
    kJunction,
    kHardLink,  // to an entry of the archive, by its name
    kFileCopy,  // of an entry of the archive, by its name
    kUnknown,
  };
  Kind kind = kNone;
  bool targetIsFolder = false;
  std::string target;  // UTF-8, as stored
};

struct FileHeader {
  std::uint16_t flags = 0;
  std::uint64_t packSize = 0;
  std::uint64_t unpSize = 0;
  std::uint8_t hostOs = 0;
  std::uint32_t fileCrc = 0;
  std::uint32_t dosTime = 0;
  std::uint8_t unpVer = 0;
  std::uint8_t method = 0;
  std::uint32_t attr = 0;
  std::string name;  // UTF-8
  Salt salt{};
  // Extended modification time: extra 100 ns units and a carried second.
  bool extMtime = false;
  std::uint32_t mtimeRemainder = 0;
  bool mtimeAddSecond = false;
  std::uint64_t headerOffset = 0;  // where the header starts in the file
  std::uint64_t dataOffset = 0;    // where the packed data starts in the file

  // What RAR 5 headers add. A RAR 4 header always has a CRC and keeps its
  // time in the DOS field above.
  bool rar5 = false;
  bool hasCrc = true;
  bool hasBlake2 = false;
  Blake2Digest blake2{};
  Rar5Encryption rar5Encryption;
  Redirection redirection;
  std::uint64_t rar5Compression = 0;  // the compression field as stored
  std::uint8_t rar5Algorithm = 0;     // the compression algorithm's version
  std::uint64_t dictionarySize = 0;
  bool sizeUnknown = false;         // the unpacked size was not known when written
  bool hasMtime = false;
  timespec mtime{};

  bool IsDirectory() const { return (flags & kFileDirectoryMask) == kFileDirectoryMask; }
  bool SplitBefore() const { return flags & kFileSplitBefore; }
  bool SplitAfter() const { return flags & kFileSplitAfter; }
  bool Encrypted() const { return flags & kFileEncrypted; }
  // An earlier version of a file, kept for the archiver's version switch.
  bool OldVersion() const { return flags & kFileOldVersion; }
};

struct Block {
  enum Kind {
    kFile,           // a file entry (its data may run past the end: `dataTruncated`)
    kEndOfArchive,   // the end block; `nextVolume` tells whether a volume follows
    kOther,          // any other block, passed over
    kEndOfFile,      // the file ends cleanly at a block boundary
    kTruncated,      // a header runs past the end of the file
    kFileCorrupt,    // a file header failed its CRC (name when readable); skipped
    kCorrupt,        // any other header is damaged; nothing after it can be trusted
    kNeedPassword,   // headers are encrypted and there is no password
    kBadPassword,    // an encrypted header failed its check after decryption
  };
  Kind kind = kOther;
  FileHeader file;
  bool dataTruncated = false;
  bool nextVolume = false;
};

class Rar5Volume;

class RarVolume {
 public:
  RarVolume();
  ~RarVolume();
  RarVolume(const RarVolume&) = delete;
  RarVolume& operator=(const RarVolume&) = delete;

  // Opens the file for reading; false (errno set) when it cannot be opened.
  bool Open(const std::string& path);
  // Finds the signature at the start or, for a self-extracting archive,
  // within the first 4 MiB, and reads the main header. `keys` decrypts
  // encrypted headers (null: no password); a RAR 5 archive with encrypted
  // headers hides even its main header without them.
  Signature Identify(RarKeyring* keys = nullptr);
  // Reads the next block.
  Block Next(RarKeyring* keys);

  const std::string& Path() const { return m_path; }
  int Fd() const { return m_fd.Get(); }
  std::uint64_t Size() const { return m_size; }
  std::uint16_t MainFlags() const;
  bool MainHeaderCorrupt() const;
  std::uint64_t ArchiveStart() const { return m_start; }
  // Whether this volume is the first of its set (for volumes only).
  bool IsFirstVolume(RarKeyring* keys);

  // Reads exactly `size` bytes at `offset`; false past the end.
  bool ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const;

 private:
  bool ReadMainHeader(std::uint64_t markerOffset, bool strict);
  bool StartRar5(std::uint64_t markerOffset, RarKeyring* keys, bool strict);
  Block ParseHeader(const std::uint8_t* header, std::size_t size, std::uint64_t headerOffset,
                    std::uint64_t afterHeader);

  std::string m_path;
  base::UniqueFd m_fd;
  std::uint64_t m_size = 0;
  std::uint64_t m_start = 0;
  std::uint16_t m_mainFlags = 0;
  bool m_mainCorrupt = false;
  std::uint64_t m_pos = 0;
  bool m_done = false;
  std::unique_ptr<Rar5Volume> m_rar5;  // the reader of a RAR 5 archive's blocks
};

}  // namespace rar
