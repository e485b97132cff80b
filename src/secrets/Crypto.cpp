/*
 * Encrypts a text to bytes and back with a key derived from a pass phrase. SetPassPhrase must come
 * first, as the other operations answer false without a key. EncryptText writes the
 * length-prefixed form into m_stage and EncryptBuffer pads and encrypts it; DecryptText runs the
 * reverse through DecryptBuffer and ReadStringForm. m_stage is the shared hand-over point for
 * clear bytes, and ClearStage wipes it between uses.
 */
#include "Crypto.h"

#include <nettle/arctwo.h>
#include <nettle/cbc.h>
#include <nettle/md5.h>

#include <limits>

#include "base/ByteOrder.h"
#include "base/SecretMemory.h"

namespace {

constexpr std::size_t kBlockSize = ARCTWO_BLOCK_SIZE;
constexpr unsigned kEffectiveKeyBits = 128;

// Length of the string form's length field for a text of `length` bytes.
std::size_t LengthFieldSize(std::size_t length) {
  // These limits must match those in AppendStringForm, since EncryptText reserves its memory by
  // this size.
  if (length < 0xFF) return 1;
  if (length < 0xFFFE) return 3;
  return 7;
}

// The string form: the length in one, three or seven bytes, then the
// characters without a terminator.
void AppendStringForm(std::vector<std::uint8_t>& out, const std::string& text) {
  // The cast loses nothing because EncryptText refuses longer texts beforehand.
  const auto length = static_cast<std::uint32_t>(text.size());
  if (length < 0xFF) {
    out.push_back(static_cast<std::uint8_t>(length));
  } else if (length < 0xFFFE) {
    // 0xFF announces a two-byte length: 300 characters give FF 2C 01.
    out.push_back(0xFF);
    base::AppendLittleEndian(out, length, 2);
  } else {
    // Lengths from 0xFFFE up take this form, so the two-byte field never holds FFFE or FFFF as a
    // length: 65534 gives FF FF FF FE FF 00 00.
    out.insert(out.end(), {0xFF, 0xFF, 0xFF});
    base::AppendLittleEndian(out, length, 4);
  }
  out.insert(out.end(), text.begin(), text.end());
}

// Reads the string form from the start of `in`; false when the length field
// is cut short or promises more characters than follow.
bool ReadStringForm(const std::vector<std::uint8_t>& in, std::string& text) {
  std::size_t pos = 0;
  auto take = [&](int bytes, std::uint32_t& value) {
    // pos never exceeds in.size(), so the subtraction cannot wrap.
    if (in.size() - pos < static_cast<std::size_t>(bytes)) return false;
    value = base::LoadLittleEndian(in.data() + pos, bytes);
    pos += static_cast<std::size_t>(bytes);
    return true;
  };
  std::uint32_t length = 0;
  if (!take(1, length)) return false;
  if (length == 0xFF) {
    if (!take(2, length)) return false;
    // FFFF in the two-byte field is a marker, and the real length follows in four bytes.
    if (length == 0xFFFF && !take(4, length)) return false;
  }
  // Bytes beyond the promised length are ignored.
  if (in.size() - pos < length) return false;
  text.assign(reinterpret_cast<const char*>(in.data() + pos), length);
  return true;
}

}  // namespace

// Holds the expanded key and wipes it on destruction, so replacing or dropping m_key clears the
// old one.
struct CCrypto::Key {
  arctwo_ctx context{};
  ~Key() { base::SecureWipe(&context, sizeof context); }

  // Nettle's CBC functions pass the cipher context as a const pointer while the RC2 functions take
  // a mutable one; these wrappers bridge the two signatures.
  static void Encrypt(const void* context, std::size_t length, std::uint8_t* dst,
                      const std::uint8_t* src) {
    arctwo_encrypt(static_cast<arctwo_ctx*>(const_cast<void*>(context)), length, dst, src);
  }
  static void Decrypt(const void* context, std::size_t length, std::uint8_t* dst,
                      const std::uint8_t* src) {
    arctwo_decrypt(static_cast<arctwo_ctx*>(const_cast<void*>(context)), length, dst, src);
  }
};

// Constructor and destructor are defined here because unique_ptr needs the complete Key type to
// delete it.
CCrypto::CCrypto() = default;

CCrypto::~CCrypto() { ClearStage(); }

