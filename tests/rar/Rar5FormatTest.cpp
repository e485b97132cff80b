// The RAR 5 layer below the run: its field reader, its block parser on the
// fixtures, its key derivation against nettle's PBKDF2, and the checks of
// entry data (AES-256, keyed CRC and BLAKE2sp) on the fixtures' stored
// entries.
#include <gtest/gtest.h>
#include <nettle/pbkdf2.h>

#include <functional>
#include <map>
#include <optional>

#include "format/rar/EntryChecksum.h"
#include "format/rar/Rar5Crypto.h"
#include "format/rar/Rar5Fields.h"
#include "format/rar/RarPackedData.h"
#include "format/rar/RarSet.h"
#include "RarTestSupport.h"

using namespace rar_test;

namespace {

struct VintCase {
  std::vector<std::uint8_t> bytes;
  std::optional<std::uint64_t> value;  // none: the read fails
  std::size_t length = 0;
};

TEST(Rar5Fields, VariableLengthIntegers) {
  const VintCase cases[] = {
      {{0x00}, 0, 1},
      {{0x7F}, 0x7F, 1},
      {{0x80, 0x01}, 0x80, 2},
      {{0xFF, 0x7F, 0xAA}, 0x3FFF, 2},
      // A preallocated field: zero groups with the continuation bit set.
      {{0x80, 0x80, 0x80, 0x00}, 0, 4},
      {{0x85, 0x80, 0x80, 0x00}, 5, 4},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}, UINT64_MAX, 10},
      // Past 64 bits, eleven bytes, and the end in the middle.
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}, std::nullopt},
      {{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, std::nullopt},
      {{0x80, 0x80}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const VintCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    rar::Rar5Fields fields(c.bytes.data(), c.bytes.size());
    std::uint64_t value = 12345;
    EXPECT_EQ(fields.Vint(&value), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(value, *c.value);
      EXPECT_EQ(fields.Position(), c.length);
    } else {
      EXPECT_TRUE(fields.Failed());
      // Nothing reads after a failure.
      std::uint8_t byte = 0;
      EXPECT_FALSE(fields.Byte(&byte));
    }
  }
}

TEST(Rar5Fields, ReadsStopAtTheEnd) {
  const std::uint8_t bytes[] = {1, 2, 3, 4, 5, 6};
  rar::Rar5Fields fields(bytes, sizeof bytes);
  std::uint32_t word = 0;
  rar::Rar5Fields part(nullptr, 0);
  ASSERT_TRUE(fields.Take(2, &part));
  EXPECT_EQ(part.Left(), 2u);
  EXPECT_FALSE(part.Word32(&word));
  EXPECT_TRUE(fields.Word32(&word));
  EXPECT_EQ(word, 0x06050403u);
  EXPECT_FALSE(fields.Skip(1));
}

// 2^count, 2^count + 16 and 2^count + 32 rounds of nettle's PBKDF2.
TEST(Rar5Crypto, KeysAreThoseOfPbkdf2AtThreeRoundCounts) {
  const std::string password = "p\xC3\xA4ss";
  rar::Rar5Salt salt{};
  for (std::size_t i = 0; i < salt.size(); ++i) salt[i] = static_cast<std::uint8_t>(i * 13 + 1);
  const std::uint8_t count = 6;
  const auto pbkdf2 = [&](unsigned rounds) {
    std::array<std::uint8_t, 32> out{};
    pbkdf2_hmac_sha256(password.size(), reinterpret_cast<const std::uint8_t*>(password.data()),
                       rounds, salt.size(), salt.data(), out.size(), out.data());
    return out;
  };
  const rar::Rar5Keys keys = rar::DeriveRar5Keys(password, salt, count);
  EXPECT_EQ(keys.key, pbkdf2(64));
  EXPECT_EQ(keys.hashKey, pbkdf2(64 + 16));
  const auto last = pbkdf2(64 + 32);
  std::array<std::uint8_t, 8> folded{};
  for (std::size_t i = 0; i < last.size(); ++i) folded[i % 8] ^= last[i];
  EXPECT_EQ(keys.passwordCheck, folded);
  // Only the first 127 UTF-16 units of a password count.
  EXPECT_EQ(rar::DeriveRar5Keys(std::string(127, 'k'), salt, count).key,
            rar::DeriveRar5Keys(std::string(130, 'k'), salt, count).key);
  EXPECT_NE(rar::DeriveRar5Keys(std::string(126, 'k'), salt, count).key,
            rar::DeriveRar5Keys(std::string(127, 'k'), salt, count).key);
}

