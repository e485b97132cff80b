// The RAR ciphers checked against real archives, against a peer tool (7z)
// reading archives from the test writer, and against nettle's SHA-1.
#include <gtest/gtest.h>
#include <nettle/aes.h>
#include <nettle/cbc.h>
#include <nettle/sha1.h>
#include <unarr.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/ByteOrder.h"
#include "format/rar/Rar3Sha1.h"
#include "format/rar/RarCrypto.h"
#include "RarTestWriter.h"
#include "TestHarness.h"

namespace {

using testing_support::RarFixturesDir;
using testing_support::ReadFile;
using testing_support::RunCommand;
using testing_support::TempDir;

// Except for this one, which picks out the encrypted entries, these bits are used only for
// clearing: DecryptEntries rebuilds each file header without whatever follows the name, so flags
// announcing a salt or times there must go too.
constexpr std::uint16_t kFileEncrypted = 0x0004;
constexpr std::uint16_t kFileComment = 0x0008;
constexpr std::uint16_t kFileSalt = 0x0400;
constexpr std::uint16_t kFileExtTime = 0x1000;
// Bytes between the 7-byte start that every block shares and the file name. The name therefore
// begins at offset 32 of a file header, and offsets into these fields are written as 7 + n: 7 + 9
// for the CRC, 7 + 19 for the name length.
constexpr std::size_t kFixedFileFields = 25;

// Does no bounds check, so the caller must know that two bytes exist at this offset. The result is
// widened to 32 bits, which keeps later sums and masks unsigned.
std::uint32_t Get16(const std::string& s, std::size_t at) {
  return base::LoadLittleEndian16(reinterpret_cast<const std::uint8_t*>(s.data()) + at);
}

std::uint32_t Get32(const std::string& s, std::size_t at) {
  return base::LoadLittleEndian(reinterpret_cast<const std::uint8_t*>(s.data()) + at);
}

// Takes a mutable string because the ciphers work in place and Rar3Sha1 may write to its input.
// The pointer holds only until the string is resized or destroyed.
std::uint8_t* Bytes(std::string& s) { return reinterpret_cast<std::uint8_t*>(s.data()); }

std::string FixturePath(const std::string& name) { return RarFixturesDir() + "/" + name; }

using testing_support::ShellQuote;

// ---------------------------------------------------------------------------
// SHA-1 variant

std::string NettleSha1(const std::string& data) {
  sha1_ctx ctx;
  sha1_init(&ctx);
  sha1_update(&ctx, data.size(), reinterpret_cast<const std::uint8_t*>(data.data()));
  std::string digest(SHA1_DIGEST_SIZE, '\0');
  sha1_digest(&ctx, digest.size(), Bytes(digest));
  return digest;
}

// Takes the data by value because Update can rewrite the buffer it is given; the caller's string
// stays intact for the comparison with nettle. The chunk must not be 0, or the loop would never
// advance. Empty data skips the loop and gives the digest of no input.
std::string Rar3Sha1InChunks(std::string data, std::size_t chunk) {
  rar::Rar3Sha1 sha;
  for (std::size_t at = 0; at < data.size(); at += chunk) {
    sha.Update(Bytes(data) + at, std::min(chunk, data.size() - at));
  }
  const auto digest = sha.Final();
  return std::string(digest.begin(), digest.end());
}

TEST(Rar3Sha1, DigestEqualsStandardSha1) {
  // Chunks of up to 64 bytes are always hashed through the internal buffer;
  // larger ones also hash whole blocks straight from the caller's buffer.
  for (std::size_t length : {0, 1, 55, 56, 63, 64, 65, 119, 120, 1000}) {
    // The lengths sit on the padding limits. SHA-1 appends at least 9 bytes, so 55 bytes fill
    // exactly one 64-byte block while 56 need a second; 119 and 120 do the same one block later.
    std::string data(length, '\0');
    for (std::size_t i = 0; i < length; ++i) data[i] = static_cast<char>(i * 7 + 3);
    for (std::size_t chunk : {1, 3, 63, 64, 65, 128, 300, 1000}) {
      EXPECT_EQ(Rar3Sha1InChunks(data, chunk), NettleSha1(data))
          << "length " << length << ", chunk " << chunk;
    }
  }
}

// Update has a side effect on its argument, and this pins down exactly which bytes it touches. The
// 10 bytes fed first shift the block boundaries, so the caller's data is split into a buffered
// start, two blocks hashed in place and a buffered tail.
TEST(Rar3Sha1, RewritesOnlyBlocksHashedStraightFromTheCallersBuffer) {
  std::string head(10, 'h');
  std::string data(200, 'x');
  const std::string original = data;
  rar::Rar3Sha1 sha;
  sha.Update(Bytes(head), head.size());
  sha.Update(Bytes(data), data.size());
  // 54 bytes complete the internal block, [54,118) and [118,182) are hashed
  // in place, the last 18 wait in the internal buffer.
  EXPECT_EQ(data.substr(0, 54), original.substr(0, 54));
  EXPECT_NE(data.substr(54, 64), original.substr(54, 64));
  EXPECT_NE(data.substr(118, 64), original.substr(118, 64));
  EXPECT_EQ(data.substr(182), original.substr(182));
  // These bytes were copied into the internal buffer, so hashing the block they belong to leaves
  // the caller's string alone.
  EXPECT_EQ(head, std::string(10, 'h'));
}

// ---------------------------------------------------------------------------
// Real archives

// Decrypts the first header after the main header of a "-hp" archive
// (8-byte salt, then the header encrypted and rounded up to 16 bytes) and
// tells whether its CRC matches.
bool FirstEncryptedHeaderChecks(const std::string& archive, const std::string& password) {
  const std::string bytes = ReadFile(archive);
  // The 7-byte signature comes first, then the main header, which stays unencrypted and holds its
  // own size at offset 5. A 13-byte main header gives 7 + 13 = 20, where the salt starts.
  const std::size_t mainEnd = 7 + Get16(bytes, 7 + 5);
  rar::Salt salt;
  std::copy(bytes.begin() + mainEnd, bytes.begin() + mainEnd + 8, salt.begin());
  const rar::Rar3Key key = rar::DeriveRar3Key(password, salt);

  // The header's size is itself encrypted, so one block is decrypted first just to learn it.
  std::string first = bytes.substr(mainEnd + 8, 16);
  rar::Rar3Decryptor(key).Decrypt(Bytes(first), first.size());
  const std::size_t size = Get16(first, 5);
  // A wrong password yields a random size. This check rejects the impossible ones before size - 2
  // could wrap around or the CRC could run past the data.
  if (size < 7 || mainEnd + 8 + size > bytes.size()) return false;
  // Starts over from the ciphertext with a new decryptor, since the chain has to begin at the
  // key's IV again. The length is rounded up to whole cipher blocks: a size of 45 gives 60 / 16 *
  // 16 = 48.
  std::string header = bytes.substr(mainEnd + 8, (size + 15) / 16 * 16);
  rar::Rar3Decryptor(key).Decrypt(Bytes(header), header.size());
  // The stored value is the low half of a CRC-32 over everything after the 2-byte CRC field, hence
  // the + 2 and - 2.
  return (rar_test::Crc32(header.data() + 2, size - 2) & 0xFFFF) == Get16(header, 0);
}

TEST(Rar3Key, DecryptsHeadersOfRealArchivesOnlyWithTheRightPassword) {
  SKIP_WITHOUT_RAR_FIXTURES();
  struct Case {
    const char* fixture;
    const char* password;
  };
  for (const Case& c : {Case{"test_read_format_rar_encryption_header.rar", "12345678"},
                        Case{"rar3-comment-hpsw.rar", "password"}}) {
    const std::string path = FixturePath(c.fixture);
    EXPECT_TRUE(FirstEncryptedHeaderChecks(path, c.password)) << c.fixture;
    // The wrong password only adds a character to the right one, so a key derivation that ignored
    // the end of the password would be caught.
    EXPECT_FALSE(FirstEncryptedHeaderChecks(path, std::string(c.password) + "x")) << c.fixture;
  }
}

// crcMatches stays false both when the library cannot decode the entry and when it decodes to
// different bytes, so a wrong password may show up either way.
struct DecodedEntry {
  std::string name;
  bool crcMatches = false;
};

// Decompresses one entry given as a whole plain archive; returns its CRC, or
// nothing when the library fails.
std::optional<std::uint32_t> DecodeWithUnarr(const std::string& archive) {
  // The stream reads straight from the archive string, which must therefore outlive it.
  ar_stream* stream = ar_open_memory(archive.data(), archive.size());
  ar_archive* ar = stream ? ar_open_rar_archive(stream) : nullptr;
  std::optional<std::uint32_t> crc;
  if (ar && ar_parse_entry(ar)) {
    std::string data(ar_entry_get_size(ar), '\0');
    if (ar_entry_uncompress(ar, data.data(), data.size())) {
      crc = rar_test::Crc32(data.data(), data.size());
    }
  }
  // The archive reads through the stream, so it is closed first; closing it does not close the
  // stream.
  if (ar) ar_close_archive(ar);
  if (stream) ar_close(stream);
  return crc;
}

// The header includes the 7 common bytes, so offsets into it count from the start of the block.
// The data is kept exactly as stored, still encrypted if the entry is.
struct Block {
  std::uint32_t type;
  std::uint32_t flags;
  std::string header;
  std::string data;
};

// The blocks of an archive with plain headers, after the signature.
std::vector<Block> ReadBlocks(const std::string& bytes) {
  std::vector<Block> blocks;
  std::size_t at = 7;
  while (at + 7 <= bytes.size()) {
    Block block;
    block.type = static_cast<std::uint8_t>(bytes[at + 2]);
    block.flags = Get16(bytes, at + 3);
    const std::size_t headerSize = Get16(bytes, at + 5);
    // Flag 0x8000 says that a 32-bit data size follows the common bytes. Without it the next block
    // starts right after the header.
    const std::size_t dataSize = (block.flags & 0x8000) ? Get32(bytes, at + 7) : 0;
    block.header = bytes.substr(at, headerSize);
    block.data = bytes.substr(at + headerSize, dataSize);
    blocks.push_back(block);
    at += headerSize + dataSize;
  }
  return blocks;
}

// The salt that follows the name in an encrypted file header.
rar::Salt SaltOf(const Block& file) {
  // For a 7-character name such as foo.txt this is 7 + 25 + 7 = 39. It applies only to headers
  // that carry a salt, which is why DecryptEntries calls it only for versions from 29 on.
  const std::size_t at = 7 + kFixedFileFields + Get16(file.header, 7 + 19);
  rar::Salt salt;
  std::copy(file.header.begin() + at, file.header.begin() + at + 8, salt.begin());
  return salt;
}

// Decrypts every encrypted entry of an archive with plain headers, gives each
// to the decompression library as a plain archive of its own, and compares
// the CRC of what comes out with the entry's.
std::vector<DecodedEntry> DecryptEntries(const std::string& path, const std::string& password) {
  std::vector<DecodedEntry> entries;
  for (Block& file : ReadBlocks(ReadFile(path))) {
    // Unencrypted entries are left out of the result, so for a partly encrypted archive the list
    // names only the encrypted ones.
    if (file.type != 0x74 || !(file.flags & kFileEncrypted)) continue;
    const std::size_t nameSize = Get16(file.header, 7 + 19);
    const std::string body = file.header.substr(7, kFixedFileFields + nameSize);
    const std::uint32_t version = static_cast<std::uint8_t>(body[17]);
    // The version needed for unpacking selects the cipher: from 29 on the key comes from password
    // and salt, below that from the password alone.
    if (version >= 29) {
      rar::Rar3Decryptor(rar::DeriveRar3Key(password, SaltOf(file)))
          .Decrypt(Bytes(file.data), file.data.size());
    } else {
      rar::Rar20Cipher(password).Decrypt(Bytes(file.data), file.data.size());
    }
    const auto plainFlags = static_cast<std::uint16_t>(
        file.flags & ~(kFileEncrypted | kFileComment | kFileSalt | kFileExtTime));
    // The header fields are reused unchanged, including the packed size. That size still fits
    // because decryption keeps the length, padding included.
    const std::string plain = rar_test::kRarSignature +
                              rar_test::MakeRarBlock(0x73, 0, std::string(6, '\0')) +
                              rar_test::MakeRarBlock(0x74, plainFlags, body) + file.data +
                              rar_test::MakeRarBlock(0x7B, 0x4000, "");
    const auto crc = DecodeWithUnarr(plain);
    entries.push_back({body.substr(kFixedFileFields), crc && *crc == Get32(body, 9)});
  }
  return entries;
}

TEST(RarCiphers, DecryptEntryDataOfRealArchivesOnlyWithTheRightPassword) {
  SKIP_WITHOUT_RAR_FIXTURES();
  struct Case {
    const char* fixture;
    const char* password;
    std::vector<std::string> encrypted;
  };
  const std::vector<Case> cases = {
      {"test_read_format_rar_encryption_data.rar", "12345678", {"foo.txt", "bar.txt"}},
      {"test_read_format_rar_encryption_partially.rar", "12345678", {"foo.txt"}},
      {"rar202-comment-psw.rar", "password", {"FILE1.TXT", "FILE2.TXT"}},  // RAR 2.0 cipher
  };
  for (const Case& c : cases) {
    const std::string path = FixturePath(c.fixture);
    std::vector<std::string> names;
    for (const DecodedEntry& entry : DecryptEntries(path, c.password)) {
      names.push_back(entry.name);
      EXPECT_TRUE(entry.crcMatches) << c.fixture << ": " << entry.name;
    }
    // Comparing the names also proves that the loops were not empty. The block headers are plain,
    // so the wrong password below finds the same entries and differs only in their data.
    EXPECT_EQ(names, c.encrypted) << c.fixture;
    for (const DecodedEntry& entry : DecryptEntries(path, "wrong")) {
      EXPECT_FALSE(entry.crcMatches) << c.fixture << ": " << entry.name;
    }
  }
}

// ---------------------------------------------------------------------------
// Cipher objects

TEST(Rar20Cipher, DecryptUndoesEncrypt) {
  // Nine whole blocks, because the cipher works on multiples of 16 bytes. The passwords of 15, 16
  // and 17 characters lie on both sides of that size.
  std::string plain(16 * 9, '\0');
  for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 13 + 1);
  for (const std::string password :
       {"", "a", "password", "0123456789abcde", "0123456789abcdef", "0123456789abcdefg"}) {
    std::string data = plain;
    rar::Rar20Cipher(password).Encrypt(Bytes(data), data.size());
    EXPECT_NE(data, plain) << password;
    // A new object decrypts, so nothing that Encrypt may have changed inside the first one can
    // affect the result.
    rar::Rar20Cipher(password).Decrypt(Bytes(data), data.size());
    EXPECT_EQ(data, plain) << password;
  }
}

