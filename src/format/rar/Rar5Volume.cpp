#include "Rar5Volume.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "base/ByteOrder.h"
#include "Rar5Fields.h"
#include "Rar5FileHeader.h"

namespace rar {
namespace {

constexpr std::uint64_t kMaxHeaderSize = 2 * 1024 * 1024;
// The CRC and the longest variable-length integer.
constexpr std::size_t kLongestPrefix = 4 + 10;
constexpr std::size_t kCipherBlock = 16;

// Header types.
enum : std::uint64_t {
  kTypeMain = 1,
  kTypeFile = 2,
  kTypeService = 3,
  kTypeEncryption = 4,
  kTypeEnd = 5,
};

// Main header flags.
enum : std::uint64_t {
  kArchiveVolume = 0x0001,
  kArchiveVolumeNumber = 0x0002,  // absent in the first volume
  kArchiveSolid = 0x0004,
};

constexpr std::uint64_t kEncryptionCheck = 0x0001;
constexpr std::uint64_t kEndNextVolume = 0x0001;

std::uint64_t RoundUpToBlock(std::uint64_t size) {
  return (size + kCipherBlock - 1) / kCipherBlock * kCipherBlock;
}

// The fields every header starts with, and its own fields and extra area.
struct CommonFields {
  std::uint64_t type = 0;
  std::uint64_t flags = 0;
  std::uint64_t dataSize = 0;
  Rar5Fields own{nullptr, 0};
  Rar5Fields extra{nullptr, 0};
};

bool ReadCommonFields(const std::vector<std::uint8_t>& bytes, CommonFields* common) {
  Rar5Fields fields(bytes.data(), bytes.size());
  std::uint64_t extraSize = 0;
  if (!fields.Vint(&common->type) || !fields.Vint(&common->flags)) return false;
  if ((common->flags & kRar5BlockExtra) && !fields.Vint(&extraSize)) return false;
  if ((common->flags & kRar5BlockData) && !fields.Vint(&common->dataSize)) return false;
  if (extraSize > fields.Left()) return false;
  return fields.Take(fields.Left() - extraSize, &common->own) &&
         fields.Take(extraSize, &common->extra);
}

// The CRC, then the header's size as a variable-length integer, starting
// `prefix`; false when the size cannot be read from it.
bool ReadSizeField(const std::uint8_t* prefix, std::size_t available, std::uint64_t* size,
                   std::size_t* fieldsStart) {
  if (available <= 4) return false;
  Rar5Fields fields(prefix + 4, available - 4);
  if (!fields.Vint(size)) return false;
  *fieldsStart = 4 + fields.Position();
  return true;
}

}  // namespace

Rar5Volume::Header Rar5Volume::ReadHeader(std::uint64_t at) const {
  return m_encrypted ? ReadEncryptedHeader(at) : ReadPlainHeader(at);
}

Rar5Volume::Header Rar5Volume::ReadPlainHeader(std::uint64_t at) const {
  Header header;
  const std::uint64_t room = m_file.Size() - at;
  std::uint8_t prefix[kLongestPrefix];
  const std::size_t available = static_cast<std::size_t>(std::min<std::uint64_t>(room, sizeof prefix));
  std::uint64_t size = 0;
  std::size_t fieldsStart = 0;
  if (!m_file.ReadAt(at, prefix, available) ||
      !ReadSizeField(prefix, available, &size, &fieldsStart)) {
    header.status = available < sizeof prefix ? Header::kTruncated : Header::kCorrupt;
    return header;
  }
  if (size == 0 || size > kMaxHeaderSize) return header;
  const std::uint64_t total = fieldsStart + size;
  if (total > room) {
    header.status = Header::kTruncated;
    return header;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(total));
  if (!m_file.ReadAt(at, bytes.data(), bytes.size())) {
    header.status = Header::kTruncated;
    return header;
  }
  const uLong crc = ::crc32(0L, bytes.data() + 4, static_cast<uInt>(bytes.size() - 4));
  header.status = crc == base::LoadLittleEndian(bytes.data()) ? Header::kOk : Header::kCrcFailed;
  header.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(fieldsStart), bytes.end());
  header.end = at + total;
  return header;
}

