/*
 * Converts between RFC 3339 text, millisecond counts and DateTime, which holds UTC seconds plus
 * nanoseconds. Both parsers move a Cursor over the text to fill Fields, and `finish` then checks
 * the ranges and applies the offset. The strict parser also checks ranges on the way, so its first
 * error can differ from the relaxed one's. A leap second is stored as second 59 with a billion
 * added to the nanoseconds, and format_rfc3339 turns it back into 60. Calendar arithmetic goes
 * through days_from_civil and civil_from_days, which count days from 1970-01-01.
 */
#include "orvel_nuv/json/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace orvel_nuv::json {

namespace {

constexpr std::string_view TOO_SHORT = "premature end of input";
constexpr std::string_view INVALID = "input contains invalid characters";
constexpr std::string_view OUT_OF_RANGE = "input is out of range";
constexpr std::string_view TOO_LONG = "trailing input";

constexpr std::int64_t SECONDS_PER_DAY = 86400;
// Beyond every field's range: a long run of digits stays out of range instead of overflowing.
constexpr std::int64_t SATURATED = 1'000'000'000'000;

// Rounds down for a positive `b`, where plain division rounds toward zero: second -1 belongs to
// day -1, not day 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b < 0 ? 1 : 0); }

bool is_leap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned days_in_month(std::int64_t year, unsigned month) {
  static constexpr unsigned DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : DAYS[month - 1];
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

struct Fields {
  std::int64_t year = 0;
  std::int64_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::uint32_t nanos = 0;
  std::int64_t offset_seconds = 0;
};

// A left-to-right cursor. The first failure sticks: later steps do nothing, so a parse reads
// as its grammar and reports the first step that went wrong.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  // Failure is recognised by a non-empty text, so `fail` has to be given one.
  bool failed() const { return !error_.empty(); }
  std::string_view error() const { return error_; }
  bool at_end() const { return pos_ >= text_.size(); }
  // The next byte, or 0 at the end or after a failure.
  char peek() const { return failed() || at_end() ? '\0' : text_[pos_]; }
  std::string_view rest() const { return text_.substr(pos_); }
  // Does not check the end, and `substr` in `rest` throws once the position is past it; callers
  // advance only over bytes they have already matched.
  void bump(std::size_t n = 1) { pos_ += n; }
  void fail(std::string_view why) {
    if (!failed()) error_ = why;
  }

  void blanks() {
    while (!at_end() && is_blank(text_[pos_])) ++pos_;
  }
  // Between min and max digits.
  std::int64_t digits(std::size_t min, std::size_t max) {
    std::int64_t value = 0;
    std::size_t n = 0;
    while (!failed() && n < max && is_digit(peek())) {
      value = std::min<std::int64_t>(value * 10 + (peek() - '0'), SATURATED);
      ++pos_;
      ++n;
    }
    // After an earlier failure the loop reads nothing and this call is ignored, so the first error
    // is kept.
    if (n < min) fail(at_end() ? TOO_SHORT : INVALID);
    return value;
  }
  void expect(char c) {
    if (failed()) return;
    if (at_end()) return fail(TOO_SHORT);
    if (peek() != c) return fail(INVALID);
    ++pos_;
  }
  // After `.`: one or more digits, the first nine being the nanoseconds.
  std::uint32_t fraction() {
    ++pos_;
    if (at_end()) fail(TOO_SHORT);
    else if (!is_digit(peek())) fail(INVALID);
    std::uint32_t nanos = 0;
    std::size_t n = 0;
    while (!failed() && is_digit(peek())) {
      // Digits after the ninth are consumed but dropped, which truncates rather than rounds.
      if (n < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(peek() - '0');
      ++n;
      ++pos_;
    }
    // Scales a short fraction up to nanoseconds: ".5" reads 5 and is multiplied by ten eight
    // times, giving 500000000.
    for (; n < 9; ++n) nanos *= 10;
    return nanos;
  }
  // `+`, `-` or U+2212: +1 or -1; 0 when no sign is here.
  int sign() {
    if (peek() == '+') return bump(), 1;
    if (peek() == '-') return bump(), -1;
    // This sign takes three bytes in UTF-8, so it is matched on the rest of the text instead of
    // through `peek`.
    if (!failed() && rest().starts_with("\u2212")) return bump(3), -1;
    return 0;
  }
  // A range check of the fields read so far.
  void check(bool in_range) {
    if (!in_range) fail(OUT_OF_RANGE);
  }
  void separator() {
    if (at_end()) return fail(TOO_SHORT);
    if (peek() != 'T' && peek() != 't' && peek() != ' ') return fail(INVALID);
    bump();
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::string_view error_;
};

// The month is tested first because days_in_month uses it as an array index.
bool date_in_range(const Fields& f) {
  return f.month >= 1 && f.month <= 12 && f.year >= DateTime::MIN_YEAR && f.year <= DateTime::MAX_YEAR &&
         f.day >= 1 && f.day <= days_in_month(f.year, static_cast<unsigned>(f.month));
}
// Second 60 is accepted in any hour and minute, not just at the end of a day.
bool time_in_range(const Fields& f) { return f.hour <= 23 && f.minute <= 59 && f.second <= 60; }
bool offset_in_range(const Fields& f) { return f.offset_seconds > -86400 && f.offset_seconds < 86400; }

DateTimeParse finish(const Fields& f) {
  if (!date_in_range(f) || !time_in_range(f) || !offset_in_range(f)) return qelt2::unexpected(OUT_OF_RANGE);
  const std::int64_t days = days_from_civil(f.year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day));
  const std::int64_t second = f.second == 60 ? 59 : f.second;
  // Local time minus offset gives UTC: 01:30 at +02:00 becomes 23:30 on the day before.
  const std::int64_t utc = days * SECONDS_PER_DAY + f.hour * 3600 + f.minute * 60 + second - f.offset_seconds;
  const CivilDate date = civil_from_days(floor_div(utc, SECONDS_PER_DAY));
  // The offset can carry a valid local date across the first or last year, so the UTC year is
  // checked again.
  if (date.year < DateTime::MIN_YEAR || date.year > DateTime::MAX_YEAR) return qelt2::unexpected(OUT_OF_RANGE);
  DateTime out;
  out.seconds = std::chrono::sys_seconds(std::chrono::seconds(utc));
  // 23:59:60.5 is kept as second 59 with 1500000000 nanoseconds, which still fits 32 bits.
  out.nanos = f.nanos + (f.second == 60 ? 1'000'000'000u : 0u);
  return out;
}

// Hours and minutes of an offset; 24 hours or more and minutes above 59 are out of range.
std::int64_t offset_seconds(int sign, std::int64_t hours, std::int64_t minutes) {
  // A full day is just outside offset_in_range, so bad minutes are refused there without an error
  // path here.
  if (minutes > 59) return 86400;
  return sign * (hours * 3600 + minutes * 60);
}

bool is_utc_word(std::string_view rest) {
  // Setting bit 0x20 folds ASCII case. Whatever follows the three letters is left for the caller's
  // trailing check.
  return rest.size() >= 3 && (rest[0] | 0x20) == 'u' && (rest[1] | 0x20) == 't' && (rest[2] | 0x20) == 'c';
}

}  // namespace

std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yoe = static_cast<unsigned>(year - era * 400);
  // Days since 1 March. The -3 wraps in unsigned arithmetic and still yields month - 3, so March
  // is 0 and January is 10.
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 1970-01-01 has era 4, year 369 of the era and day 306 of the year: 584388 + 135080 - 719468 =
  // 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate civil_from_days(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  // Takes out the leap days before dividing. The last day of an era, 146096, becomes 145999 and
  // gives year 399, where a plain division by 365 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  // Undoes the March-based year: January and February go back to the following calendar year.
  return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2), month, day};
}

