#include <gtest/gtest.h>

#include <nettle/arctwo.h>
#include <nettle/cbc.h>
#include <nettle/md5.h>

#include <string>
#include <vector>

#include "secrets/Crypto.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The cipher built straight from nettle's primitives, to check the stored
// form independently of CCrypto: MD5 key, RC2-128, CBC, zero IV.
struct ReferenceCipher {
  arctwo_ctx context{};

  explicit ReferenceCipher(const std::string& passPhrase) {
    md5_ctx hash;
    md5_init(&hash);
    md5_update(&hash, passPhrase.size(), reinterpret_cast<const std::uint8_t*>(passPhrase.data()));
    std::uint8_t key[MD5_DIGEST_SIZE];
    md5_digest(&hash, sizeof key, key);
    arctwo_set_key_ekb(&context, sizeof key, key, 128);
  }
  static void EncryptBlock(const void* c, std::size_t n, std::uint8_t* dst, const std::uint8_t* src) {
    arctwo_encrypt(static_cast<arctwo_ctx*>(const_cast<void*>(c)), n, dst, src);
  }
  static void DecryptBlock(const void* c, std::size_t n, std::uint8_t* dst, const std::uint8_t* src) {
    arctwo_decrypt(static_cast<arctwo_ctx*>(const_cast<void*>(c)), n, dst, src);
  }
  // Encrypts bytes that are already a whole number of blocks.
  Bytes EncryptBlocks(Bytes clear) {
    std::uint8_t iv[8] = {};
    cbc_encrypt(&context, &EncryptBlock, 8, iv, clear.size(), clear.data(), clear.data());
    return clear;
  }
  // Encrypts with PKCS #5 padding.
  Bytes Encrypt(Bytes clear) {
    const std::size_t padding = 8 - clear.size() % 8;
    clear.insert(clear.end(), padding, static_cast<std::uint8_t>(padding));
    return EncryptBlocks(clear);
  }
  // Decrypts without removing the padding.
  Bytes DecryptBlocks(Bytes encrypted) {
    std::uint8_t iv[8] = {};
    cbc_decrypt(&context, &DecryptBlock, 8, iv, encrypted.size(), encrypted.data(), encrypted.data());
    return encrypted;
  }
};

CCrypto& ProgramCipher() {
  static CCrypto cipher;
  static const bool ready = cipher.SetPassPhrase(secrets::CipherPassPhrase());
  EXPECT_TRUE(ready);
  return cipher;
}

Bytes Encrypted(const std::string& text) {
  Bytes out;
  EXPECT_TRUE(ProgramCipher().EncryptText(text, out));
  return out;
}

TEST(Crypto, ThePassPhraseIsTheBuildSetting) {
  EXPECT_STREQ(secrets::CipherPassPhrase(), "{7D2F9B03-5A6E-4B17-9C8D-03E6F1A4B725}");
}

TEST(Crypto, StoredSizeIsTheStringFormPaddedToWholeBlocks) {
  const std::pair<std::size_t, std::size_t> cases[] = {
      {0, 8}, {1, 8}, {6, 8}, {7, 16}, {254, 256}, {255, 264}, {65532, 65536}, {65533, 65544}, {65534, 65544},
  };
  for (const auto& [characters, stored] : cases) {
    EXPECT_EQ(Encrypted(std::string(characters, 'p')).size(), stored) << characters << " characters";
  }
}

TEST(Crypto, SameTextTwiceGivesTheSameBytes) {
  EXPECT_EQ(Encrypted("hunter2"), Encrypted("hunter2"));
  CCrypto other;
  ASSERT_TRUE(other.SetPassPhrase(secrets::CipherPassPhrase()));
  Bytes fromOther;
  ASSERT_TRUE(other.EncryptText("hunter2", fromOther));
  EXPECT_EQ(fromOther, Encrypted("hunter2"));
  EXPECT_NE(Encrypted("hunter2"), Encrypted("hunter3"));
}

TEST(Crypto, StagesTheThreeLengthForms) {
  ReferenceCipher reference(secrets::CipherPassPhrase());
  struct Case {
    std::size_t characters;
    Bytes header;
  };
  const Case cases[] = {
      {1, {0x01}},
      {254, {0xFE}},
      {255, {0xFF, 0xFF, 0x00}},
      {65533, {0xFF, 0xFD, 0xFF}},
      {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
  };
  // A failed ASSERT ends only its own row.
  const auto check = [&](const Case& c) {
    const std::string text(c.characters, 'q');
    Bytes clear = reference.DecryptBlocks(Encrypted(text));
    const std::size_t padding = clear.back();
    ASSERT_GE(padding, 1u);
    ASSERT_LE(padding, 8u);
    const auto paddingStart = clear.end() - static_cast<long>(padding);
    EXPECT_EQ(Bytes(paddingStart, clear.end()), Bytes(padding, padding));
    clear.erase(paddingStart, clear.end());
    Bytes expected = c.header;
    expected.insert(expected.end(), text.begin(), text.end());
    EXPECT_EQ(clear, expected);
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.characters) + " characters");
    check(c);
  }
}

