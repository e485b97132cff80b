#include "RarTestWriter.h"

#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <zlib.h>

#include <algorithm>
#include <random>

#include "base/ByteOrder.h"
#include "format/rar/RarCrypto.h"
#include "RarTestVolumes.h"

namespace rar_test {

const std::string kRarSignature("Rar!\x1A\x07\x00", 7);

namespace {

constexpr std::uint8_t kMainHead = 0x73;
constexpr std::uint8_t kFileHead = 0x74;
constexpr std::uint8_t kEndHead = 0x7B;

constexpr std::uint16_t kMainVolume = 0x0001;
constexpr std::uint16_t kMainSolid = 0x0008;
constexpr std::uint16_t kMainNewNumbering = 0x0010;
constexpr std::uint16_t kMainHeadersEncrypted = 0x0080;
constexpr std::uint16_t kMainFirstVolume = 0x0100;

constexpr std::uint16_t kFileSplitBefore = 0x0001;
constexpr std::uint16_t kFileSplitAfter = 0x0002;
constexpr std::uint16_t kFileEncrypted = 0x0004;
constexpr std::uint16_t kFileSolid = 0x0010;
constexpr std::uint16_t kFileUnicodeName = 0x0200;
constexpr std::uint16_t kFileSalt = 0x0400;
constexpr std::uint16_t kLongBlock = 0x8000;

constexpr std::uint16_t kEndNextVolume = 0x0001;
constexpr std::uint16_t kEndVolumeNumber = 0x0008;
constexpr std::uint16_t kSkipIfUnknown = 0x4000;

constexpr std::uint8_t kVersionAes = 29;
constexpr std::uint8_t kMethodStored = 0x30;
constexpr std::uint32_t kDosTime = (40u << 25) | (1u << 21) | (2u << 16) | (3u << 11) | (4u << 5) | 3u;

constexpr std::size_t kFixedFileFields = 25;

bool IsAscii(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}

// UTF-16 code units of a valid UTF-8 string.
std::vector<std::uint16_t> Utf16Units(const std::string& text) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    if (codePoint >= 0x10000) {
      codePoint -= 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 | (codePoint >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 | (codePoint & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(codePoint));
    }
    i += length;
  }
  return units;
}

// The name field: plain for ASCII; otherwise the UTF-8 bytes as the legacy
// name, a NUL, and the Unicode name encoded with whole 16-bit characters only.
std::string NameField(const std::string& name, std::uint16_t& flags) {
  if (IsAscii(name)) return name;
  flags |= kFileUnicodeName;
  std::string field = name;
  field.push_back('\0');
  field.push_back('\0');  // high byte, unused by two-byte characters
  const std::vector<std::uint16_t> units = Utf16Units(name);
  for (std::size_t i = 0; i < units.size(); i += 4) {
    const std::size_t group = std::min<std::size_t>(4, units.size() - i);
    field.push_back(static_cast<char>(0xAA));  // operation 2 for each of four characters
    for (std::size_t k = 0; k < group; ++k) base::AppendLittleEndian(field, units[i + k], 2);
  }
  return field;
}

void AesCbcEncrypt(const rar::Rar3Key& key, std::string& data) {
  aes128_ctx aes;
  aes128_set_encrypt_key(&aes, key.key.data());
  std::uint8_t iv[AES_BLOCK_SIZE];
  std::copy(key.iv.begin(), key.iv.end(), iv);
  auto* bytes = reinterpret_cast<std::uint8_t*>(data.data());
  cbc_encrypt(&aes, reinterpret_cast<nettle_cipher_func*>(aes128_encrypt), AES_BLOCK_SIZE, iv,
              data.size(), bytes, bytes);
}

class ArchiveWriter final : public VolumeSetWriter {
 public:
  ArchiveWriter(const std::string& firstVolumePath, const RarTestOptions& options)
      : VolumeSetWriter(firstVolumePath, options.volumeSize),
        m_options(options),
        m_keys(options.password),
        m_salt(NewSalt()) {
    StartVolume();
  }

