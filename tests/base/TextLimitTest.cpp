#include <gtest/gtest.h>

#include <string>

#include "base/TextLimit.h"

namespace {

struct LimitCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::string expected;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.name; }

class LimitUtf8Test : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitUtf8Test, CutsNeverInsideASequence) {
  EXPECT_EQ(base::LimitUtf8(GetParam().text, GetParam().limit), GetParam().expected);
}

// "\xC3\xA9" is a two-byte sequence, "\xE2\x82\xAC" a three-byte one.
INSTANTIATE_TEST_SUITE_P(
    Texts, LimitUtf8Test,
    testing::Values(LimitCase{"Shorter", "abc", 5, "abc"},
                    LimitCase{"ExactlyTheLimit", "abcde", 5, "abcde"},
                    LimitCase{"AsciiOver", "abcdef", 5, "abcde"},
                    LimitCase{"SequenceCrossingTheLimit", "abcd\xC3\xA9", 5, "abcd"},
                    LimitCase{"SequenceEndingAtTheLimit", "ab\xE2\x82\xAC" "x", 5, "ab\xE2\x82\xAC"},
                    LimitCase{"LongSequenceCrossingTheLimit", "abc\xE2\x82\xAC", 5, "abc"},
                    LimitCase{"ZeroLimit", "\xC3\xA9", 0, ""}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
