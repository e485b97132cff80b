#include "ZipWriter.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "ArchiveOutputFile.h"
#include "BufferedArchiveOutput.h"
#include "CentralDirectory.h"
#include "CentralDirectorySpool.h"
#include "RandomBytes.h"
#include "TraditionalZipEncryptor.h"
#include "WinZipAesEncryptor.h"
#include "ZipRecords.h"
#include "base/ByteOrder.h"
#include "base/JobError.h"
#include "base/SecretMemory.h"
#include "base/Translation.h"
#include "base/Utf8Text.h"

namespace zipformat {

namespace {

using Encryption = ZipEntryHeader::Encryption;

constexpr std::uint64_t kLargest32 = 0xFFFFFFFFu;
// Above this planned size a deflated entry gets a ZIP64 local header from
// the start, as libzip gives it: the most deflate can grow data to still
// fits in 32 bits at this size.
constexpr std::uint64_t kDeflateZip64Above = 4293656963u;
constexpr std::uint16_t kMadeByUnix63 = 0x033F;
constexpr std::uint16_t kMethodAes = 99;
constexpr std::uint16_t kFlagEncrypted = 0x0001;
constexpr std::uint16_t kFlagLevelBits = 0x0006;
constexpr std::uint16_t kFlagDataDescriptor = 0x0008;
constexpr std::uint16_t kFlagUtf8 = 0x0800;
constexpr std::uint16_t kExtraZip64 = 0x0001;
constexpr std::uint16_t kExtraWinZipAes = 0x9901;
constexpr std::uint16_t kExtraTimestamp = 0x5455;
constexpr std::uint8_t kAes256Strength = 3;
constexpr std::uint16_t kAesVendorVersion = 2;  // AE-2: no CRC for data under 20 bytes
constexpr std::uint64_t kAesCrcFrom = 20;
constexpr std::size_t kAesExtraLength = 4 + 7;
constexpr std::size_t kTimestampExtraLength = 4 + 5;
constexpr std::size_t kLongestExtras = kAesExtraLength + 4 + 24 + kTimestampExtraLength;
constexpr std::size_t kFixedLocalFields = 26;  // from the version needed to the extra length

std::uint32_t Clamp32(std::uint64_t value) { return static_cast<std::uint32_t>(std::min(value, kLargest32)); }

// DOS date and time of the local time, as libzip makes them: a year of the
// 1970s becomes 1980 (month, day and time kept), one after 2107 the last
// moment of 2107. A time before 1970 is the first DOS moment, 1980-01-01
// 00:00, not a day at the end of 1980.
void DosDateTime(time_t time, std::uint16_t& dosTime, std::uint16_t& dosDate) {
  std::tm local {};
  if (time < 0 || !::localtime_r(&time, &local)) {
    dosDate = (1 << 5) + 1;
    dosTime = 0;
    return;
  }
  if (local.tm_year < 80) local.tm_year = 80;
  if (local.tm_year > 2107 - 1900) {
    local.tm_year = 2107 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 31;
    local.tm_hour = 23;
    local.tm_min = 59;
    local.tm_sec = 58;
  }
  dosDate = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) + ((local.tm_mon + 1) << 5) + local.tm_mday);
  dosTime = static_cast<std::uint16_t>((local.tm_hour << 11) + (local.tm_min << 5) + (local.tm_sec >> 1));
}

// The UTF-8 mark goes only on names that need it and are well-formed.
bool NeedsUtf8Mark(const std::string& name) {
  const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return !ascii && base::IsValidUtf8(name);
}

}  // namespace

class ZipWriter::Impl {
 public:
  Impl(ArchiveOutputFile& file, const std::string& password)
      : m_output(file), m_spool(m_output, ScratchFolder(file.Target())), m_ciphers(std::make_unique<Ciphers>()) {
    base::ReserveSecretText(m_password, password.size());
    m_password.assign(password);
    base::KeepOutOfCoreDumps(m_ciphers.get(), sizeof(Ciphers));
  }

  ~Impl() {
    base::WipeText(m_password);
    m_ciphers->traditional.Wipe();
    m_ciphers->aes.Wipe();
  }

  void BeginEntry(const ZipEntryHeader& header, const std::optional<Known>& known);
  void WriteData(const char* data, std::size_t size);
  void EndEntry(std::uint32_t crc, std::uint64_t size);
  void Finish();
  std::uint64_t EntryCount() const { return m_entryCount; }