TEST(Rar3Decryptor, ContinuesTheChainAcrossCallsAndResetRestartsIt) {
  rar::Rar3Key key;
  for (std::size_t i = 0; i < 16; ++i) {
    key.key[i] = static_cast<std::uint8_t>(i * 3);
    key.iv[i] = static_cast<std::uint8_t>(200 - i);
  }
  const std::string plain = "A CBC chain sixty-four bytes long, in four blocks of 16 bytes...";
  ASSERT_EQ(plain.size(), 64u);
  std::string cipher = plain;
  aes128_ctx aes;
  aes128_set_encrypt_key(&aes, key.key.data());
  // cbc_encrypt overwrites the IV it is given with the last cipher block. The copy keeps key.iv
  // intact for the decryptor under test.
  std::uint8_t iv[16];
  std::copy(key.iv.begin(), key.iv.end(), iv);
  cbc_encrypt(&aes, reinterpret_cast<nettle_cipher_func*>(aes128_encrypt), 16, iv, cipher.size(),
              Bytes(cipher), Bytes(cipher));

  rar::Rar3Decryptor decryptor(key);
  std::string data = cipher;
  decryptor.Decrypt(Bytes(data), 16);
  // The first block of this call needs the last cipher block of the previous call. If the
  // decryptor began at the IV again, bytes 16 to 31 would come out wrong.
  decryptor.Decrypt(Bytes(data) + 16, 48);
  EXPECT_EQ(data, plain);
  // The chain now holds the fourth cipher block. Without the reset the first 16 bytes of the next
  // pass would be garbled.
  decryptor.Reset();
  data = cipher;
  decryptor.Decrypt(Bytes(data), data.size());
  EXPECT_EQ(data, plain);
}