DateTimeParse parse_rfc3339_relaxed(std::string_view text) {
  Cursor c(text);
  Fields f;
  c.blanks();
  const int year_sign = c.sign();
  // An unsigned year stops after four digits, so "12024-" fails at the fifth digit; a signed year
  // may be of any length.
  f.year = year_sign == 0 ? c.digits(1, 4) : year_sign * c.digits(1, SIZE_MAX);
  for (std::int64_t* field : {&f.month, &f.day}) {
    c.blanks();
    c.expect('-');
    c.blanks();
    *field = c.digits(1, 2);
  }
  // No blanks are skipped before this step, since a space can itself be the separator.
  c.separator();
  c.blanks();
  f.hour = c.digits(1, 2);
  for (std::int64_t* field : {&f.minute, &f.second}) {
    c.blanks();
    c.expect(':');
    c.blanks();
    *field = c.digits(1, 2);
  }
  if (c.peek() == '.') f.nanos = c.fraction();
  c.blanks();
  // Text that stops before its offset is reported as too short, not as a missing sign.
  if (!c.failed() && c.at_end()) c.fail(TOO_SHORT);
  if (c.peek() == 'Z' || c.peek() == 'z') {
    c.bump();
  } else if (!c.failed() && is_utc_word(c.rest())) {
    c.bump(3);
  } else {
    const int sign = c.sign();
    if (sign == 0) c.fail(INVALID);
    // Hours and minutes need two digits each, with any run of colons and blanks, or nothing,
    // between them: "+0530" and "+05 : 30" both give 19800 seconds.
    const std::int64_t hours = c.digits(2, 2);
    while (c.peek() == ':' || (c.peek() != '\0' && is_blank(c.peek()))) c.bump();
    f.offset_seconds = offset_seconds(sign, hours, c.digits(2, 2));
  }
  c.blanks();
  if (!c.failed() && !c.at_end()) c.fail(TOO_LONG);
  if (c.failed()) return qelt2::unexpected(c.error());
  return finish(f);
}

