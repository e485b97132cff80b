// A local date and time held as a day count: days since 30 December 1899 at
// midnight, the fraction being the time of day, with a validity status.
#pragma once

#include <optional>
#include <string>

namespace base {

struct OleDateTime {
  double days = 0.0;
  bool valid = false;

  static OleDateTime Now();
  static OleDateTime FromParts(int year, int month, int day, int hour, int minute, int second);
  // Parses "%m/%d/%Y %H:%M:%S" independently of the user's locale.
  static std::optional<OleDateTime> Parse(const std::string& text);
  // Formats as "%m/%d/%Y %H:%M:%S" independently of the user's locale.
  std::string Format() const;
};

}  // namespace base
