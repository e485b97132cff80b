#include <gtest/gtest.h>

#include <cmath>

#include "base/OleDateTime.h"

namespace {

constexpr double kOneSecond = 1.0 / 86400;

TEST(OleDateTime, DayCountFromParts) {
  struct Case {
    int year, month, day, hour, minute, second;
    double days;
  };
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},
      {1899, 12, 30, 6, 0, 0, 0.25},
      {1900, 1, 1, 0, 0, 0, 2.0},
      {2012, 7, 4, 0, 0, 0, 41094.0},
      {2012, 7, 4, 9, 5, 0, 41094.0 + (9 * 3600 + 5 * 60) / 86400.0},
      {2000, 2, 29, 23, 59, 59, 36585.0 + 86399 / 86400.0},
      // Before day 0 the whole days count back while the time still adds.
      {1899, 12, 29, 6, 0, 0, -1.25},
  };
  for (const auto& c : cases) {
    const base::OleDateTime date =
        base::OleDateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_TRUE(date.valid) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_NEAR(date.days, c.days, kOneSecond / 10) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(OleDateTime, ImpossiblePartsAreInvalid) {
  const int cases[][6] = {
      {2011, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2012, 13, 1, 0, 0, 0},
      {2012, 0, 1, 0, 0, 0},  {2012, 4, 31, 0, 0, 0}, {2012, 1, 0, 0, 0, 0},
      {2012, 1, 1, 24, 0, 0}, {2012, 1, 1, 0, 60, 0}, {2012, 1, 1, 0, 0, 60},
      {99, 1, 1, 0, 0, 0},    {10000, 1, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(base::OleDateTime::FromParts(c[0], c[1], c[2], c[3], c[4], c[5]).valid)
        << c[0] << "-" << c[1] << "-" << c[2] << " " << c[3] << ":" << c[4] << ":" << c[5];
  }
}

TEST(OleDateTime, ParsesTheFixedPattern) {
  const auto parsed = base::OleDateTime::Parse("07/04/2012 09:05:00");
  ASSERT_TRUE(parsed);
  EXPECT_NEAR(parsed->days, base::OleDateTime::FromParts(2012, 7, 4, 9, 5, 0).days, kOneSecond / 10);
  const auto short_fields = base::OleDateTime::Parse("7/4/2012 9:5:0");
  ASSERT_TRUE(short_fields);
  EXPECT_NEAR(short_fields->days, parsed->days, kOneSecond / 10);
}

TEST(OleDateTime, RejectsTextThatIsNoDateOfThePattern) {
  const char* cases[] = {
      "",
      "not a date",
      "2012-07-04 09:05:00",
      "07/04/12 09:05:00",
      "07/04/2012",
      "07/04/2012 09:05",
      "07/04/2012 09:05:00 ",
      " 07/04/2012 09:05:00",
      "07/04/2012  09:05:00",
      "007/04/2012 09:05:00",
      "13/01/2012 00:00:00",
      "02/30/2012 00:00:00",
      "07/04/2012 24:00:00",
      "07/04/2012 09:05:00pm",
      "04.07.2012 09:05:00",
  };
  for (const char* text : cases) EXPECT_FALSE(base::OleDateTime::Parse(text)) << '"' << text << '"';
}

TEST(OleDateTime, FormatsTheFixedPatternAndRoundTrips) {
  const std::pair<base::OleDateTime, const char*> cases[] = {
      {base::OleDateTime::FromParts(2012, 7, 4, 9, 5, 0), "07/04/2012 09:05:00"},
      {base::OleDateTime::FromParts(1999, 12, 31, 23, 59, 59), "12/31/1999 23:59:59"},
      {base::OleDateTime::FromParts(1899, 12, 29, 6, 0, 0), "12/29/1899 06:00:00"},
      {base::OleDateTime::FromParts(100, 1, 1, 0, 0, 0), "01/01/0100 00:00:00"},
      {base::OleDateTime{-0.25, true}, "12/30/1899 06:00:00"},
      // A hair before midnight rounds to the next day, not to 24:00:00.
      {base::OleDateTime{41094.0 - kOneSecond / 10, true}, "07/04/2012 00:00:00"},
  };
  for (const auto& [date, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(date.Format(), text);
    const auto parsed = base::OleDateTime::Parse(text);
    EXPECT_TRUE(parsed);
    if (parsed) {
      EXPECT_EQ(parsed->Format(), text);
    }
  }
  EXPECT_EQ(base::OleDateTime{}.Format(), "") << "an invalid date has no text";
  EXPECT_EQ((base::OleDateTime{NAN, true}.Format()), "");
}

TEST(OleDateTime, NowIsAValidDateOfThisEra) {
  const base::OleDateTime now = base::OleDateTime::Now();
  EXPECT_TRUE(now.valid);
  EXPECT_GT(now.days, base::OleDateTime::FromParts(2020, 1, 1, 0, 0, 0).days);
  EXPECT_TRUE(base::OleDateTime::Parse(now.Format()));
}

}  // namespace