 private:
  struct Ciphers {
    TraditionalZipEncryptor traditional;
    WinZipAesEncryptor aes;
    WinZipAesKeySupply::Key aesKey;
  };

  // What the entry being written needs until its central record is made.
  struct Entry {
    bool open = false;
    std::string name;
    std::string sourcePath;
    std::uint16_t method = 0;
    std::uint16_t flags = 0;
    std::uint16_t dosTime = 0;
    std::uint16_t dosDate = 0;
    bool hasTimestamp = false;
    std::uint32_t timestamp = 0;
    std::uint32_t externalAttributes = 0;
    Encryption encryption = Encryption::none;
    bool zip64FromStart = false;  // the local header has ZIP64 sizes whatever they turn out to be
    std::uint64_t headerOffset = 0;
    std::uint64_t dataOffset = 0;
    std::size_t zip64ExtraAt = 0;  // where the local ZIP64 sizes are, from the header's start
    std::uint8_t fixedFields[kFixedLocalFields] = {};
    std::uint8_t zip64Sizes[16] = {};
  };

  static std::string ScratchFolder(const std::string& target) {
    const std::size_t slash = target.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
  }

  std::uint16_t VersionNeeded(std::uint64_t compressedSize, std::uint64_t size) const {
    const Entry& e = m_entry;
    if (e.encryption == Encryption::aes256) return 51;
    if (e.zip64FromStart || size >= kLargest32 || compressedSize >= kLargest32) return 45;
    if (e.method == 8 || e.encryption == Encryption::traditional) return 20;
    if (!e.name.empty() && e.name.back() == '/') return 20;
    return 10;
  }

  std::uint16_t StoredMethod() const { return m_entry.encryption == Encryption::aes256 ? kMethodAes : m_entry.method; }

  std::uint32_t StoredCrc(std::uint32_t crc, std::uint64_t size) const {
    return m_entry.encryption == Encryption::aes256 && size < kAesCrcFrom ? 0 : crc;
  }

  std::uint16_t ExtraLength(bool zip64, std::size_t zip64Fields) const {
    std::size_t length = 0;
    if (m_entry.encryption == Encryption::aes256) length += kAesExtraLength;
    if (zip64) length += 4 + 8 * zip64Fields;
    if (m_entry.hasTimestamp) length += kTimestampExtraLength;
    return static_cast<std::uint16_t>(length);
  }

  // The local header's fields from the version needed to the extra length.
  void FixedLocalFields(std::uint8_t* p, std::uint32_t crc, std::uint64_t compressedSize, std::uint64_t size) const {
    const Entry& e = m_entry;
    p = base::Put16(p, VersionNeeded(compressedSize, size));
    p = base::Put16(p, e.flags);
    p = base::Put16(p, StoredMethod());
    p = base::Put16(p, e.dosTime);
    p = base::Put16(p, e.dosDate);
    p = base::Put32(p, StoredCrc(crc, size));
    const bool large = compressedSize >= kLargest32 || size >= kLargest32;
    p = base::Put32(
        p, large ? static_cast<std::uint32_t>(kLargest32) : static_cast<std::uint32_t>(compressedSize));
    p = base::Put32(p, large ? static_cast<std::uint32_t>(kLargest32) : static_cast<std::uint32_t>(size));
    p = base::Put16(p, static_cast<std::uint16_t>(e.name.size()));
    base::Put16(p, ExtraLength(e.zip64FromStart, 2));
  }

  // The extra fields in the order libzip writes them: WinZip AES, ZIP64,
  // then the extended timestamp.
  std::uint8_t* PutExtras(std::uint8_t* p, const std::uint64_t* zip64Fields, std::size_t zip64Count) const {
    const Entry& e = m_entry;
    if (e.encryption == Encryption::aes256) {
      p = base::Put16(p, kExtraWinZipAes);
      p = base::Put16(p, 7);
      p = base::Put16(p, kAesVendorVersion);
      *p++ = 'A';
      *p++ = 'E';
      *p++ = kAes256Strength;
      p = base::Put16(p, e.method);
    }
    if (zip64Fields) {
      p = base::Put16(p, kExtraZip64);
      p = base::Put16(p, static_cast<std::uint16_t>(8 * zip64Count));
      for (std::size_t i = 0; i < zip64Count; ++i) p = base::Put64(p, zip64Fields[i]);
    }
    if (e.hasTimestamp) {
      p = base::Put16(p, kExtraTimestamp);
      p = base::Put16(p, 5);
      *p++ = 1;  // the modification time only
      p = base::Put32(p, e.timestamp);
    }
    return p;
  }

