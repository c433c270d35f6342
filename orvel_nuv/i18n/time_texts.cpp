#include "orvel_nuv/i18n/time_texts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>

namespace orvel_nuv::i18n {

namespace {

// In the order of `TimePattern`; only %d, %m, %Y, %H, %M and %S occur.
constexpr std::array<std::string_view, 5> PATTERNS = {
    "%d.%m.%Y", "%d.%m.%Y %H:%M", "%H:%M:%S", "%H:%M:%S %d.%m.%Y", "%Y-%m-%d %H:%M:%S",
};

struct Fields {
  std::int64_t year;
  unsigned month, day, hour, minute, second;
};

Fields fields_at(const json::DateTime& at, std::chrono::seconds utc_offset) {
  const std::chrono::sys_seconds local = at.seconds + utc_offset;
  const auto day = std::chrono::floor<std::chrono::days>(local);
  const auto of_day = static_cast<unsigned>((local - day).count());
  // Not `year_month_day`: its years end at 32767, the date-time's go on.
  const json::CivilDate date = json::civil_from_days(day.time_since_epoch().count());
  const unsigned leap = at.nanos >= 1'000'000'000 ? 1 : 0;
  return {date.year, date.month, date.day, of_day / 3600, of_day / 60 % 60, of_day % 60 + leap};
}

void append_two_digits(std::string& out, unsigned value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

void append_year(std::string& out, std::int64_t year) {
  if (year < 0 || year > 9999) {
    out += fmt::format("{:04}", year);
    return;
  }
  // By hand in the usual case: a readings table labels each of its rows with a date.
  append_two_digits(out, static_cast<unsigned>(year / 100));
  append_two_digits(out, static_cast<unsigned>(year % 100));
}

std::string text_of(const Fields& fields, TimePattern pattern) {
  const std::string_view format = PATTERNS[static_cast<std::size_t>(pattern)];
  std::string out;
  out.reserve(format.size() + 2);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    switch (format[++i]) {
      case 'Y': append_year(out, fields.year); break;
      case 'm': append_two_digits(out, fields.month); break;
      case 'd': append_two_digits(out, fields.day); break;
      case 'H': append_two_digits(out, fields.hour); break;
      case 'M': append_two_digits(out, fields.minute); break;
      case 'S': append_two_digits(out, fields.second); break;
    }
  }
  return out;
}

// The zone is asked at the clock's own resolution, which reaches about 292 years either side of
// 1970; an instant beyond takes the offset at the nearest end.
std::chrono::system_clock::time_point zone_instant(std::chrono::sys_seconds at) {
  using Clock = std::chrono::system_clock;
  const auto first = std::chrono::ceil<std::chrono::seconds>(Clock::time_point::min());
  const auto last = std::chrono::floor<std::chrono::seconds>(Clock::time_point::max());
  return std::clamp(at, first, last);
}

}  // namespace

std::string utc_time_text(const json::DateTime& at, TimePattern pattern) {
  return text_of(fields_at(at, std::chrono::seconds(0)), pattern);
}

std::string local_time_text(const json::DateTime& at, TimePattern pattern) {
  const auto offset = qelt2::async_runtime::time_zone().local(zone_instant(at.seconds)).utc_offset;
  return text_of(fields_at(at, offset), pattern);
}

json::DateTime local_wall_time_instant(std::chrono::sys_seconds wall) {
  const auto offset_at = [](std::chrono::sys_seconds at) {
    return qelt2::async_runtime::time_zone().local(zone_instant(at)).utc_offset;
  };
  // The offset at the wall time read as UTC is off by at most one change; one more look settles it.
  const auto first = offset_at(wall);
  return json::DateTime{.seconds = wall - offset_at(wall - first)};
}

unsigned monday_first_weekday(const qelt2::async_runtime::LocalTime& time) { return (time.weekday + 6) % 7; }

}  // namespace orvel_nuv::i18n