WholeSet Scan(const std::string& path, const std::optional<std::string>& password) {
  return ReadWholeSet(path, password);
}

std::vector<rar::SetItem::Kind> ItemKinds(const WholeSet& set) {
  std::vector<rar::SetItem::Kind> kinds;
  for (const rar::SetItem& item : set.items) kinds.push_back(item.kind);
  return kinds;
}

class Rar5Fixture : public testing::TestWithParam<const char*> {};

// The files the peers extracted are the set's newest file entries, with
// their sizes; folders and links are entries of their own kind.
TEST_P(Rar5Fixture, ListsTheEntriesThePeersExtracted) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const Fixture& fixture = FixtureNamed(GetParam());
  const WholeSet set = Scan(fixture.path, fixture.password);
  EXPECT_EQ(set.start.signature, rar::Signature::kRar5);
  std::map<std::string, std::uint64_t> files;
  for (const rar::SetItem& item : set.items) {
    ASSERT_TRUE(item.kind == rar::SetItem::kEntry || item.kind == rar::SetItem::kVolume)
        << item.kind << " " << item.text;
    if (item.kind != rar::SetItem::kEntry) continue;
    const rar::SetEntry& entry = item.entry;
    EXPECT_TRUE(entry.complete && !entry.truncated && !entry.continued) << entry.header.name;
    EXPECT_TRUE(entry.header.rar5);
    if (entry.header.IsDirectory() || entry.header.OldVersion()) continue;
    if (entry.header.redirection.kind == rar::Redirection::kUnixSymlink) {
      EXPECT_EQ(fixture.expected.at(entry.header.name).target, entry.header.redirection.target);
      continue;
    }
    files[entry.header.name] = entry.header.unpSize;
  }
  std::map<std::string, std::uint64_t> expected;
  for (const auto& [path, item] : fixture.expected) {
    if (item.kind == "file") expected[path] = item.size;
  }
  EXPECT_EQ(files, expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Rar5Fixture,
                         testing::Values("rar5-blake.rar", "rar5-crc.sfx", "rar5-hlink.rar",
                                         "rar5-hpsw.rar", "rar5-psw-blake.rar", "rar5-psw.rar",
                                         "rar5-solid.rar", "rar5-subdirs.rar",
                                         "rar5-symlink-unix.rar", "rar5-versions.rar",
                                         "rar5-vols.part1.rar", "test_read_format_rar5_arm.rar",
                                         "test_read_format_rar5_compressed.rar",
                                         "test_read_format_rar5_multiarchive_solid.part01.rar",
                                         "test_read_format_rar5_multiple_files_solid.rar",
                                         "test_read_format_rar5_win32.rar"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(Rar5Headers, EncryptedHeadersNeedTheRightPassword) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const std::string path = Rar5FixturesDir() + "/rar5-hpsw.rar";
  const WholeSet none = Scan(path, std::nullopt);
  EXPECT_EQ(none.start.signature, rar::Signature::kRar5);
  EXPECT_EQ(ItemKinds(none), std::vector<rar::SetItem::Kind>{rar::SetItem::kNeedPassword});
  EXPECT_TRUE(none.entries.empty());
  const WholeSet wrong = Scan(path, "Password");
  EXPECT_EQ(ItemKinds(wrong), std::vector<rar::SetItem::Kind>{rar::SetItem::kBadPassword});
  EXPECT_TRUE(wrong.entries.empty());
  const WholeSet right = Scan(path, "password");
  EXPECT_EQ(right.entries.size(), 2u);
  EXPECT_EQ(right.start.mainFlags & rar::kMainEncryptedHeaders, rar::kMainEncryptedHeaders);
}

TEST(Rar5Headers, AVolumeSetIsJoinedWithThePartsPackedCrcs) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const WholeSet set = Scan(Rar5FixturesDir() + "/rar5-vols.part1.rar", std::nullopt);
  ASSERT_EQ(set.volumes.size(), 3u);
  EXPECT_EQ(set.start.mainFlags & (rar::kMainVolume | rar::kMainFirstVolume),
            rar::kMainVolume | rar::kMainFirstVolume);
  ASSERT_EQ(set.entries.size(), 2u);
  const rar::SetEntry& big = set.entries[0];
  ASSERT_EQ(big.parts.size(), 3u);
  EXPECT_TRUE(big.parts[0].hasPackedCrc && big.parts[1].hasPackedCrc);
  EXPECT_FALSE(big.parts[2].hasPackedCrc);
  EXPECT_EQ(big.crc, 0x509ad74cu);
  // A later volume says that it is one.
  rar::RarVolume second;
  ASSERT_TRUE(second.Open(Rar5FixturesDir() + "/rar5-vols.part2.rar"));
  ASSERT_EQ(second.Identify(), rar::Signature::kRar5);
  EXPECT_FALSE(second.IsFirstVolume(nullptr));
}