  void WriteEncrypted(const std::uint8_t* data, std::size_t size);
  void WriteCentralRecord(std::uint32_t crc, std::uint64_t compressedSize, std::uint64_t size);
  void WriteEnd(std::uint64_t directoryOffset, std::uint64_t directorySize);

  BufferedArchiveOutput m_output;
  CentralDirectorySpool m_spool;
  std::string m_password;
  std::unique_ptr<WinZipAesKeySupply> m_aesKeys;  // from the first AES entry on
  std::unique_ptr<Ciphers> m_ciphers;
  Entry m_entry;
  std::uint64_t m_entryCount = 0;
  bool m_anyZip64Record = false;
  bool m_finished = false;
};

void ZipWriter::Impl::BeginEntry(const ZipEntryHeader& header, const std::optional<Known>& known) {
  if (m_entry.open || m_finished) throw JobError(JobError::Code::kFailed, "The archive cannot take another entry now.");
  if (header.name.size() > 0xFFFF) throw JobError(JobError::Code::kFailed, "The name is too long: " + header.name);
  if (header.encryption != Encryption::none && m_password.empty()) {
    throw JobError(JobError::Code::kFailed, "No password to encrypt " + header.name);
  }

  Entry& e = m_entry;
  e.name.assign(header.name);
  e.sourcePath.assign(header.sourcePath);
  e.method = header.method;
  e.encryption = header.encryption;
  e.flags = 0;
  if (e.method == 8) e.flags |= header.levelBits & kFlagLevelBits;
  if (NeedsUtf8Mark(e.name)) e.flags |= kFlagUtf8;
  if (e.encryption != Encryption::none) e.flags |= kFlagEncrypted;
  if (e.encryption == Encryption::traditional) e.flags |= kFlagDataDescriptor;
  DosDateTime(header.mtime, e.dosTime, e.dosDate);
  e.hasTimestamp = header.mtime >= 0 && header.mtime <= INT32_MAX;
  e.timestamp = static_cast<std::uint32_t>(header.mtime);
  e.externalAttributes = header.externalAttributes;
  // The cipher's header (AES: salt, check and code) is stored with the data.
  const std::uint64_t cipherBytes = e.encryption == Encryption::traditional ? TraditionalZipEncryptor::kHeaderLength
                                    : e.encryption == Encryption::aes256    ? WinZipAesEncryptor::kOverhead
                                                                            : 0;
  const std::uint64_t planned = header.plannedSize + cipherBytes;
  e.zip64FromStart = planned >= kLargest32 || (e.method == 8 && planned > kDeflateZip64Above) ||
                     (known && known->size + cipherBytes >= kLargest32);

  // What is known now; the header is patched at the end where it differs.
  const std::uint32_t crc = known ? known->crc : 0;
  const std::uint64_t size = known ? known->size : 0;
  std::uint64_t compressedSize = 0;
  if (known && e.method == 0) {
    compressedSize = size;
    if (e.encryption == Encryption::traditional) compressedSize += TraditionalZipEncryptor::kHeaderLength;
    if (e.encryption == Encryption::aes256) compressedSize += WinZipAesEncryptor::kOverhead;
  }

  e.headerOffset = m_output.Position();
  const std::size_t headerLength = zip_records::kLocalHeaderSize + e.name.size() + ExtraLength(e.zip64FromStart, 2);
  std::uint8_t* const start = m_output.Reserve(headerLength);
  std::uint8_t* p = base::Put32(start, zip_records::kLocalHeader);
  FixedLocalFields(p, crc, compressedSize, size);
  std::memcpy(e.fixedFields, p, kFixedLocalFields);
  p += kFixedLocalFields;
  std::memcpy(p, e.name.data(), e.name.size());
  p += e.name.size();
  const std::uint64_t zip64Sizes[2] = {size, compressedSize};
  e.zip64ExtraAt = static_cast<std::size_t>(p - start) + (e.encryption == Encryption::aes256 ? kAesExtraLength : 0) + 4;
  p = PutExtras(p, e.zip64FromStart ? zip64Sizes : nullptr, 2);
  if (e.zip64FromStart) std::memcpy(e.zip64Sizes, start + e.zip64ExtraAt, sizeof e.zip64Sizes);
  m_output.Advance(static_cast<std::size_t>(p - start));
  e.dataOffset = m_output.Position();
  e.open = true;

  if (e.encryption == Encryption::traditional) {
    std::uint8_t* cipherHeader = m_output.Reserve(TraditionalZipEncryptor::kHeaderLength);
    FillRandom(cipherHeader, TraditionalZipEncryptor::kHeaderLength - 1);
    // With a data descriptor the check byte is the high byte of the time.
    cipherHeader[TraditionalZipEncryptor::kHeaderLength - 1] = static_cast<std::uint8_t>(e.dosTime >> 8);
    m_ciphers->traditional.Start(m_password, cipherHeader);
    m_output.Advance(TraditionalZipEncryptor::kHeaderLength);
  } else if (e.encryption == Encryption::aes256) {
    std::uint8_t* prefix = m_output.Reserve(WinZipAesEncryptor::kPrefixLength);
    if (!m_aesKeys) m_aesKeys = std::make_unique<WinZipAesKeySupply>(m_password);
    m_aesKeys->Take(m_ciphers->aesKey);
    m_ciphers->aes.Start(m_ciphers->aesKey, prefix);
    base::SecureWipe(&m_ciphers->aesKey, sizeof m_ciphers->aesKey);
    m_output.Advance(WinZipAesEncryptor::kPrefixLength);
  }
}

