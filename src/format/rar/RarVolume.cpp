#include "RarVolume.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "base/ByteOrder.h"
#include "Rar5Volume.h"
#include "RarNames.h"

namespace rar {
namespace {

constexpr std::uint64_t kSfxSearchLimit = 4 * 1024 * 1024;
const std::uint8_t kRar4Marker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
const std::uint8_t kRar5Marker[8] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x01, 0x00};
const std::uint8_t kRar14Marker[4] = {0x52, 0x45, 0x7E, 0x5E};

bool HeaderCrcMatches(const std::uint8_t* header, std::size_t end) {
  const uLong crc = ::crc32(0L, header + 2, static_cast<uInt>(end - 2));
  return (crc & 0xFFFF) == base::LoadLittleEndian16(header);
}

// Extended times: a flag word, then for each of the four times that is
// present a DOS time (all but the modification time) and 0..3 extra bytes.
bool ParseExtTime(const std::uint8_t* header, std::size_t size, std::size_t* pos,
                  FileHeader& file) {
  if (*pos + 2 > size) return false;
  const unsigned flags = base::LoadLittleEndian16(header + *pos);
  *pos += 2;
  for (int i = 0; i < 4; ++i) {
    const unsigned mode = flags >> ((3 - i) * 4);
    if ((mode & 8) == 0) continue;
    if (i != 0) {
      if (*pos + 4 > size) return false;
      *pos += 4;
    }
    const unsigned count = mode & 3;
    if (*pos + count > size) return false;
    std::uint32_t remainder = 0;
    for (unsigned j = 0; j < count; ++j) {
      remainder |= static_cast<std::uint32_t>(header[*pos + j]) << ((j + 3 - count) * 8);
    }
    *pos += count;
    if (i == 0) {
      file.extMtime = true;
      file.mtimeRemainder = remainder;
      file.mtimeAddSecond = (mode & 4) != 0;
    }
  }
  return true;
}

}  // namespace

RarVolume::RarVolume() = default;

RarVolume::~RarVolume() = default;