struct StoredCase {
  const char* fixture;
  const char* entry;
};

class Rar5StoredEntry : public testing::TestWithParam<StoredCase> {};

// The stored entries' data, decrypted where they are encrypted, match the
// checks their headers hold (keyed where the entry asks for it), and
// damage does not.
TEST_P(Rar5StoredEntry, DataMatchTheirChecks) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const Fixture& fixture = FixtureNamed(GetParam().fixture);
  std::optional<rar::RarKeyring> keys;
  if (fixture.password) keys.emplace(*fixture.password);
  const WholeSet set = Scan(fixture.path, fixture.password);
  const rar::SetEntry* found = nullptr;
  for (const rar::SetEntry& entry : set.entries) {
    if (entry.header.name == GetParam().entry) found = &entry;
  }
  ASSERT_NE(found, nullptr);
  ASSERT_EQ(found->header.method, rar::kMethodStored);
  for (const bool damaged : {false, true}) {
    rar::PackedDataReader reader(*found, keys ? &*keys : nullptr);
    rar::EntryChecksum checksum(*found, keys ? &*keys : nullptr);
    std::vector<std::uint8_t> block(4096);
    std::uint64_t left = found->header.unpSize;
    bool first = true;
    while (left > 0) {
      std::size_t got = 0;
      ASSERT_TRUE(reader.Read(block.data(), block.size(), &got));
      ASSERT_GT(got, 0u);
      if (damaged && first) block[7] ^= 0x20;
      first = false;
      const std::size_t use = static_cast<std::size_t>(std::min<std::uint64_t>(got, left));
      checksum.Update(block.data(), use);
      left -= use;
    }
    EXPECT_EQ(checksum.Matches(), !damaged);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Rar5StoredEntry,
    testing::Values(StoredCase{"rar5-psw.rar", "stest2.txt"},        // AES-256, keyed CRC
                    StoredCase{"rar5-blake.rar", "stest2.txt"},      // BLAKE2sp
                    StoredCase{"rar5-psw-blake.rar", "stest2.txt"},  // AES-256, keyed BLAKE2sp
                    StoredCase{"rar5-hpsw.rar", "stest2.txt"},       // encrypted headers too
                    StoredCase{"rar5-vols.part1.rar", "vols/bigfile.txt"}),  // three parts
    [](const testing::TestParamInfo<StoredCase>& info) {
      std::string name = std::string(info.param.fixture);
      for (char& c : name) {
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

TEST(Rar5Crypto, ThePasswordCheckValueTellsAWrongPassword) {
  SKIP_WITHOUT_RAR5_FIXTURES();
  const WholeSet set = Scan(Rar5FixturesDir() + "/rar5-psw.rar", std::nullopt);
  ASSERT_FALSE(set.entries.empty());
  const rar::Rar5Encryption& encryption = set.entries[0].header.rar5Encryption;
  ASSERT_TRUE(encryption.supported && encryption.hasCheck);
  const auto verdict = [&](const std::string& password, const rar::Rar5CheckValue& stored) {
    const rar::Rar5Keys keys = rar::DeriveRar5Keys(password, encryption.salt, encryption.kdfCount);
    return rar::CheckRar5Password(keys, stored);
  };
  EXPECT_EQ(verdict("password", encryption.check), rar::PasswordVerdict::kRight);
  EXPECT_EQ(verdict("Password", encryption.check), rar::PasswordVerdict::kWrong);
  rar::Rar5CheckValue damaged = encryption.check;
  damaged[2] ^= 1;  // the value no longer matches its own checksum
  EXPECT_EQ(verdict("password", damaged), rar::PasswordVerdict::kUnknown);
}

}  // namespace