void ZipWriter::Impl::WriteData(const char* data, std::size_t size) {
  if (!m_entry.open) throw JobError(JobError::Code::kFailed, "No entry is being written.");
  if (m_entry.encryption == Encryption::none) {
    m_output.Append(data, size);
  } else {
    WriteEncrypted(reinterpret_cast<const std::uint8_t*>(data), size);
  }
}

void ZipWriter::Impl::WriteEncrypted(const std::uint8_t* data, std::size_t size) {
  // Encrypted in the output buffer itself, block by block.
  while (size > 0) {
    const std::size_t count = std::min(size, m_output.Room());
    std::uint8_t* target = m_output.Reserve(count);
    std::memcpy(target, data, count);
    if (m_entry.encryption == Encryption::traditional) {
      m_ciphers->traditional.Encrypt(target, count);
    } else {
      m_ciphers->aes.Encrypt(target, count);
    }
    m_output.Advance(count);
    data += count;
    size -= count;
  }
}

void ZipWriter::Impl::EndEntry(std::uint32_t crc, std::uint64_t size) {
  if (!m_entry.open) throw JobError(JobError::Code::kFailed, "No entry is being written.");
  Entry& e = m_entry;
  if (e.encryption == Encryption::aes256) {
    m_ciphers->aes.Finish(m_output.Reserve(WinZipAesEncryptor::kCodeLength));
    m_output.Advance(WinZipAesEncryptor::kCodeLength);
    m_ciphers->aes.Wipe();
  } else if (e.encryption == Encryption::traditional) {
    m_ciphers->traditional.Wipe();
  }
  const std::uint64_t compressedSize = m_output.Position() - e.dataOffset;
  if (!e.zip64FromStart && (size >= kLargest32 || compressedSize >= kLargest32)) {
    throw JobError(JobError::Code::kFileError,
                   base::FormatText(base::Tr("ZipWriter", "Cannot read %1: it grew past 4 GiB while it was read"),
                                    {e.sourcePath}));
  }

  std::uint8_t fields[kFixedLocalFields];
  FixedLocalFields(fields, crc, compressedSize, size);
  if (std::memcmp(fields, e.fixedFields, sizeof fields) != 0) m_output.Patch(e.headerOffset + 4, fields, sizeof fields);
  if (e.zip64FromStart) {
    std::uint8_t sizes[16];
    base::Put64(base::Put64(sizes, size), compressedSize);
    if (std::memcmp(sizes, e.zip64Sizes, sizeof sizes) != 0) m_output.Patch(e.headerOffset + e.zip64ExtraAt, sizes, sizeof sizes);
  }

  if (e.encryption == Encryption::traditional) {
    const std::size_t length = e.zip64FromStart ? 24 : 16;
    std::uint8_t* p = base::Put32(m_output.Reserve(length), zip_records::kDataDescriptor);
    p = base::Put32(p, crc);
    if (e.zip64FromStart) {
      base::Put64(base::Put64(p, compressedSize), size);
    } else {
      base::Put32(base::Put32(p, static_cast<std::uint32_t>(compressedSize)),
                  static_cast<std::uint32_t>(size));
    }
    m_output.Advance(length);
  }

  WriteCentralRecord(crc, compressedSize, size);
  e.open = false;
  ++m_entryCount;
}

