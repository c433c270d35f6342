/*
 * Reads integers and floats from text under a strict grammar, giving an error kind instead of a
 * partial result. Both readers strip one sign, check the characters themselves and then call a
 * library conversion, so that conversion sees nothing but well-formed input. The finite readers
 * are a filter on top of the float reader.
 */
#include "qelt2/core/number_parse.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace qelt2 {

std::string_view to_string(ParseIntError error) {
  switch (error) {
    case ParseIntError::Empty: return "cannot parse integer from empty string";
    case ParseIntError::InvalidDigit: return "invalid digit found in string";
    case ParseIntError::PosOverflow: return "number too large to fit in target type";
    case ParseIntError::NegOverflow: return "number too small to fit in target type";
  }
  // Reached only by a value outside the enum, as the switch covers each enumerator.
  return "";
}

std::string_view to_string(ParseFloatError error) {
  return error == ParseFloatError::Empty ? "cannot parse float from empty string"
                                         : "invalid float literal";
}

template <std::integral T>
qelt2::expected<T, ParseIntError> parse_int(std::string_view text) {
  if (text.empty()) return qelt2::unexpected(ParseIntError::Empty);
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    text.remove_prefix(1);
    // A lone sign is an invalid digit; Empty is kept for text with no characters at all.
    if (text.empty()) return qelt2::unexpected(ParseIntError::InvalidDigit);
    // This refuses "-0" for unsigned types too.
    if (negative && std::is_unsigned_v<T>) return qelt2::unexpected(ParseIntError::InvalidDigit);
  }
  // With digits alone left, overflow is the one way the conversion below can fail. A second sign,
  // as in "++1", stops here.
  for (char c : text) {
    if (c < '0' || c > '9') return qelt2::unexpected(ParseIntError::InvalidDigit);
  }
  // Parse the magnitude wide, then fit it: "-128" must work for i8.
  unsigned long long magnitude = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  (void)end;
  using Limits = std::numeric_limits<T>;
  if (!negative) {
    // On overflow `from_chars` leaves `magnitude` at 0, so the error code must be tested along
    // with the range.
    if (ec == std::errc::result_out_of_range || magnitude > static_cast<unsigned long long>(Limits::max()))
      return qelt2::unexpected(ParseIntError::PosOverflow);
    return static_cast<T>(magnitude);
  }
  // The size of the minimum, found without negating it, which would overflow for the widest type.
  // For int8_t: -(-128 + 1) + 1 = 128.
  const unsigned long long limit = static_cast<unsigned long long>(-(Limits::min() + 1)) + 1;
  if (ec == std::errc::result_out_of_range || magnitude > limit) return qelt2::unexpected(ParseIntError::NegOverflow);
  // For int64_t this magnitude is 2^63, which no long long can hold, so the negation below must
  // not see it.
  if (magnitude == limit) return Limits::min();
  return static_cast<T>(-static_cast<long long>(magnitude));
}

// The template's body is visible in this file alone, so a type needs a line here and its `extern
// template` in the header to link elsewhere.
template qelt2::expected<std::int8_t, ParseIntError> parse_int(std::string_view);
template qelt2::expected<std::int16_t, ParseIntError> parse_int(std::string_view);
template qelt2::expected<std::int32_t, ParseIntError> parse_int(std::string_view);
template qelt2::expected<std::int64_t, ParseIntError> parse_int(std::string_view);
template qelt2::expected<std::uint8_t, ParseIntError> parse_int(std::string_view);
template qelt2::expected<std::uint16_t, ParseIntError> parse_int(std::string_view);
template qelt2::expected<std::uint32_t, ParseIntError> parse_int(std::string_view);
template qelt2::expected<std::uint64_t, ParseIntError> parse_int(std::string_view);

namespace {

// Folds ASCII letters of `a` only, so `b` must be given in lower case.
bool equals_ignore_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// digits [. digits] [(e|E) [sign] digits], with at least one mantissa digit.
bool is_decimal_literal(std::string_view s) {
  size_t i = 0;
  size_t mantissa_digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
  }
  // Turns away "." and "e5", while "5." and ".5" pass.
  if (mantissa_digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
    if (exponent_digits == 0) return false;
  }
  // Anything left over, as in "1,5" or "1 ", makes the text invalid.
  return i == s.size();
}

// Fixes the decimal point as "." whatever locale the process has set. Created once and kept for
// the life of the process.
locale_t c_locale() {
  static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
  return locale;
}

template <typename F>
qelt2::expected<F, ParseFloatError> parse_float(std::string_view text) {
  if (text.empty()) return qelt2::unexpected(ParseFloatError::Empty);
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    // The rest may now be empty, as for "-"; it then matches no form below and ends as Invalid.
    text.remove_prefix(1);
  }
  F value;
  if (equals_ignore_case(text, "inf") || equals_ignore_case(text, "infinity")) {
    value = std::numeric_limits<F>::infinity();
  } else if (equals_ignore_case(text, "nan")) {
    value = std::numeric_limits<F>::quiet_NaN();
  } else if (is_decimal_literal(text)) {
    // strtod needs a terminated string; most literals fit on the stack.
    char small[128];
    std::string large;
    const char* terminated = small;
    // Strictly less leaves room for the terminator: 127 characters fit, 128 go to the string.
    if (text.size() < sizeof small) {
      text.copy(small, text.size());
      small[text.size()] = '\0';
    } else {
      large.assign(text);
      terminated = large.c_str();
    }
    if constexpr (std::is_same_v<F, float>) {
      // Converted straight to float, since going through double could round twice. Overflow comes
      // back as infinity and is not an error.
      value = strtof_l(terminated, nullptr, c_locale());
    } else {
      value = strtod_l(terminated, nullptr, c_locale());
    }
  } else {
    return qelt2::unexpected(ParseFloatError::Invalid);
  }
  // Negating at the end gives "-0" its negative zero.
  return negative ? -value : value;
}

}  // namespace

qelt2::expected<float, ParseFloatError> parse_f32(std::string_view text) { return parse_float<float>(text); }
qelt2::expected<double, ParseFloatError> parse_f64(std::string_view text) { return parse_float<double>(text); }

namespace {

template <typename F>
std::optional<F> parse_finite(std::string_view text) {
  const auto value = parse_float<F>(text);
  // Also catches literals that overflowed to infinity during conversion, not just a written "inf".
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return *value;
}

}  // namespace

std::optional<float> parse_finite_f32(std::string_view text) { return parse_finite<float>(text); }
std::optional<double> parse_finite_f64(std::string_view text) { return parse_finite<double>(text); }

}  // namespace qelt2
