// The RAR 5 mode of the test archive writer.
#include <blake2.h>
#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <nettle/sha2.h>

#include <random>

#include "base/ByteOrder.h"
#include "format/rar/Rar5Crypto.h"
#include "RarTestVolumes.h"
#include "RarTestWriter.h"

namespace rar_test {

const std::string kRar5Signature("Rar!\x1A\x07\x01\x00", 8);

namespace {

// Header types and flags as the format's technical note gives them.
constexpr std::uint64_t kMain = 1;
constexpr std::uint64_t kFile = 2;
constexpr std::uint64_t kService = 3;
constexpr std::uint64_t kEncryption = 4;
constexpr std::uint64_t kEnd = 5;

constexpr std::uint64_t kHasExtra = 0x0001;
constexpr std::uint64_t kHasData = 0x0002;
constexpr std::uint64_t kSplitBefore = 0x0008;
constexpr std::uint64_t kSplitAfter = 0x0010;

constexpr std::uint64_t kArchiveVolume = 0x0001;
constexpr std::uint64_t kArchiveVolumeNumber = 0x0002;
constexpr std::uint64_t kArchiveSolid = 0x0004;

constexpr std::uint64_t kFileDirectory = 0x0001;
constexpr std::uint64_t kFileCrc = 0x0004;

constexpr std::uint64_t kHostWindows = 0;
constexpr std::uint64_t kHostUnix = 1;

constexpr std::uint32_t kUnixTime = 1577934246;  // 2020-01-02 03:04:06 UTC

constexpr std::uint16_t kRar4FolderFlags = 0x00E0;
constexpr std::uint16_t kRar4OldVersion = 0x0800;

std::string Bytes(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

std::string Word32(std::uint32_t value) {
  std::string bytes;
  base::AppendLittleEndian(bytes, value, 4);
  return bytes;
}

std::string Record(std::uint64_t type, const std::string& data) {
  const std::string body = Rar5Vint(type) + data;
  return Rar5Vint(body.size()) + body;
}

// Fields of a header from its type on: the common ones, the header's own,
// then the extra area.
std::string HeaderFields(std::uint64_t type, std::uint64_t flags, const std::string& own,
                         const std::string& extra, const std::string* data) {
  if (!extra.empty()) flags |= kHasExtra;
  if (data) flags |= kHasData;
  std::string fields = Rar5Vint(type) + Rar5Vint(flags);
  if (!extra.empty()) fields += Rar5Vint(extra.size());
  if (data) fields += Rar5Vint(data->size());
  return fields + own + extra;
}

void AesCbcEncrypt(const rar::Rar5Keys& keys, const rar::Rar5Iv& iv, std::string& data) {
  aes256_ctx aes;
  aes256_set_encrypt_key(&aes, keys.key.data());
  std::uint8_t chain[AES_BLOCK_SIZE];
  std::copy(iv.begin(), iv.end(), chain);
  auto* bytes = reinterpret_cast<std::uint8_t*>(data.data());
  cbc_encrypt(&aes, reinterpret_cast<nettle_cipher_func*>(aes256_encrypt), AES_BLOCK_SIZE, chain,
              data.size(), bytes, bytes);
}

rar::Blake2Digest Blake2sp(const std::string& data) {
  rar::Blake2Digest digest{};
  blake2sp(digest.data(), data.data(), nullptr, digest.size(), data.size(), 0);
  return digest;
}

class Rar5Writer final : public VolumeSetWriter {
 public:
  Rar5Writer(const std::string& firstVolumePath, const RarTestOptions& options)
      : VolumeSetWriter(firstVolumePath, options.volumeSize), m_options(options), m_random(0x52415235u) {
    m_salt = NewSalt();
    if (!options.password.empty()) m_keys = rar::DeriveRar5Keys(options.password, m_salt, options.kdfCount);
    StartVolume();
  }

  void AddEntry(const RarTestEntry& entry) {
    const bool encrypted = entry.encrypted && !m_options.password.empty();
    const bool eachPart = encrypted && m_options.splitCbc == SplitCbc::kFreshPerPart;
    const bool folder = (entry.extraFlags & kRar4FolderFlags) == kRar4FolderFlags;
    const std::uint32_t crc = Crc32(entry.data.data(), entry.data.size());
    // The bytes that are cut into parts: the plain data when each part is
    // encrypted on its own, otherwise the packed data as a whole.
    const PartCrypto entryCrypto = CryptoOfPart();
    const rar::Rar5Iv entryIv = NewIv();
    std::string stream = entry.data;
    if (encrypted && !eachPart) {
      stream.resize(RoundUp16(stream.size()), '\0');
      AesCbcEncrypt(entryCrypto.keys, entryIv, stream);
    }
    std::size_t offset = 0;
    bool firstPart = true;
    bool lastPart = false;
    while (!lastPart) {
      const std::size_t take =
          NextPart(stream.size() - offset, HeaderSpace(entry) + EndSpace(), eachPart, &lastPart);
      std::string packed = stream.substr(offset, take);
      const PartCrypto crypto = eachPart && !firstPart ? CryptoOfPart() : entryCrypto;
      const rar::Rar5Iv iv = eachPart && !firstPart ? NewIv() : entryIv;
      if (eachPart) {
        packed.resize(RoundUp16(packed.size()), '\0');
        AesCbcEncrypt(crypto.keys, iv, packed);
      }

      std::uint64_t fileFlags = folder ? kFileDirectory : 0;
      std::string checks;
      if (lastPart && entry.blake2) {
        rar::Blake2Digest digest = Blake2sp(entry.data);
        if (encrypted) digest = rar::TweakedBlake2(digest, crypto.keys);
        checks = Rar5Vint(0) + Bytes(digest.data(), digest.size());
      } else {
        fileFlags |= kFileCrc;
      }
      const std::uint32_t storedCrc = !lastPart ? Crc32(packed.data(), packed.size())
                                      : encrypted ? rar::TweakedCrc32(crc, crypto.keys)
                                                  : crc;
      std::string own = Rar5Vint(fileFlags) + Rar5Vint(entry.data.size()) +
                        Rar5Vint(Attributes(entry));
      if (fileFlags & kFileCrc) own += Word32(storedCrc);
      own += Rar5Vint(entry.compression);
      own += Rar5Vint(entry.hostOs == 3 ? kHostUnix : kHostWindows);
      own += Rar5Vint(entry.name.size()) + entry.name;

      std::string extra;
      if (encrypted) extra += Record(1, EncryptionRecord(crypto, iv));
      if (!checks.empty()) extra += Record(2, checks);
      extra += Record(3, Rar5Vint(0x0003) + Word32(kUnixTime));  // Unix time, modification
      if (entry.extraFlags & kRar4OldVersion) extra += Record(4, Rar5Vint(0) + Rar5Vint(1));
      if (entry.linkType != 0) {
        extra += Record(5, Rar5Vint(entry.linkType) + Rar5Vint(0) +
                               Rar5Vint(entry.linkTarget.size()) + entry.linkTarget);
      }
      std::uint64_t blockFlags = 0;
      if (!firstPart) blockFlags |= kSplitBefore;
      if (!lastPart) blockFlags |= kSplitAfter;
      m_volume += Encoded(HeaderFields(kFile, blockFlags, own, extra, &packed));
      m_volume += packed;

      offset += take;
      firstPart = false;
    }
  }

 private:
  bool HeadersEncrypted() const { return m_options.encryptHeaders && !m_options.password.empty(); }

  rar::Rar5Salt NewSalt() {
    rar::Rar5Salt salt;
    for (auto& byte : salt) byte = static_cast<std::uint8_t>(m_random());
    return salt;
  }
  rar::Rar5Iv NewIv() { return NewSalt(); }

  struct PartCrypto {
    rar::Rar5Salt salt;
    rar::Rar5Keys keys;
  };

  // One salt for the whole archive, as the archiver does, or one for each
  // part when asked.
  PartCrypto CryptoOfPart() {
    if (!m_options.distinctSalts || m_options.password.empty()) return {m_salt, m_keys};
    const rar::Rar5Salt salt = NewSalt();
    return {salt, rar::DeriveRar5Keys(m_options.password, salt, m_options.kdfCount)};
  }

  std::string CheckValue(const rar::Rar5Keys& keys) const {
    std::uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_ctx sha;
    sha256_init(&sha);
    sha256_update(&sha, keys.passwordCheck.size(), keys.passwordCheck.data());
    sha256_digest(&sha, sizeof digest, digest);
    return Bytes(keys.passwordCheck.data(), keys.passwordCheck.size()) + Bytes(digest, 4);
  }

  // The record of a part whose data were encrypted from `iv`.
  std::string EncryptionRecord(const PartCrypto& crypto, const rar::Rar5Iv& iv) const {
    const rar::Rar5Salt& salt = crypto.salt;
    const rar::Rar5Keys& keys = crypto.keys;
    const std::uint64_t flags = (m_options.passwordCheck ? 0x0001 : 0) | 0x0002;
    std::string record = Rar5Vint(0) + Rar5Vint(flags);
    record.push_back(static_cast<char>(m_options.kdfCount));
    record += Bytes(salt.data(), salt.size()) + Bytes(iv.data(), iv.size());
    if (m_options.passwordCheck) record += CheckValue(keys);
    return record;
  }

  static std::uint64_t Attributes(const RarTestEntry& entry) {
    if (entry.hostOs == 3) return entry.attributes;
    const bool folder = (entry.extraFlags & kRar4FolderFlags) == kRar4FolderFlags;
    return folder ? 0x10 : entry.attributes & 0xFFFF;
  }

  // Room the header of one part takes at most.
  std::size_t HeaderSpace(const RarTestEntry& entry) const {
    const std::size_t size = 160 + entry.name.size() + entry.linkTarget.size();
    return HeadersEncrypted() ? 16 + RoundUp16(size) : size;
  }
  std::size_t EndSpace() const { return HeadersEncrypted() ? 48 : 16; }

  // A header as it goes into the archive: encrypted behind an IV of its own
  // when the headers are.
  std::string Encoded(const std::string& fields) {
    std::string header = MakeRar5Header(fields);
    if (!HeadersEncrypted()) return header;
    const rar::Rar5Iv iv = NewIv();
    header.resize(RoundUp16(header.size()), '\0');
    AesCbcEncrypt(m_keys, iv, header);
    return Bytes(iv.data(), iv.size()) + header;
  }

  std::string VolumeStart() override {
    std::string start = kRar5Signature;
    if (HeadersEncrypted()) {
      std::string own = Rar5Vint(0) + Rar5Vint(m_options.passwordCheck ? 0x0001 : 0);
      own.push_back(static_cast<char>(m_options.kdfCount));
      own += Bytes(m_salt.data(), m_salt.size());
      if (m_options.passwordCheck) own += CheckValue(m_keys);
      start += MakeRar5Header(HeaderFields(kEncryption, 0, own, "", nullptr));
    }
    std::uint64_t flags = m_options.solid ? kArchiveSolid : 0;
    std::string number;
    if (IsVolumeSet()) {
      flags |= kArchiveVolume;
      if (VolumesWritten() > 0) {
        flags |= kArchiveVolumeNumber;
        number = Rar5Vint(VolumesWritten());
      }
    }
    start += Encoded(HeaderFields(kMain, 0, Rar5Vint(flags) + number, "", nullptr));
    if (!m_options.comment.empty() && VolumesWritten() == 0) {
      const std::string& text = m_options.comment;
      const std::string own = Rar5Vint(kFileCrc) + Rar5Vint(text.size()) + Rar5Vint(0) +
                              Word32(Crc32(text.data(), text.size())) + Rar5Vint(0) +
                              Rar5Vint(kHostUnix) + Rar5Vint(3) + "CMT";
      start += Encoded(HeaderFields(kService, 0, own, "", &text)) + text;
    }
    return start;
  }

  std::string VolumeEnd(bool anotherFollows) override {
    return Encoded(HeaderFields(kEnd, 0, Rar5Vint(anotherFollows ? 1 : 0), "", nullptr));
  }

  const RarTestOptions& m_options;
  std::mt19937 m_random;
  rar::Rar5Salt m_salt{};
  rar::Rar5Keys m_keys{};
};

}  // namespace

std::string Rar5Vint(std::uint64_t value) {
  std::string bytes;
  do {
    const auto low = static_cast<std::uint8_t>(value & 0x7F);
    value >>= 7;
    bytes.push_back(static_cast<char>(value ? low | 0x80 : low));
  } while (value);
  return bytes;
}

std::string MakeRar5Header(const std::string& fields) {
  const std::string sized = Rar5Vint(fields.size()) + fields;
  return Word32(Crc32(sized.data(), sized.size())) + sized;
}

std::vector<std::string> WriteRar5TestArchive(const std::string& firstVolumePath,
                                              const std::vector<RarTestEntry>& entries,
                                              const RarTestOptions& options) {
  Rar5Writer writer(firstVolumePath, options);
  for (const RarTestEntry& entry : entries) writer.AddEntry(entry);
  return writer.Finish();
}

}  // namespace rar_test
