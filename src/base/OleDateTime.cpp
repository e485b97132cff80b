#include "OleDateTime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace base {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// Beyond the years 100 to 9999 (in either direction) a count names no date.
constexpr double kMaxDayCount = 3e6;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Day 0 of the count: 30 December 1899.
const std::int64_t kEpochDays = DaysFromCivil(1899, 12, 30);

// Reads one to `maxDigits` decimal digits at `pos`; advances `pos`.
bool ReadNumber(const std::string& text, std::size_t& pos, std::size_t minDigits,
                std::size_t maxDigits, int& value) {
  std::size_t digits = 0;
  value = 0;
  while (pos < text.size() && digits < maxDigits && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  return digits >= minDigits;
}

bool Expect(const std::string& text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

OleDateTime OleDateTime::Now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!::localtime_r(&now, &local)) return {};
  return FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                   local.tm_min, local.tm_sec);
}

OleDateTime OleDateTime::FromParts(int year, int month, int day, int hour, int minute,
                                   int second) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59) {
    return {};
  }
  const std::int64_t dayNumber = DaysFromCivil(year, month, day) - kEpochDays;
  const double timeOfDay =
      static_cast<double>(hour * 3600 + minute * 60 + second) / kSecondsPerDay;
  // Before day 0 the count runs backwards while the time of day still adds
  // its fraction in magnitude: 29 December 1899 06:00 is -1.25.
  const double days = dayNumber >= 0 ? static_cast<double>(dayNumber) + timeOfDay
                                      : static_cast<double>(dayNumber) - timeOfDay;
  return {days, true};
}

std::optional<OleDateTime> OleDateTime::Parse(const std::string& text) {
  std::size_t pos = 0;
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  if (!ReadNumber(text, pos, 1, 2, month) || !Expect(text, pos, '/') ||
      !ReadNumber(text, pos, 1, 2, day) || !Expect(text, pos, '/') ||
      !ReadNumber(text, pos, 4, 4, year) || !Expect(text, pos, ' ') ||
      !ReadNumber(text, pos, 1, 2, hour) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 1, 2, minute) || !Expect(text, pos, ':') ||
      !ReadNumber(text, pos, 1, 2, second) || pos != text.size()) {
    return std::nullopt;
  }
  const OleDateTime parsed = FromParts(year, month, day, hour, minute, second);
  if (!parsed.valid) return std::nullopt;
  return parsed;
}

std::string OleDateTime::Format() const {
  if (!valid || !std::isfinite(days)) return "";
  const double wholeDays = std::trunc(days);
  if (std::fabs(wholeDays) > kMaxDayCount) return "";
  std::int64_t dayNumber = static_cast<std::int64_t>(wholeDays);
  std::int64_t seconds = std::llround(std::fabs(days - wholeDays) * kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {
    // Rounded up to the next midnight, which lies further from day 0.
    seconds = 0;
    dayNumber += days >= 0 ? 1 : -1;
  }
  const CivilDate date = CivilFromDays(dayNumber + kEpochDays);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04lld %02d:%02d:%02d", date.month, date.day,
                static_cast<long long>(date.year), static_cast<int>(seconds / 3600),
                static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
  return buffer;
}

}  // namespace base