TEST(Rar3KeyCache, KeepsOneDerivedKeyPerSalt) {
  const rar::Salt first = {1, 2, 3, 4, 5, 6, 7, 8};
  const rar::Salt second = {8, 7, 6, 5, 4, 3, 2, 1};
  rar::Rar3KeyCache cache("pass");
  // Both results are held by reference while more lookups follow, so adding a key must not move
  // those already cached. Comparing addresses shows that the same object is returned.
  const rar::Rar3Key& a = cache.Get(first);
  const rar::Rar3Key& b = cache.Get(second);
  EXPECT_EQ(&cache.Get(first), &a);  // kept, not derived again
  EXPECT_EQ(&cache.Get(second), &b);
  const rar::Rar3Key expected = rar::DeriveRar3Key("pass", first);
  EXPECT_EQ(a.key, expected.key);
  EXPECT_EQ(a.iv, expected.iv);
  EXPECT_NE(b.key, a.key);
  // All checks through a and b come before this, as the references cannot be relied on once the
  // cache is emptied. The check after it uses the separately derived key.
  cache.Clear();
  EXPECT_EQ(cache.Get(first).key, expected.key);
}

// ---------------------------------------------------------------------------
// Archives from the test writer, read by 7z

struct PeerCase {
  const char* label;
  // Empty means no encryption; the run then passes 7z no password and skips the wrong-password
  // check.
  std::string password;
  bool encryptHeaders;
  bool solid;
  // 0 means a single archive file; otherwise the largest size of each volume in bytes.
  std::size_t volumeSize;
  bool distinctSalts;
  std::vector<rar_test::RarTestEntry> entries;
};