Rar5Volume::Header Rar5Volume::ReadEncryptedHeader(std::uint64_t at) const {
  Header header;
  const std::uint64_t room = m_file.Size() - at;
  if (room < 2 * kCipherBlock) {
    header.status = Header::kTruncated;
    return header;
  }
  Rar5Iv iv{};
  std::uint8_t first[kCipherBlock];
  if (!m_file.ReadAt(at, iv.data(), iv.size()) || !m_file.ReadAt(at + iv.size(), first, sizeof first)) {
    header.status = Header::kTruncated;
    return header;
  }
  Rar5Decryptor(*m_keys, iv).Decrypt(first, sizeof first);
  std::uint64_t size = 0;
  std::size_t fieldsStart = 0;
  if (!ReadSizeField(first, sizeof first, &size, &fieldsStart) || size == 0 ||
      size > kMaxHeaderSize) {
    return header;
  }
  const std::uint64_t total = fieldsStart + size;
  const std::uint64_t padded = RoundUpToBlock(total);
  if (padded > room - iv.size()) {
    header.status = Header::kTruncated;
    return header;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(padded));
  if (!m_file.ReadAt(at + iv.size(), bytes.data(), bytes.size())) {
    header.status = Header::kTruncated;
    return header;
  }
  Rar5Decryptor(*m_keys, iv).Decrypt(bytes.data(), bytes.size());
  const uLong crc = ::crc32(0L, bytes.data() + 4, static_cast<uInt>(total - 4));
  header.status = crc == base::LoadLittleEndian(bytes.data()) ? Header::kOk : Header::kCrcFailed;
  header.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(fieldsStart),
                      bytes.begin() + static_cast<std::ptrdiff_t>(total));
  header.end = at + iv.size() + padded;
  return header;
}

bool Rar5Volume::ReadEncryptionHeader(const Header& header) {
  CommonFields common;
  if (!ReadCommonFields(header.bytes, &common)) return false;
  std::uint64_t version = 0;
  std::uint64_t flags = 0;
  const std::uint8_t* salt = nullptr;
  Rar5Fields& fields = common.own;
  if (!fields.Vint(&version) || !fields.Vint(&flags) || !fields.Byte(&m_encryption.kdfCount) ||
      !fields.Bytes(m_encryption.salt.size(), &salt)) {
    return false;
  }
  std::memcpy(m_encryption.salt.data(), salt, m_encryption.salt.size());
  m_encryption.hasCheck = (flags & kEncryptionCheck) != 0;
  if (m_encryption.hasCheck) {
    const std::uint8_t* check = nullptr;
    if (!fields.Bytes(m_encryption.check.size(), &check)) return false;
    std::memcpy(m_encryption.check.data(), check, m_encryption.check.size());
  }
  m_encryption.supported = version == 0 && m_encryption.kdfCount <= kRar5MaxKdfCount;
  return true;
}

bool Rar5Volume::ReadMainHeader(bool strict) {
  const Header header = ReadHeader(m_pos);
  const bool crcFailed = header.status == Header::kCrcFailed;
  CommonFields common;
  std::uint64_t flags = 0;
  const bool readable = (header.status == Header::kOk || (crcFailed && !strict)) &&
                        ReadCommonFields(header.bytes, &common) && common.type == kTypeMain &&
                        common.own.Vint(&flags);
  if (!readable || (crcFailed && m_encrypted && !m_passwordVerified)) {
    if (!m_encrypted) return false;
    m_start = m_passwordVerified ? Start::kCorrupt : Start::kBadPassword;
    return true;
  }
  m_mainCorrupt = crcFailed;
  if (flags & kArchiveVolume) {
    m_mainFlags |= kMainVolume | kMainNewNumbering;
    if (!(flags & kArchiveVolumeNumber)) m_mainFlags |= kMainFirstVolume;
  }
  if (flags & kArchiveSolid) m_mainFlags |= kMainSolid;
  m_pos = header.end;
  m_start = Start::kRead;
  return true;
}