void CCrypto::ClearStage() {
  // The wipe comes first: clear() sets the size to zero but leaves the bytes in memory.
  base::SecureWipe(m_stage.data(), m_stage.size());
  m_stage.clear();
}

bool CCrypto::SetPassPhrase(const std::string& passPhrase) {
  md5_ctx hash;
  md5_init(&hash);
  md5_update(&hash, passPhrase.size(), reinterpret_cast<const std::uint8_t*>(passPhrase.data()));
  std::uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&hash, sizeof digest, digest);

  // The new key is completed before it replaces m_key. The digest and hash state could both reveal
  // it, so they are wiped as well.
  auto key = std::make_unique<Key>();
  base::KeepOutOfCoreDumps(key.get(), sizeof(Key));
  arctwo_set_key_ekb(&key->context, sizeof digest, digest, kEffectiveKeyBits);
  base::SecureWipe(digest, sizeof digest);
  base::SecureWipe(&hash, sizeof hash);
  m_key = std::move(key);
  return true;
}

bool CCrypto::EncryptText(const std::string& text, std::vector<std::uint8_t>& encrypted) {
  // The length field has at most 32 bits.
  if (!m_key || text.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  ClearStage();
  // Room for the padding too, so the clear bytes are never reallocated.
  m_stage.reserve(LengthFieldSize(text.size()) + text.size() + kBlockSize);
  AppendStringForm(m_stage, text);
  return EncryptBuffer(encrypted);
}

bool CCrypto::EncryptBuffer(std::vector<std::uint8_t>& encrypted) {
  if (!m_key) return false;
  const std::size_t length = m_stage.size();
  // Between 1 and 8, never 0, so the last byte is a count even for full blocks: 13 bytes get three
  // of value 3, and 16 bytes get eight of value 8.
  const std::size_t padding = kBlockSize - length % kBlockSize;
  std::vector<std::uint8_t> buffer;
  // Reserved in full so that adding the padding does not reallocate and leave a clear copy behind.
  buffer.reserve(length + padding);
  buffer.assign(m_stage.begin(), m_stage.end());
  buffer.insert(buffer.end(), padding, static_cast<std::uint8_t>(padding));
  ClearStage();

  std::uint8_t iv[kBlockSize] = {};
  // Encrypts in place, so the ciphertext overwrites the clear bytes. The call also updates iv,
  // which is why each operation sets up its own.
  cbc_encrypt(&m_key->context, &Key::Encrypt, kBlockSize, iv, buffer.size(), buffer.data(),
              buffer.data());
  encrypted.swap(buffer);
  return true;
}

bool CCrypto::DecryptBuffer(const std::vector<std::uint8_t>& encrypted) {
  // Cleared before the checks, so a failed call leaves an empty stage rather than older clear
  // text.
  ClearStage();
  // CBC needs whole blocks, and clear.back() below needs at least one byte.
  if (!m_key || encrypted.empty() || encrypted.size() % kBlockSize != 0) return false;
  std::vector<std::uint8_t> clear(encrypted.size());
  std::uint8_t iv[kBlockSize] = {};
  cbc_decrypt(&m_key->context, &Key::Decrypt, kBlockSize, iv, encrypted.size(), clear.data(),
              encrypted.data());

  // PKCS #5: the last byte counts the padding bytes, each holding that count.
  const std::size_t padding = clear.back();
  // The upper bound also keeps the loop inside the buffer, which holds at least one block.
  bool paddingOk = padding >= 1 && padding <= kBlockSize;
  for (std::size_t i = 0; paddingOk && i < padding; ++i) {
    paddingOk = clear[clear.size() - 1 - i] == padding;
  }
  if (!paddingOk) {
    base::SecureWipe(clear.data(), clear.size());
    return false;
  }
  clear.resize(clear.size() - padding);
  m_stage.swap(clear);
  return true;
}

bool CCrypto::DecryptText(const std::vector<std::uint8_t>& encrypted, std::string& text) {
  if (!m_key || !DecryptBuffer(encrypted)) return false;
  std::string clear;
  const bool ok = ReadStringForm(m_stage, clear);
  ClearStage();
  // text is touched only on success; until then the result stays in the local string.
  if (ok) text.swap(clear);
  return ok;
}

namespace secrets {

const char* CipherPassPhrase() { return PELORIX_PASS_PHRASE; }

}  // namespace secrets