// The bytes repeat only after 251 positions, a prime, so the pattern does not line up with 16-byte
// cipher blocks, and swapped or lost blocks show. Seed 1 starts 1, 32, 63; size 0 gives an empty
// string.
std::string Pattern(std::size_t size, int seed) {
  std::string data(size, '\0');
  for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 31 + seed) % 251);
  return data;
}

// The UTF-8 locale is for the non-ASCII names and passwords. With no input to read, a password
// prompt ends instead of hanging the test, and errors land in the same output as the log.
int SevenZip(const std::string& arguments, std::string* output = nullptr) {
  return RunCommand("LC_ALL=C.UTF-8 7z " + arguments + " </dev/null 2>&1", output);
}

TEST(RarTestWriter, PeerToolReadsWhatItWrites) {
  if (RunCommand("command -v 7z >/dev/null") != 0) GTEST_SKIP() << "7z is not installed";
  const std::string password30 = "abcdefghijklmnopqrstuvwxyz0123";
  std::string password127;
  // Runs through the printable characters from '!' to '~', quotes included, so the password
  // depends on ShellQuote. It starts with '!', which makes the '~' put in front later a real
  // change.
  for (int i = 0; i < 127; ++i) password127 += static_cast<char>('!' + (i * 7) % 94);
  const std::vector<PeerCase> cases = {
      {"plain volume set", "", false, false, 300, false,
       {{"one.bin", Pattern(1000, 1), false}, {"two.txt", "two", false}}},
      {"30-character password", password30, false, false, 0, false,
       {{"a.txt", Pattern(100, 2), true}}},
      {"127-character password, headers encrypted", password127, true, false, 0, false,
       {{"a.txt", Pattern(100, 3), true}, {"b.txt", Pattern(33, 4), true}}},
      {"non-ASCII password and name", "Pässwörd-Ключ-密码-𝄞", false, false, 0, true,
       {{"Grüße-данные.txt", Pattern(50, 5), true}}},
      {"encrypted solid archive", "secret", true, true, 0, false,
       {{"a", Pattern(20, 6), true}, {"b", Pattern(0, 7), true}, {"c", Pattern(4000, 8), true}}},
      {"encrypted volume set", "secret", true, false, 400, false,
       {{"big.bin", Pattern(1500, 9), true}, {"small.txt", "small", true}}},
      {"partly encrypted volume set", "secret", false, false, 256, true,
       {{"plain.bin", Pattern(700, 10), false}, {"hidden.bin", Pattern(701, 11), true}}},
  };
  for (const PeerCase& c : cases) {
    SCOPED_TRACE(c.label);
    [&] {  // a failed ASSERT ends only this row
      TempDir dir;
      rar_test::RarTestOptions options;
      options.password = c.password;
      options.encryptHeaders = c.encryptHeaders;
      options.solid = c.solid;
      options.volumeSize = c.volumeSize;
      options.distinctSalts = c.distinctSalts;
      // 7z reads an encrypted entry that spans volumes as one CBC stream.
      options.splitCbc = rar_test::SplitCbc::kOneStream;
      const auto volumes = rar_test::WriteRarTestArchive(dir / "set.part1.rar", c.entries, options);
      if (c.volumeSize != 0) {
        // Three volumes guarantee one that is neither first nor last.
        EXPECT_GE(volumes.size(), 3u);
        for (const std::string& volume : volumes) {
          EXPECT_LE(std::filesystem::file_size(volume), c.volumeSize) << volume;
        }
      } else {
        EXPECT_EQ(volumes.size(), 1u);
      }

      const std::string out = dir / "out";
      std::string log;
      const std::string passwordOption = c.password.empty() ? "" : "-p" + ShellQuote(c.password);
      ASSERT_EQ(SevenZip("x -y " + passwordOption + " -o" + ShellQuote(out) + " " +
                             ShellQuote(volumes.front()),
                         &log),
                0)
          << log;
      for (const auto& entry : c.entries) {
        EXPECT_EQ(ReadFile(out + "/" + entry.name), entry.data) << entry.name;
      }
      if (!c.password.empty()) {
        // Changes the first character: 7z cuts passwords after 127 characters.
        EXPECT_NE(SevenZip("t -p" + ShellQuote("~" + c.password.substr(1)) + " " +
                               ShellQuote(volumes.front()),
                           &log),
                  0)
            << log;
      }
    }();
  }
}

