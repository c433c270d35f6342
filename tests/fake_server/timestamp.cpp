/*
 * Converts between RFC 3339 text and UTC time points in milliseconds. parse_time reads the date
 * and time at fixed positions, then an optional fraction and a required zone, and gives nullopt
 * when a part does not match or text is left over. format_time writes whole seconds, so a fraction
 * that was parsed is lost when the time is formatted again.
 */
#include "tests/fake_server/timestamp.h"

#include <charconv>
#include <cstdio>

namespace tests::fake_server {

namespace {

bool read_number(std::string_view text, std::size_t pos, std::size_t width, int& out) {
  if (pos + width > text.size()) return false;
  const char* first = text.data() + pos;
  const auto [end, ec] = std::from_chars(first, first + width, out);
  // from_chars stops at the first character that does not fit, so the end is compared too: "1:"
  // with width 2 reads 1 but is refused.
  return ec == std::errc() && end == first + width;
}

bool is_at(std::string_view text, std::size_t pos, char c) { return pos < text.size() && text[pos] == c; }

}  // namespace

std::optional<TimePoint> parse_time(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!read_number(text, 0, 4, year) || !is_at(text, 4, '-') || !read_number(text, 5, 2, month) ||
      !is_at(text, 7, '-') || !read_number(text, 8, 2, day) || !(is_at(text, 10, 'T') || is_at(text, 10, 't')) ||
      !read_number(text, 11, 2, hour) || !is_at(text, 13, ':') || !read_number(text, 14, 2, minute) ||
      !is_at(text, 16, ':') || !read_number(text, 17, 2, second))
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // ok() refuses dates such as 30 February. Second 60 is let through for leap seconds and carries
  // over: 23:59:60 becomes 00:00:00 of the next day.
  if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;
  std::size_t pos = 19;
  int millis = 0;
  if (is_at(text, pos, '.')) {
    int scale = 100;
    ++pos;
    const std::size_t digits = pos;
    // Each digit weighs a tenth of the one before: ".5" gives 500 and ".1239" gives 123, as the
    // scale is 0 from the fourth digit on.
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10) millis += (text[pos] - '0') * scale;
    if (pos == digits) return std::nullopt;
  }
  int offset_minutes = 0;
  if (is_at(text, pos, 'Z') || is_at(text, pos, 'z')) {
    ++pos;
  } else if (is_at(text, pos, '+') || is_at(text, pos, '-')) {
    int oh = 0, om = 0;
    if (!read_number(text, pos + 1, 2, oh) || !is_at(text, pos + 3, ':') || !read_number(text, pos + 4, 2, om))
      return std::nullopt;
    offset_minutes = (text[pos] == '+' ? 1 : -1) * (oh * 60 + om);
    pos += 6;
  } else {
    return std::nullopt;
  }
  if (pos != text.size()) return std::nullopt;
  using namespace std::chrono;
  // Subtracting the offset leads to UTC: 10:20 at +05:00 gives 10 hours and 20 - 300 = -280
  // minutes, which is 05:20.
  return sys_days(date) + hours(hour) + minutes(minute - offset_minutes) + seconds(second) + milliseconds(millis);
}

std::string format_time(TimePoint time) {
  using namespace std::chrono;
  // floor rounds down before 1970 too, so the time within the day is not negative.
  const auto day = floor<days>(time);
  const year_month_day date(day);
  const hh_mm_ss clock(floor<seconds>(time - day));
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

TimePoint now() { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

}  // namespace tests::fake_server