  void AddEntry(const RarTestEntry& entry, bool continuesSolidStream) {
    const std::uint32_t wholeCrc = Crc32(entry.data.data(), entry.data.size());
    const rar::Salt salt = entry.encrypted ? NextSalt() : rar::Salt{};
    const bool encryptEachPart = entry.encrypted && m_options.splitCbc == SplitCbc::kFreshPerPart;
    // The bytes that are cut into parts: the plain data when each part is
    // encrypted on its own, otherwise the packed data as a whole.
    std::string stream = entry.data;
    if (entry.encrypted && !encryptEachPart) {
      stream.resize(RoundUp16(stream.size()), '\0');
      AesCbcEncrypt(m_keys.Get(salt), stream);
    }
    const std::size_t overhead =
        HeaderSpace(kFixedFileFields + NameFieldSize(entry.name) + (entry.encrypted ? 8 : 0)) + EndSpace();
    std::size_t offset = 0;
    bool firstPart = true;
    bool lastPart = false;
    while (!lastPart) {
      const std::size_t take = NextPart(stream.size() - offset, overhead, encryptEachPart, &lastPart);
      std::string packed = stream.substr(offset, take);
      if (encryptEachPart) {
        packed.resize(RoundUp16(packed.size()), '\0');
        AesCbcEncrypt(m_keys.Get(salt), packed);
      }
      std::uint16_t flags = kLongBlock;
      if (!firstPart) flags |= kFileSplitBefore;
      if (!lastPart) flags |= kFileSplitAfter;
      if (continuesSolidStream) flags |= kFileSolid;
      if (entry.encrypted) flags |= kFileEncrypted | kFileSalt;
      flags |= entry.extraFlags;
      const std::string name = NameField(entry.name, flags);

      std::string body;
      base::AppendLittleEndian(body, static_cast<std::uint32_t>(packed.size()), 4);
      base::AppendLittleEndian(body, static_cast<std::uint32_t>(entry.data.size()), 4);
      body.push_back(static_cast<char>(entry.hostOs));
      base::AppendLittleEndian(body, lastPart ? wholeCrc : Crc32(packed.data(), packed.size()), 4);
      base::AppendLittleEndian(body, kDosTime, 4);
      body.push_back(static_cast<char>(kVersionAes));
      body.push_back(static_cast<char>(kMethodStored));
      base::AppendLittleEndian(body, static_cast<std::uint32_t>(name.size()), 2);
      base::AppendLittleEndian(body, entry.attributes, 4);
      body += name;
      if (entry.encrypted) body.append(salt.begin(), salt.end());
      m_volume += Encoded(MakeRarBlock(kFileHead, flags, body));
      m_volume += packed;

      offset += take;
      firstPart = false;
    }
  }

 private:
  static rar::Salt NewSalt() {
    static std::mt19937 generator(0x52415221u);
    rar::Salt salt;
    for (auto& byte : salt) byte = static_cast<std::uint8_t>(generator());
    return salt;
  }

  rar::Salt NextSalt() { return m_options.distinctSalts ? NewSalt() : m_salt; }

  static std::size_t NameFieldSize(const std::string& name) {
    std::uint16_t unused = 0;
    return NameField(name, unused).size();
  }

  // Bytes a header with a body of `bodySize` takes in the archive.
  std::size_t HeaderSpace(std::size_t bodySize) const {
    const std::size_t size = 7 + bodySize;
    return m_options.encryptHeaders ? 8 + RoundUp16(size) : size;
  }

  std::size_t EndSpace() const { return HeaderSpace(IsVolumeSet() ? 2 : 0); }

  // A block as it goes into the archive: encrypted behind a salt of its own
  // when the headers are.
  std::string Encoded(std::string block) {
    if (!m_options.encryptHeaders) return block;
    const rar::Salt salt = NextSalt();
    block.resize(RoundUp16(block.size()), '\0');
    AesCbcEncrypt(m_keys.Get(salt), block);
    return std::string(salt.begin(), salt.end()) + block;
  }

  std::string VolumeStart() override {
    std::uint16_t flags = 0;
    if (m_options.solid) flags |= kMainSolid;
    if (m_options.encryptHeaders) flags |= kMainHeadersEncrypted;
    if (IsVolumeSet()) {
      flags |= kMainVolume | kMainNewNumbering;
      if (VolumesWritten() == 0) flags |= kMainFirstVolume;
    }
    return kRarSignature + MakeRarBlock(kMainHead, flags, std::string(6, '\0'));
  }

  std::string VolumeEnd(bool anotherFollows) override {
    std::uint16_t flags = kSkipIfUnknown;
    std::string body;
    if (IsVolumeSet()) {
      flags |= kEndVolumeNumber;
      base::AppendLittleEndian(body, static_cast<std::uint32_t>(VolumesWritten()), 2);
    }
    if (anotherFollows) flags |= kEndNextVolume;
    return Encoded(MakeRarBlock(kEndHead, flags, body));
  }

  const RarTestOptions& m_options;
  rar::Rar3KeyCache m_keys;
  rar::Salt m_salt;
};

}  // namespace

std::uint32_t Crc32(const void* data, std::size_t size) {
  return static_cast<std::uint32_t>(
      crc32_z(0, static_cast<const Bytef*>(data), static_cast<z_size_t>(size)));
}

std::string MakeRarBlock(std::uint8_t type, std::uint16_t flags, const std::string& body) {
  std::string block;
  base::AppendLittleEndian(block, 0, 2);
  block.push_back(static_cast<char>(type));
  base::AppendLittleEndian(block, flags, 2);
  base::AppendLittleEndian(block, static_cast<std::uint32_t>(7 + body.size()), 2);
  block += body;
  const std::uint32_t crc = Crc32(block.data() + 2, block.size() - 2);
  block[0] = static_cast<char>(crc & 0xFF);
  block[1] = static_cast<char>((crc >> 8) & 0xFF);
  return block;
}

std::vector<std::string> WriteRarTestArchive(const std::string& firstVolumePath,
                                             const std::vector<RarTestEntry>& entries,
                                             const RarTestOptions& options) {
  if (options.format == RarFormat::kRar5) return WriteRar5TestArchive(firstVolumePath, entries, options);
  ArchiveWriter writer(firstVolumePath, options);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    writer.AddEntry(entries[i], options.solid && i > 0);
  }
  return writer.Finish();
}

}  // namespace rar_test