// 7z reads the other layout of split encrypted entries differently, so this
// one is checked by decrypting every part on its own.
TEST(RarTestWriter, EncryptsEachPartOnItsOwnWhenAsked) {
  const std::string data = Pattern(1000, 12);
  TempDir dir;
  rar_test::RarTestOptions options;
  options.password = "secret";
  options.volumeSize = 200;
  options.splitCbc = rar_test::SplitCbc::kFreshPerPart;
  const auto volumes =
      rar_test::WriteRarTestArchive(dir / "set.part01.rar", {{"x.bin", data, true}}, options);
  // The 1000 bytes alone would fill five volumes of 200, before any headers. It also ensures that
  // the first, middle and last parts checked at the end are different ones.
  ASSERT_GE(volumes.size(), 5u);
  EXPECT_EQ(std::filesystem::path(volumes[1]).filename(), "set.part02.rar");

  std::string joined;
  std::vector<std::uint32_t> splitFlags;
  for (const std::string& volume : volumes) {
    EXPECT_LE(std::filesystem::file_size(volume), options.volumeSize);
    for (Block& file : ReadBlocks(ReadFile(volume))) {
      if (file.type != 0x74) continue;
      // Bit 0x0001 marks a part continued from the previous volume, 0x0002 one that goes on in the
      // next.
      splitFlags.push_back(file.flags & 0x0003);
      const bool last = (file.flags & 0x0002) == 0;
      // Has to run before the decryption below, which works in place: parts other than the last
      // store the CRC of their encrypted bytes, while the last stores that of the whole plain
      // entry.
      EXPECT_EQ(Get32(file.header, 7 + 9),
                last ? rar_test::Crc32(data.data(), data.size())
                     : rar_test::Crc32(file.data.data(), file.data.size()));
      // Only the last part may carry padding, otherwise filler bytes would end up in the middle of
      // the joined data.
      if (!last) {
        EXPECT_EQ(file.data.size() % 16, 0u);
      }
      // A new decryptor for each part starts at the IV, so this succeeds only if the writer
      // restarted the chain there as well.
      rar::Rar3Decryptor(rar::DeriveRar3Key(options.password, SaltOf(file)))
          .Decrypt(Bytes(file.data), file.data.size());
      joined += file.data;
    }
  }
  EXPECT_EQ(joined.substr(0, data.size()), data);
  // The padding of the last part is still attached: 1000 bytes become 1015 / 16 * 16 = 1008.
  EXPECT_EQ(joined.size(), (data.size() + 15) / 16 * 16);
  EXPECT_EQ(splitFlags.front(), 0x0002u);
  EXPECT_EQ(splitFlags.back(), 0x0001u);
  for (std::size_t i = 1; i + 1 < splitFlags.size(); ++i) EXPECT_EQ(splitFlags[i], 0x0003u);
}

}  // namespace