DateTimeParse parse_rfc3339_strict(std::string_view text) {
  // Nineteen bytes is the length up to the seconds, as in 2024-01-02T03:04:05. Anything shorter is
  // reported as too short, whatever it contains.
  if (text.size() < 19) return qelt2::unexpected(TOO_SHORT);
  Cursor c(text);
  Fields f;
  f.year = c.digits(4, 4);
  c.expect('-');
  f.month = c.digits(2, 2);
  c.expect('-');
  f.day = c.digits(2, 2);
  // Checked before the time is read, so month 13 is reported even if a later part is malformed.
  c.check(date_in_range(f));
  c.separator();
  f.hour = c.digits(2, 2);
  c.expect(':');
  f.minute = c.digits(2, 2);
  c.expect(':');
  f.second = c.digits(2, 2);
  c.check(time_in_range(f));
  if (c.peek() == '.') f.nanos = c.fraction();
  if (!c.failed() && c.at_end()) c.fail(TOO_SHORT);
  if (c.peek() == 'Z' || c.peek() == 'z') {
    c.bump();
  } else {
    const int sign = c.sign();
    if (sign == 0) c.fail(INVALID);
    const std::int64_t hours = c.digits(2, 2);
    c.expect(':');
    f.offset_seconds = offset_seconds(sign, hours, c.digits(2, 2));
    c.check(offset_in_range(f));
  }
  if (!c.failed() && !c.at_end()) c.fail(TOO_LONG);
  if (c.failed()) return qelt2::unexpected(c.error());
  return finish(f);
}

qelt2::expected<DateTime, std::string_view> DateTime::from_millis(std::int64_t millis) {
  static const std::int64_t MIN = days_from_civil(MIN_YEAR, 1, 1) * SECONDS_PER_DAY * 1000;
  // The last millisecond before the year after MAX_YEAR begins.
  static const std::int64_t MAX = (days_from_civil(MAX_YEAR + 1, 1, 1) * SECONDS_PER_DAY) * 1000 - 1;
  if (millis < MIN || millis > MAX) return qelt2::unexpected(std::string_view("invalid timestamp millis"));
  // Rounding down keeps the remainder between 0 and 999: -1 gives second -1 and 999000000
  // nanoseconds.
  const std::int64_t seconds = floor_div(millis, 1000);
  const std::int64_t rest = millis - seconds * 1000;
  DateTime out;
  out.seconds = std::chrono::sys_seconds(std::chrono::seconds(seconds));
  out.nanos = static_cast<std::uint32_t>(rest) * 1'000'000u;
  return out;
}

std::int64_t DateTime::millis() const {
  // Anything below a millisecond is dropped. A leap second runs into the next one: 23:59:60.5
  // gives the same count as 00:00:00.5 of the following day.
  return seconds.time_since_epoch().count() * 1000 + static_cast<std::int64_t>(nanos / 1'000'000u);
}

std::string format_rfc3339(const DateTime& value) {
  const std::int64_t total = value.seconds.time_since_epoch().count();
  const std::int64_t days = floor_div(total, SECONDS_PER_DAY);
  const std::int64_t second_of_day = total - days * SECONDS_PER_DAY;
  const CivilDate date = civil_from_days(days);
  std::uint32_t nanos = value.nanos;
  std::int64_t second = second_of_day % 60;
  if (nanos >= 1'000'000'000u) {
    nanos -= 1'000'000'000u;
    second += 1;
  }
  std::string out;
  if (date.year >= 0 && date.year <= 9999) {
    out = fmt::format("{:04}", date.year);
  } else {
    // Years outside 0 to 9999 carry a sign and at least four digits: -5 is written as -0005, 12024
    // as +12024.
    out = fmt::format("{}{:04}", date.year < 0 ? '-' : '+', date.year < 0 ? -date.year : date.year);
  }
  out += fmt::format("-{:02}-{:02}T{:02}:{:02}:{:02}", date.month, date.day, second_of_day / 3600,
                     second_of_day / 60 % 60, second);
  // The shortest of three, six or nine digits that loses nothing is used: 500000000 gives .500 and
  // 1500000 gives .001500.
  if (nanos != 0) {
    if (nanos % 1'000'000 == 0) out += fmt::format(".{:03}", nanos / 1'000'000);
    else if (nanos % 1'000 == 0) out += fmt::format(".{:06}", nanos / 1'000);
    else out += fmt::format(".{:09}", nanos);
  }
  out += 'Z';
  return out;
}

}  // namespace orvel_nuv::json