bool Rar5Volume::ReadStart(RarKeyring* keys, bool strict) {
  const Header first = ReadPlainHeader(m_pos);
  CommonFields common;
  if (first.status != Header::kOk || !ReadCommonFields(first.bytes, &common)) {
    return !strict && first.status == Header::kCrcFailed && ReadMainHeader(false);
  }
  if (common.type != kTypeEncryption) return ReadMainHeader(strict);

  if (!ReadEncryptionHeader(first) || !m_encryption.supported) return false;
  m_encrypted = true;
  m_mainFlags = kMainEncryptedHeaders;
  m_pos = first.end;
  if (!keys) {
    m_start = Start::kNeedPassword;
    return true;
  }
  m_keys = &keys->Rar5().Get(m_encryption.salt, m_encryption.kdfCount);
  if (m_encryption.hasCheck) {
    const PasswordVerdict verdict = CheckRar5Password(*m_keys, m_encryption.check);
    if (verdict == PasswordVerdict::kWrong) {
      m_start = Start::kBadPassword;
      return true;
    }
    m_passwordVerified = verdict == PasswordVerdict::kRight;
  }
  return ReadMainHeader(false);
}

Block::Kind Rar5Volume::Unreadable() const {
  return m_encrypted && !m_passwordVerified ? Block::kBadPassword : Block::kCorrupt;
}

Block Rar5Volume::Next(RarKeyring* keys) {
  Block block;
  if (m_start == Start::kNeedPassword && keys) {
    // Identified without the password: read the start again with it.
    m_encrypted = false;
    m_mainFlags = 0;
    m_pos = m_startPos;
    if (!ReadStart(keys, false)) m_start = Start::kCorrupt;
  }
  switch (m_start) {
    case Start::kNeedPassword:
      block.kind = Block::kNeedPassword;
      return block;
    case Start::kBadPassword:
      block.kind = Block::kBadPassword;
      return block;
    case Start::kCorrupt:
      block.kind = Block::kCorrupt;
      return block;
    case Start::kRead:
      break;
  }
  if (m_done || m_pos == m_file.Size()) {
    m_done = true;
    block.kind = Block::kEndOfFile;
    return block;
  }
  m_done = true;  // cleared again once the block is known to be followed by more
  const std::uint64_t at = m_pos;
  const Header header = ReadHeader(at);
  switch (header.status) {
    case Header::kOk:
      return ParseBlock(header, at);
    case Header::kCrcFailed:
      if (m_encrypted && !m_passwordVerified) break;
      return ParseBlock(header, at);
    case Header::kTruncated:
      block.kind = m_encrypted && !m_passwordVerified ? Block::kBadPassword : Block::kTruncated;
      return block;
    case Header::kCorrupt:
      break;
  }
  block.kind = Unreadable();
  return block;
}

Block Rar5Volume::ParseBlock(const Header& header, std::uint64_t headerOffset) {
  Block block;
  const bool crcOk = header.status == Header::kOk;
  CommonFields common;
  if (!ReadCommonFields(header.bytes, &common)) {
    block.kind = Unreadable();
    return block;
  }
  const std::uint64_t room = m_file.Size() - header.end;
  auto moveTo = [&](std::uint64_t dataSize) {
    if (dataSize > room) return false;
    m_pos = header.end + dataSize;
    m_done = false;
    return true;
  };

  switch (common.type) {
    case kTypeFile: {
      FileHeader& file = block.file;
      if (!ParseRar5FileHeader(common.own, common.extra, common.flags, file)) {
        block.kind = Unreadable();
        return block;
      }
      file.packSize = common.dataSize;
      file.headerOffset = headerOffset;
      file.dataOffset = header.end;
      if (!crcOk) {
        block.kind = Block::kFileCorrupt;
        moveTo(common.dataSize);
        return block;
      }
      block.kind = Block::kFile;
      if (!moveTo(common.dataSize)) block.dataTruncated = true;
      return block;
    }
    case kTypeEnd: {
      std::uint64_t flags = 0;
      if (!crcOk || !common.own.Vint(&flags)) {
        block.kind = Block::kCorrupt;
        return block;
      }
      block.kind = Block::kEndOfArchive;
      block.nextVolume = (flags & kEndNextVolume) != 0;
      return block;
    }
    case kTypeEncryption:
      block.kind = Block::kCorrupt;
      return block;
    default:
      // Service headers (comments, quick-open data, recovery records, ACLs,
      // streams), a repeated main header and types to come: passed over.
      if (!crcOk) {
        block.kind = Block::kCorrupt;
        return block;
      }
      block.kind = moveTo(common.dataSize) ? Block::kOther : Block::kTruncated;
      return block;
  }
}

}  // namespace rar
