#include "orvel_nuv/json/date_time.h"

#include <fmt/format.h>

namespace orvel_nuv::json {

namespace {

constexpr std::string_view TOO_SHORT = "premature end of input";
constexpr std::string_view INVALID = "input contains invalid characters";
constexpr std::string_view OUT_OF_RANGE = "input is out of range";
constexpr std::string_view TOO_LONG = "trailing input";

constexpr std::int64_t SECONDS_PER_DAY = 86400;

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

// A left-to-right cursor with the four failure kinds.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }
  void bump(std::size_t n = 1) { pos_ += n; }
  std::string_view rest() const { return text_.substr(pos_); }
  void blanks() {
    while (!at_end() && is_blank(peek())) ++pos_;
  }
  // Between min and max digits.
  qelt2::expected<std::int64_t, std::string_view> digits(std::size_t min, std::size_t max) {
    std::int64_t value = 0;
    std::size_t n = 0;
    while (n < max && !at_end() && is_digit(peek())) {
      value = value * 10 + (peek() - '0');
      ++pos_;
      ++n;
    }
    if (n >= min) return value;
    return qelt2::unexpected(at_end() ? TOO_SHORT : INVALID);
  }
  qelt2::expected<void, std::string_view> expect(char c) {
    if (at_end()) return qelt2::unexpected(TOO_SHORT);
    if (peek() != c) return qelt2::unexpected(INVALID);
    ++pos_;
    return {};
  }
  // `.` and one or more digits: the first nine are the nanoseconds.
  qelt2::expected<std::uint32_t, std::string_view> fraction() {
    ++pos_;
    if (at_end()) return qelt2::unexpected(TOO_SHORT);
    if (!is_digit(peek())) return qelt2::unexpected(INVALID);
    std::uint32_t nanos = 0;
    std::size_t n = 0;
    while (!at_end() && is_digit(peek())) {
      if (n < 9) nanos = nanos * 10 + static_cast<std::uint32_t>(peek() - '0');
      ++n;
      ++pos_;
    }
    for (; n < 9; ++n) nanos *= 10;
    return nanos;
  }
  // `+`, `-` or U+2212; gives +1 or -1, 0 when no sign is here.
  int sign() {
    if (at_end()) return 0;
    if (peek() == '+') return bump(), 1;
    if (peek() == '-') return bump(), -1;
    if (rest().starts_with("\u2212")) return bump(3), -1;
    return 0;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

#define DT_TRY(var, expr)                                 \
  auto var##_result = (expr);                             \
  if (!var##_result) return qelt2::unexpected(var##_result.error()); \
  auto var = *var##_result

DateTimeParse finish(const Fields& f) {
  if (f.month < 1 || f.month > 12 || f.year < DateTime::MIN_YEAR || f.year > DateTime::MAX_YEAR) {
    return qelt2::unexpected(OUT_OF_RANGE);
  }
  if (f.day < 1 || f.day > days_in_month(f.year, static_cast<unsigned>(f.month)) || f.hour > 23 || f.minute > 59 ||
      f.second > 60) {
    return qelt2::unexpected(OUT_OF_RANGE);
  }
  const std::int64_t days = days_from_civil(f.year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day));
  const std::int64_t second = f.second == 60 ? 59 : f.second;
  const std::int64_t local = days * SECONDS_PER_DAY + f.hour * 3600 + f.minute * 60 + second;
  DateTime out;
  out.seconds = std::chrono::sys_seconds(std::chrono::seconds(local - f.offset_seconds));
  out.nanos = f.nanos + (f.second == 60 ? 1'000'000'000u : 0u);
  const CivilDate utc = civil_from_days(floor_div(local - f.offset_seconds, SECONDS_PER_DAY));
  if (utc.year < DateTime::MIN_YEAR || utc.year > DateTime::MAX_YEAR) return qelt2::unexpected(OUT_OF_RANGE);
  return out;
}

qelt2::expected<std::int64_t, std::string_view> offset_minutes_check(std::int64_t hours, std::int64_t minutes) {
  if (minutes > 59 || hours > 23) return qelt2::unexpected(OUT_OF_RANGE);
  return hours * 3600 + minutes * 60;
}

}  // namespace

std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto yoe = static_cast<unsigned>(year - era * 400);
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CivilDate civil_from_days(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned day = doy - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2), month, day};
}

DateTimeParse parse_rfc3339_relaxed(std::string_view text) {
  Cursor c(text);
  Fields f;
  c.blanks();
  const int year_sign = c.sign();
  if (year_sign != 0) {
    DT_TRY(year, c.digits(1, 12));
    f.year = year_sign * year;
  } else {
    DT_TRY(year, c.digits(1, 4));
    f.year = year;
  }
  const auto dash_field = [&](std::int64_t& field) -> qelt2::expected<void, std::string_view> {
    c.blanks();
    if (auto ok = c.expect('-'); !ok) return ok;
    c.blanks();
    auto value = c.digits(1, 2);
    if (!value) return qelt2::unexpected(value.error());
    field = *value;
    return {};
  };
  if (auto ok = dash_field(f.month); !ok) return qelt2::unexpected(ok.error());
  if (auto ok = dash_field(f.day); !ok) return qelt2::unexpected(ok.error());
  if (c.at_end()) return qelt2::unexpected(TOO_SHORT);
  if (c.peek() != 'T' && c.peek() != 't' && c.peek() != ' ') return qelt2::unexpected(INVALID);
  c.bump();
  c.blanks();
  DT_TRY(hour, c.digits(1, 2));
  f.hour = hour;
  const auto colon_field = [&](std::int64_t& field) -> qelt2::expected<void, std::string_view> {
    c.blanks();
    if (auto ok = c.expect(':'); !ok) return ok;
    c.blanks();
    auto value = c.digits(1, 2);
    if (!value) return qelt2::unexpected(value.error());
    field = *value;
    return {};
  };
  if (auto ok = colon_field(f.minute); !ok) return qelt2::unexpected(ok.error());
  if (auto ok = colon_field(f.second); !ok) return qelt2::unexpected(ok.error());
  if (!c.at_end() && c.peek() == '.') {
    DT_TRY(nanos, c.fraction());
    f.nanos = nanos;
  }
  c.blanks();
  if (c.at_end()) return qelt2::unexpected(TOO_SHORT);
  if (c.peek() == 'Z' || c.peek() == 'z') {
    c.bump();
  } else if (c.rest().size() >= 3 && (c.rest()[0] | 0x20) == 'u' && (c.rest()[1] | 0x20) == 't' &&
             (c.rest()[2] | 0x20) == 'c') {
    c.bump(3);
  } else {
    const int sign = c.sign();
    if (sign == 0) return qelt2::unexpected(INVALID);
    DT_TRY(hours, c.digits(2, 2));
    while (!c.at_end() && (c.peek() == ':' || is_blank(c.peek()))) c.bump();
    DT_TRY(minutes, c.digits(2, 2));
    DT_TRY(offset, offset_minutes_check(hours, minutes));
    f.offset_seconds = sign * offset;
  }
  c.blanks();
  if (!c.at_end()) return qelt2::unexpected(TOO_LONG);
  return finish(f);
}

DateTimeParse parse_rfc3339_strict(std::string_view text) {
  if (text.size() < 19) return qelt2::unexpected(TOO_SHORT);
  Cursor c(text);
  Fields f;
  DT_TRY(year, c.digits(4, 4));
  f.year = year;
  if (auto ok = c.expect('-'); !ok) return qelt2::unexpected(ok.error());
  DT_TRY(month, c.digits(2, 2));
  f.month = month;
  if (auto ok = c.expect('-'); !ok) return qelt2::unexpected(ok.error());
  DT_TRY(day, c.digits(2, 2));
  f.day = day;
  if (c.peek() != 'T' && c.peek() != 't' && c.peek() != ' ') return qelt2::unexpected(INVALID);
  c.bump();
  DT_TRY(hour, c.digits(2, 2));
  f.hour = hour;
  if (auto ok = c.expect(':'); !ok) return qelt2::unexpected(ok.error());
  DT_TRY(minute, c.digits(2, 2));
  f.minute = minute;
  if (auto ok = c.expect(':'); !ok) return qelt2::unexpected(ok.error());
  DT_TRY(second, c.digits(2, 2));
  f.second = second;
  if (!c.at_end() && c.peek() == '.') {
    DT_TRY(nanos, c.fraction());
    f.nanos = nanos;
  }
  if (c.at_end()) return qelt2::unexpected(TOO_SHORT);
  if (c.peek() == 'Z' || c.peek() == 'z') {
    c.bump();
  } else {
    const int sign = c.sign();
    if (sign == 0) return qelt2::unexpected(INVALID);
    DT_TRY(hours, c.digits(2, 2));
    if (auto ok = c.expect(':'); !ok) return qelt2::unexpected(ok.error());
    DT_TRY(minutes, c.digits(2, 2));
    DT_TRY(offset, offset_minutes_check(hours, minutes));
    f.offset_seconds = sign * offset;
  }
  if (!c.at_end()) return qelt2::unexpected(TOO_LONG);
  return finish(f);
}

#undef DT_TRY

qelt2::expected<DateTime, std::string_view> DateTime::from_millis(std::int64_t millis) {
  static const std::int64_t MIN = days_from_civil(MIN_YEAR, 1, 1) * SECONDS_PER_DAY * 1000;
  static const std::int64_t MAX = (days_from_civil(MAX_YEAR + 1, 1, 1) * SECONDS_PER_DAY) * 1000 - 1;
  if (millis < MIN || millis > MAX) return qelt2::unexpected(std::string_view("invalid timestamp millis"));
  const std::int64_t seconds = floor_div(millis, 1000);
  const std::int64_t rest = millis - seconds * 1000;
  DateTime out;
  out.seconds = std::chrono::sys_seconds(std::chrono::seconds(seconds));
  out.nanos = static_cast<std::uint32_t>(rest) * 1'000'000u;
  return out;
}

std::int64_t DateTime::millis() const {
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
    out = fmt::format("{}{:04}", date.year < 0 ? '-' : '+', date.year < 0 ? -date.year : date.year);
  }
  out += fmt::format("-{:02}-{:02}T{:02}:{:02}:{:02}", date.month, date.day, second_of_day / 3600,
                     second_of_day / 60 % 60, second);
  if (nanos != 0) {
    if (nanos % 1'000'000 == 0) out += fmt::format(".{:03}", nanos / 1'000'000);
    else if (nanos % 1'000 == 0) out += fmt::format(".{:06}", nanos / 1'000);
    else out += fmt::format(".{:09}", nanos);
  }
  out += 'Z';
  return out;
}

}  // namespace orvel_nuv::json