bool RarVolume::Open(const std::string& path) {
  m_path = path;
  m_fd = base::UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (m_fd.Get() < 0) return false;
  struct stat info {};
  if (::fstat(m_fd.Get(), &info) != 0 || S_ISDIR(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
    m_fd = base::UniqueFd();
    errno = error;
    return false;
  }
  m_size = static_cast<std::uint64_t>(info.st_size);
  return true;
}

bool RarVolume::ReadAt(std::uint64_t offset, void* buffer, std::size_t size) const {
  if (offset > m_size || size > m_size - offset) return false;
  auto* out = static_cast<std::uint8_t*>(buffer);
  while (size > 0) {
    const ssize_t got = ::pread(m_fd.Get(), out, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    out += got;
    offset += static_cast<std::uint64_t>(got);
    size -= static_cast<std::size_t>(got);
  }
  return true;
}

bool RarVolume::ReadMainHeader(std::uint64_t markerOffset, bool strict) {
  const std::uint64_t at = markerOffset + sizeof kRar4Marker;
  std::uint8_t base[7];
  if (!ReadAt(at, base, sizeof base)) return false;
  const std::size_t headSize = base::LoadLittleEndian16(base + 5);
  if (base[2] != 0x73 || headSize < 13) return false;
  std::vector<std::uint8_t> header(headSize);
  if (!ReadAt(at, header.data(), headSize)) return false;
  const std::uint16_t flags = base::LoadLittleEndian16(header.data() + 3);
  // An old-style comment inside the main header is not covered by its CRC.
  const bool crcOk = HeaderCrcMatches(header.data(), (flags & kMainComment) ? 13 : headSize);
  if (strict && !crcOk) return false;
  m_start = markerOffset;
  m_mainFlags = flags;
  m_mainCorrupt = !crcOk;
  m_pos = at + headSize;
  m_done = false;
  return true;
}

std::uint16_t RarVolume::MainFlags() const { return m_rar5 ? m_rar5->MainFlags() : m_mainFlags; }

bool RarVolume::MainHeaderCorrupt() const {
  return m_rar5 ? m_rar5->MainHeaderCorrupt() : m_mainCorrupt;
}

bool RarVolume::StartRar5(std::uint64_t markerOffset, RarKeyring* keys, bool strict) {
  m_rar5 = std::make_unique<Rar5Volume>(*this, markerOffset + sizeof kRar5Marker);
  if (!m_rar5->ReadStart(keys, strict)) {
    m_rar5.reset();
    return false;
  }
  m_start = markerOffset;
  return true;
}

Signature RarVolume::Identify(RarKeyring* keys) {
  if (m_fd.Get() < 0) return Signature::kNone;
  const std::size_t window =
      static_cast<std::size_t>(std::min<std::uint64_t>(m_size, kSfxSearchLimit + 8));
  std::vector<std::uint8_t> head(std::min<std::size_t>(window, 8));
  if (!ReadAt(0, head.data(), head.size())) return Signature::kNone;
  auto starts = [](const std::vector<std::uint8_t>& data, std::size_t at, const std::uint8_t* marker,
                   std::size_t size) {
    return at + size <= data.size() && std::memcmp(data.data() + at, marker, size) == 0;
  };
  if (starts(head, 0, kRar5Marker, sizeof kRar5Marker)) {
    return StartRar5(0, keys, false) ? Signature::kRar5 : Signature::kNone;
  }
  if (starts(head, 0, kRar4Marker, sizeof kRar4Marker)) {
    return ReadMainHeader(0, false) ? Signature::kRar4 : Signature::kNone;
  }
  if (starts(head, 0, kRar14Marker, sizeof kRar14Marker)) return Signature::kRar14;

  // A self-extracting archive: a program stub, then the archive.
  std::vector<std::uint8_t> data(window);
  if (!ReadAt(0, data.data(), data.size())) return Signature::kNone;
  const std::size_t limit = std::min<std::size_t>(data.size(), kSfxSearchLimit);
  for (std::size_t i = 1; i < limit; ++i) {
    const void* hit = std::memchr(data.data() + i, 'R', limit - i);
    if (!hit) break;
    i = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - data.data());
    if (starts(data, i, kRar5Marker, sizeof kRar5Marker) && StartRar5(i, keys, true)) {
      return Signature::kRar5;
    }
    if (starts(data, i, kRar4Marker, sizeof kRar4Marker) && ReadMainHeader(i, true)) {
      return Signature::kRar4;
    }
    if (starts(data, i, kRar14Marker, sizeof kRar14Marker) && data.size() >= 32 &&
        std::memcmp(data.data() + 28, "RSFX", 4) == 0) {
      return Signature::kRar14;
    }
  }
  return Signature::kNone;
}

Block RarVolume::Next(RarKeyring* keyring) {
  if (m_rar5) return m_rar5->Next(keyring);
  Rar3KeyCache* keys = keyring ? &keyring->Rar3() : nullptr;
  Block block;
  if (m_done || m_pos == m_size) {
    m_done = true;
    block.kind = Block::kEndOfFile;
    return block;
  }
  const bool encrypted = (m_mainFlags & kMainEncryptedHeaders) != 0;
  std::vector<std::uint8_t> header;
  std::size_t headSize = 0;
  std::uint64_t afterHeader = 0;
  m_done = true;  // cleared again once the block is known to be followed by more

  if (encrypted) {
    if (!keys) {
      block.kind = Block::kNeedPassword;
      return block;
    }
    Salt salt{};
    std::uint8_t first[16];
    if (!ReadAt(m_pos, salt.data(), salt.size()) || !ReadAt(m_pos + 8, first, sizeof first)) {
      block.kind = Block::kTruncated;
      return block;
    }
    Rar3Decryptor decryptor(keys->Get(salt));
    decryptor.Decrypt(first, sizeof first);
    headSize = base::LoadLittleEndian16(first + 5);
    const std::size_t padded = (headSize + 15) & ~std::size_t{15};
    if (headSize < 7 || padded > m_size - (m_pos + 8)) {
      block.kind = Block::kBadPassword;
      return block;
    }
    header.resize(padded);
    std::memcpy(header.data(), first, sizeof first);
    if (!ReadAt(m_pos + 8 + 16, header.data() + 16, padded - 16)) {
      block.kind = Block::kBadPassword;
      return block;
    }
    decryptor.Decrypt(header.data() + 16, padded - 16);
    afterHeader = m_pos + 8 + padded;
  } else {
    std::uint8_t base[7];
    if (!ReadAt(m_pos, base, sizeof base)) {
      block.kind = Block::kTruncated;
      return block;
    }
    headSize = base::LoadLittleEndian16(base + 5);
    if (headSize < 7) {
      block.kind = Block::kCorrupt;
      return block;
    }
    header.resize(headSize);
    if (!ReadAt(m_pos, header.data(), headSize)) {
      block.kind = Block::kTruncated;
      return block;
    }
    afterHeader = m_pos + headSize;
  }

  block = ParseHeader(header.data(), headSize, m_pos, afterHeader);
  if (encrypted && (block.kind == Block::kCorrupt || block.kind == Block::kFileCorrupt)) {
    block.kind = Block::kBadPassword;
  }
  return block;
}

Block RarVolume::ParseHeader(const std::uint8_t* h, std::size_t size, std::uint64_t headerOffset,
                             std::uint64_t afterHeader) {
  Block block;
  const std::uint8_t type = h[2];
  const std::uint16_t flags = base::LoadLittleEndian16(h + 3);
  const std::uint64_t room = m_size - afterHeader;
  auto moveTo = [&](std::uint64_t dataSize) {
    if (dataSize > room) return false;
    m_pos = afterHeader + dataSize;
    m_done = false;
    return true;
  };

  if (type == 0x74 || type == 0x7A) {
    FileHeader& file = block.file;
    if (size < 32) {
      block.kind = Block::kCorrupt;
      return block;
    }
    file.flags = flags;
    file.packSize = base::LoadLittleEndian(h + 7);
    file.unpSize = base::LoadLittleEndian(h + 11);
    file.hostOs = h[15];
    file.fileCrc = base::LoadLittleEndian(h + 16);
    file.dosTime = base::LoadLittleEndian(h + 20);
    file.unpVer = h[24];
    file.method = h[25];
    const std::size_t nameSize = base::LoadLittleEndian16(h + 26);
    file.attr = base::LoadLittleEndian(h + 28);
    std::size_t pos = 32;
    if (flags & kFileLarge) {
      if (pos + 8 > size) {
        block.kind = Block::kCorrupt;
        return block;
      }
      file.packSize |= static_cast<std::uint64_t>(base::LoadLittleEndian(h + 32)) << 32;
      file.unpSize |= static_cast<std::uint64_t>(base::LoadLittleEndian(h + 36)) << 32;
      pos += 8;
    }
    if (pos + nameSize > size) {
      block.kind = Block::kCorrupt;
      return block;
    }
    file.name = DecodeEntryName(h + pos, nameSize, file.hostOs, (flags & kFileUnicode) != 0);
    // RAR 4 archivers separate folders with "\"; names are shown, as they
    // are used, with "/".
    std::replace(file.name.begin(), file.name.end(), '\\', '/');
    pos += nameSize;
    bool fieldsOk = true;
    if (flags & kFileSalt) {
      if (pos + 8 > size) {
        fieldsOk = false;
      } else {
        std::memcpy(file.salt.data(), h + pos, 8);
        pos += 8;
      }
    }
    // A malformed extended time is left out: the DOS time stands.
    if (fieldsOk && (flags & kFileExtTime) && !ParseExtTime(h, size, &pos, file)) {
      file.extMtime = false;
    }
    const std::size_t crcEnd = (type == 0x74 && (flags & kFileComment)) ? pos : size;
    const bool crcOk = fieldsOk && HeaderCrcMatches(h, crcEnd);
    file.headerOffset = headerOffset;
    file.dataOffset = afterHeader;

    if (type == 0x7A) {
      // A named service block (comment, recovery record ...): passed over.
      if (!crcOk) {
        block.kind = Block::kCorrupt;
        return block;
      }
      block.kind = moveTo(file.packSize) ? Block::kOther : Block::kTruncated;
      return block;
    }
    if (!crcOk) {
      block.kind = Block::kFileCorrupt;
      moveTo(file.packSize);
      return block;
    }
    block.kind = Block::kFile;
    if (!moveTo(file.packSize)) block.dataTruncated = true;
    return block;
  }

  if (type == 0x7B) {
    if (!HeaderCrcMatches(h, size)) {
      block.kind = Block::kCorrupt;
      return block;
    }
    block.kind = Block::kEndOfArchive;
    block.nextVolume = (flags & 0x0001) != 0;
    return block;
  }

  std::uint64_t dataSize = 0;
  if (flags & 0x8000) {
    if (size < 11) {
      block.kind = Block::kCorrupt;
      return block;
    }
    dataSize = base::LoadLittleEndian(h + 7);
  }
  if (!HeaderCrcMatches(h, size)) {
    // Old comment, authenticity, sub-block and recovery blocks carry nothing
    // this program uses; a damaged one is passed over when its size allows.
    if (type < 0x75 || type > 0x79) {
      block.kind = Block::kCorrupt;
      return block;
    }
  }
  block.kind = moveTo(dataSize) ? Block::kOther : Block::kTruncated;
  return block;
}

bool RarVolume::IsFirstVolume(RarKeyring* keys) {
  if (!(MainFlags() & kMainVolume) || (MainFlags() & kMainFirstVolume)) return true;
  // A RAR 5 main header always says it.
  if (m_rar5) return false;
  const std::uint64_t savedPos = m_pos;
  const bool savedDone = m_done;
  bool first = false;
  if (!(m_mainFlags & kMainEncryptedHeaders) || keys) {
    for (int guard = 0; guard < 64; ++guard) {
      const Block block = Next(keys);
      if (block.kind == Block::kFile) {
        // RAR 3.0 and later mark first volumes; older ones only show it by
        // a first entry that does not continue from an earlier volume.
        first = !block.file.SplitBefore() && block.file.unpVer < 29;
        break;
      }
      if (block.kind != Block::kOther) break;
    }
  }
  m_pos = savedPos;
  m_done = savedDone;
  return first;
}

}  // namespace rar
