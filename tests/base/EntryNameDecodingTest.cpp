// Names of archive entries decoded from the OEM code page of the user's
// locale, by the locale's name alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/EntryNameDecoding.h"
#include "TestHarness.h"

namespace {

TEST(EntryNameDecoding, TheLocaleNameGivesItsOemCodePage) {
  struct Case {
    const char* locale;
    int codePage;
  };
  const Case cases[] = {
      {"ru_RU.UTF-8", 866}, {"uk_UA.UTF-8", 866}, {"be_BY.UTF-8", 866}, {"bg_BG", 866},
      {"zh_CN.UTF-8", 936}, {"zh_SG.GBK", 936},   {"zh_TW.UTF-8", 950}, {"zh_HK.UTF-8", 950},
      {"ja_JP.UTF-8", 932}, {"ko_KR.EUC-KR", 949}, {"el_GR.UTF-8", 737}, {"tr_TR.UTF-8", 857},
      {"cs_CZ.UTF-8", 852}, {"pl_PL", 852},       {"hu_HU.UTF-8", 852}, {"sk_SK.UTF-8", 852},
      {"sl_SI.UTF-8", 852}, {"hr_HR.UTF-8", 852}, {"ro_RO.UTF-8", 852}, {"de_DE.UTF-8@euro", 850},
      {"fr_FR.UTF-8", 850}, {"en_GB.UTF-8", 850}, {"en_US.UTF-8", 437}, {"C", 437},
      {"C.UTF-8", 437},     {"POSIX", 437},       {"", 437},            {"xx_YY.UTF-8", 437},
      // A language code that merely starts like a listed one is not it.
      {"rup_MK", 437},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(base::OemCodePageForLocale(test.locale), test.codePage) << test.locale;
  }
}

TEST(EntryNameDecoding, TheFirstSetLocaleVariableDecides) {
  struct Case {
    const char* all;
    const char* ctype;
    const char* lang;
    int codePage;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", "ru_RU.UTF-8", "el_GR.UTF-8", 932},
      {"", "ru_RU.UTF-8", "el_GR.UTF-8", 866},
      {nullptr, nullptr, "el_GR.UTF-8", 737},
      {nullptr, nullptr, nullptr, 437},
  };
  const auto value = [](const char* text) {
    return text ? std::optional<std::string>(text) : std::nullopt;
  };
  for (const auto& test : cases) {
    const testing_support::ScopedEnvironment locale(testing_support::ScopedEnvironment::Values{
        {"LC_ALL", value(test.all)}, {"LC_CTYPE", value(test.ctype)}, {"LANG", value(test.lang)}});
    EXPECT_EQ(base::OemCodePageOfUser(), test.codePage) << (test.lang ? test.lang : "(none)");
  }
}

TEST(EntryNameDecoding, Utf8IsRecognisedStrictly) {
  struct Case {
    const char* what;
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"ASCII", "plain.txt", true},
      {"two to four bytes", "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", true},
      {"lone continuation byte", "a\x80", false},
      {"cut short at the end", "a\xE6\x97", false},
      {"overlong slash", "\xC0\xAF", false},
      {"surrogate", "\xED\xA0\x80", false},
      {"past Unicode", "\xF4\x90\x80\x80", false},
      {"CP866 text", "\x8F\xE0\xA8\xA2\xA5\xE2", false},
  };
  for (const auto& test : cases) EXPECT_EQ(base::IsValidUtf8(test.text), test.valid) << test.what;
}

TEST(EntryNameDecoding, NamesThatAreNotUtf8AreDecodedWithTheCodePage) {
  struct Case {
    const char* what;
    std::string stored;
    int codePage;
    std::string expected;
  };
  const Case cases[] = {
      {"Russian in CP866", "\x8F\xE0\xA8\xA2\xA5\xE2.txt", 866, "Привет.txt"},
      // The second byte of 表 is the byte of "\": it must not split the name.
      {"Japanese in CP932", "\x95\x5C\x8E\xA6.txt", 932, "表示.txt"},
      {"Western in CP437", "caf\x82.txt", 437, "café.txt"},
      {"Greek in CP737", "\x80\x81\x82", 737, "ΑΒΓ"},
      {"Chinese in CP936", "\xD6\xD0\xCE\xC4", 936, "中文"},
      {"valid UTF-8 stays whatever the code page", "Привет.txt", 866, "Привет.txt"},
      {"bytes the code page lacks are replaced", "a\x80\xFF.txt", 932, "a\xEF\xBF\xBD\xEF\xBF\xBD.txt"},
      {"a code page the system lacks replaces every byte", "caf\x82", 99999, "caf\xEF\xBF\xBD"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(base::EntryNameAsUtf8(test.stored, test.codePage), test.expected) << test.what;
  }
}

TEST(EntryNameDecoding, CodePageZeroTakesTheUsersLocale) {
  const std::pair<const char*, std::string> cases[] = {{"ru_RU.UTF-8", "Привет"}, {"C", "Åα¿óÑΓ"}};
  for (const auto& [locale, name] : cases) {
    const testing_support::ScopedEnvironment environment(testing_support::ScopedEnvironment::Values{{"LC_ALL", locale}});
    EXPECT_EQ(base::EntryNameAsUtf8("\x8F\xE0\xA8\xA2\xA5\xE2", 0), name) << locale;
  }
}

}  // namespace
