#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace orvel_nuv::json {

// A UTC instant with nanoseconds. A leap second keeps second 59 and carries
// 1'000'000'000 or more in `nanos`. Years run from -262143 to 262142.
struct DateTime {
  std::chrono::sys_seconds seconds{};
  std::uint32_t nanos = 0;

  static constexpr std::int64_t MIN_YEAR = -262143;
  static constexpr std::int64_t MAX_YEAR = 262142;

  // Milliseconds since 1970-01-01T00:00:00Z, floored; nothing outside the year range.
  static qelt2::expected<DateTime, std::string_view> from_millis(std::int64_t millis);
  // Whole seconds times 1000 plus the milliseconds of the nanoseconds (the rest dropped).
  std::int64_t millis() const;

  auto operator<=>(const DateTime&) const = default;
};

// Failure texts: "premature end of input", "input contains invalid characters",
// "input is out of range", "trailing input".
using DateTimeParse = qelt2::expected<DateTime, std::string_view>;

// The date-time field form: blanks around the parts, short fields, "UTC", offsets
// without a colon, signed years.
DateTimeParse parse_rfc3339_relaxed(std::string_view text);
// Exactly YYYY-MM-DD(T|t| )hh:mm:ss[.f+](Z|z|±hh:mm).
DateTimeParse parse_rfc3339_strict(std::string_view text);
// YYYY-MM-DDThh:mm:ss[.fff|.ffffff|.fffffffff]Z, second 60 for a leap second.
std::string format_rfc3339(const DateTime& value);

// Civil date from and to days since 1970-01-01 over the whole year range.
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day);
struct CivilDate {
  std::int64_t year;
  unsigned month;
  unsigned day;
};
CivilDate civil_from_days(std::int64_t days);

}  // namespace orvel_nuv::json