void ZipWriter::Impl::WriteCentralRecord(std::uint32_t crc, std::uint64_t compressedSize, std::uint64_t size) {
  const Entry& e = m_entry;
  std::uint64_t zip64Fields[3];
  std::size_t zip64Count = 0;
  if (size >= kLargest32) zip64Fields[zip64Count++] = size;
  if (compressedSize >= kLargest32) zip64Fields[zip64Count++] = compressedSize;
  if (e.headerOffset >= kLargest32) zip64Fields[zip64Count++] = e.headerOffset;
  const bool zip64 = zip64Count > 0;
  m_anyZip64Record |= zip64;

  std::uint8_t* const start = m_spool.Reserve(zip_records::kCentralHeaderSize + e.name.size() + kLongestExtras);
  std::uint8_t* p = base::Put32(start, zip_records::kCentralHeader);
  p = base::Put16(p, kMadeByUnix63);
  p = base::Put16(p, std::max<std::uint16_t>(VersionNeeded(compressedSize, size), zip64 ? 45 : 0));
  p = base::Put16(p, e.flags);
  p = base::Put16(p, StoredMethod());
  p = base::Put16(p, e.dosTime);
  p = base::Put16(p, e.dosDate);
  p = base::Put32(p, StoredCrc(crc, size));
  p = base::Put32(p, Clamp32(compressedSize));
  p = base::Put32(p, Clamp32(size));
  p = base::Put16(p, static_cast<std::uint16_t>(e.name.size()));
  p = base::Put16(p, ExtraLength(zip64, zip64Count));
  p = base::Put16(p, 0);  // comment length
  p = base::Put16(p, 0);  // disk number
  p = base::Put16(p, 0);  // internal attributes
  p = base::Put32(p, e.externalAttributes);
  p = base::Put32(p, Clamp32(e.headerOffset));
  std::memcpy(p, e.name.data(), e.name.size());
  p += e.name.size();
  p = PutExtras(p, zip64 ? zip64Fields : nullptr, zip64Count);
  m_spool.Advance(static_cast<std::size_t>(p - start));
}

void ZipWriter::Impl::Finish() {
  if (m_entry.open || m_finished) throw JobError(JobError::Code::kFailed, "The archive cannot be finished now.");
  const std::uint64_t directoryOffset = m_output.Position();
  m_spool.CopyTo(m_output);
  WriteEnd(directoryOffset, m_output.Position() - directoryOffset);
  m_output.Flush();
  m_finished = true;
}

void ZipWriter::Impl::WriteEnd(std::uint64_t directoryOffset, std::uint64_t directorySize) {
  std::uint8_t* const start = m_output.Reserve(zip_records::kLongestDirectoryEnd);
  const zip_records::DirectoryEnd end{m_entryCount, directoryOffset, directorySize};
  m_output.Advance(zip_records::PutDirectoryEnd(start, end, m_anyZip64Record));
}

ZipWriter::ZipWriter(ArchiveOutputFile& file, const std::string& password)
    : m_impl(std::make_unique<Impl>(file, password)) {}

ZipWriter::~ZipWriter() = default;

void ZipWriter::BeginEntry(const ZipEntryHeader& header, std::optional<Known> known) {
  m_impl->BeginEntry(header, known);
}

void ZipWriter::WriteData(const char* data, std::size_t size) { m_impl->WriteData(data, size); }

void ZipWriter::EndEntry(std::uint32_t crc, std::uint64_t size) { m_impl->EndEntry(crc, size); }

void ZipWriter::Finish() { m_impl->Finish(); }

std::uint64_t ZipWriter::EntryCount() const { return m_impl->EntryCount(); }

}  // namespace zipformat