TEST(Crypto, RoundTrips) {
  const std::string cases[] = {
      "", "x", "seven77", "pass word with spaces", "Ünïcödé € 秘密", std::string("nul\0inside", 10),
      std::string(254, 'a'), std::string(255, 'b'), std::string(65533, 'c'), std::string(65534, 'd'),
      std::string(70000, 'e'),
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(std::to_string(text.size()) + " bytes");
    std::string back = "unchanged?";
    EXPECT_TRUE(ProgramCipher().DecryptText(Encrypted(text), back));
    EXPECT_EQ(back, text);
  }
}

TEST(Crypto, ReadsValuesMadeByTheReferenceCipher) {
  ReferenceCipher reference(secrets::CipherPassPhrase());
  std::string text;
  ASSERT_TRUE(ProgramCipher().DecryptText(reference.Encrypt({0x03, 'a', 'b', 'c'}), text));
  EXPECT_EQ(text, "abc");
  // Bytes after the characters are not part of the text.
  ASSERT_TRUE(ProgramCipher().DecryptText(reference.Encrypt({0x01, 'z', 'y'}), text));
  EXPECT_EQ(text, "z");
}

TEST(Crypto, FailedDecryptionLeavesTheTextUnchanged) {
  ReferenceCipher reference(secrets::CipherPassPhrase());
  Bytes badPadding = reference.EncryptBlocks({0x01, 'x', 7, 7, 7, 7, 7, 9});
  Bytes zeroPadding = reference.EncryptBlocks({0x01, 'x', 0, 0, 0, 0, 0, 0});
  Bytes padsPastBlock = reference.EncryptBlocks({0x01, 'x', 9, 9, 9, 9, 9, 9});
  Bytes wrongKey;
  CCrypto other;
  ASSERT_TRUE(other.SetPassPhrase("{00000000-0000-0000-0000-000000000000}"));
  ASSERT_TRUE(other.EncryptText("secret", wrongKey));

  const std::pair<const char*, Bytes> cases[] = {
      {"5 bytes", {1, 2, 3, 4, 5}},
      {"empty", {}},
      {"9 bytes", Bytes(9, 0x42)},
      {"bad padding", badPadding},
      {"zero padding", zeroPadding},
      {"padding longer than a block", padsPastBlock},
      {"another pass phrase", wrongKey},
      {"length promising more than follows", reference.Encrypt({0x05, 'a', 'b'})},
      {"16-bit length cut short", reference.Encrypt({0xFF, 0x01})},
      {"16-bit length promising more", reference.Encrypt({0xFF, 0x00, 0x01, 'a'})},
      {"32-bit length cut short", reference.Encrypt({0xFF, 0xFF, 0xFF, 0x01, 0x00})},
      {"32-bit length promising more", reference.Encrypt({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})},
  };
  for (const auto& [what, bytes] : cases) {
    std::string text = "unchanged";
    EXPECT_FALSE(ProgramCipher().DecryptText(bytes, text)) << what;
    EXPECT_EQ(text, "unchanged") << what;
  }
}

TEST(Crypto, RefusesEveryOperationWithoutAPassPhrase) {
  CCrypto cipher;
  Bytes out = {9, 9};
  std::string text = "unchanged";
  EXPECT_FALSE(cipher.EncryptText("x", out));
  EXPECT_FALSE(cipher.EncryptBuffer(out));
  EXPECT_EQ(out, (Bytes{9, 9}));
  EXPECT_FALSE(cipher.DecryptBuffer(Encrypted("x")));
  EXPECT_FALSE(cipher.DecryptText(Encrypted("x"), text));
  EXPECT_EQ(text, "unchanged");
}

TEST(Crypto, BufferOperationsPassThroughTheStage) {
  const Bytes stored = Encrypted("through the stage");
  CCrypto cipher;
  ASSERT_TRUE(cipher.SetPassPhrase(secrets::CipherPassPhrase()));
  ASSERT_TRUE(cipher.DecryptBuffer(stored));
  Bytes again = {1, 2, 3};
  ASSERT_TRUE(cipher.EncryptBuffer(again));
  EXPECT_EQ(again, stored) << "the earlier contents are dropped";
}

TEST(Crypto, ALaterPassPhraseReplacesTheKey) {
  CCrypto cipher;
  ASSERT_TRUE(cipher.SetPassPhrase("first"));
  Bytes underFirst;
  ASSERT_TRUE(cipher.EncryptText("text", underFirst));
  ASSERT_TRUE(cipher.SetPassPhrase(secrets::CipherPassPhrase()));
  Bytes underProgram;
  ASSERT_TRUE(cipher.EncryptText("text", underProgram));
  EXPECT_EQ(underProgram, Encrypted("text"));
  EXPECT_NE(underFirst, underProgram);
}

}  // namespace
