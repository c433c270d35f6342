#include "qelt2/core/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace qelt2 {

namespace {

template <typename F>
bool non_finite_text(F value, std::string& out) {
  if (std::isnan(value)) {
    out = "NaN";
    return true;
  }
  if (std::isinf(value)) {
    out = value < 0 ? "-inf" : "inf";
    return true;
  }
  return false;
}

template <typename F>
std::string display(F value) {
  std::string out;
  if (non_finite_text(value, out)) return out;
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

// Rust's Debug switches to exponent form outside [1e-4, 1e16).
template <typename F>
std::string debug(F value) {
  std::string out;
  if (non_finite_text(value, out)) return out;
  const F magnitude = std::fabs(value);
  char buffer[400];
  if (magnitude != 0 && (magnitude < F(1e-4) || magnitude >= F(1e16))) {
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    // "1.5e-05" -> "1.5e-5", "1e+16" -> "1e16"
    size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    bool negative = exponent[0] == '-';
    size_t digits = exponent.find_first_not_of("+-0");
    return mantissa + "e" + (negative ? "-" : "") + exponent.substr(digits);
  }
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, result.ptr);
  if (text.find('.') == std::string::npos) text += ".0";
  return text;
}

constexpr std::uint64_t POWERS_OF_TEN[] = {1, 10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000,
                                           1'000'000'000, 10'000'000'000, 100'000'000'000, 1'000'000'000'000,
                                           10'000'000'000'000, 100'000'000'000'000, 1'000'000'000'000'000};

// "00", "01" … "99" one after the other, so that digits are written two at a time.
constexpr auto DIGIT_PAIRS = [] {
  std::array<char, 200> pairs{};
  for (std::size_t i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Decimal digits of a value below 10^15, from its bit width without a division; zero has one.
std::size_t digit_count(std::uint64_t value) {
  // An odd value has as many digits, and 1 has one.
  value |= 1;
  const std::size_t guess = static_cast<std::size_t>(std::bit_width(value)) * 1233 >> 12;
  return guess + (value >= POWERS_OF_TEN[guess] ? 1 : 0);
}

// Writes the digits of `value` backwards so that they end at `end`, two at a time; returns
// where they begin.
char* put_digits(char* end, std::uint64_t value) {
  while (value >= 100) {
    const std::uint64_t rest = value / 100;
    end -= 2;
    std::memcpy(end, &DIGIT_PAIRS[(value - rest * 100) * 2], 2);
    value = rest;
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, &DIGIT_PAIRS[value * 2], 2);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

// The usual case without the exact conversion's cost: the scaled value rounded in integers and
// written straight into `out`, so that a short text never leaves the string's own buffer. False
// when the value lies so near a tie that the product's rounding error could decide it, or is too
// large for the integer.
bool quick_fixed(double value, std::size_t precision, std::string& out) {
  const double scaled = std::fabs(value) * static_cast<double>(POWERS_OF_TEN[precision]);
  if (!(scaled < 1e15)) return false;
  // Exact: the integer part of a value below 10^15 converts both ways without loss.
  auto whole = static_cast<std::int64_t>(scaled);
  const double fraction = scaled - static_cast<double>(whole);
  if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-300) return false;
  auto digits = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
  const bool negative = std::signbit(value);
  const std::size_t length = negative + std::max(digit_count(digits), precision + 1) + 1;
  // The lambda's size is not used: the library of GCC 12 passes the grown capacity there when
  // the text does not fit in the string's own buffer.
  out.resize_and_overwrite(length, [&](char* text, std::size_t) {
    char* at = text + length;
    for (std::size_t i = 0; i < precision; ++i) {
      const std::uint64_t rest = digits / 10;
      *--at = static_cast<char>('0' + (digits - rest * 10));
      digits = rest;
    }
    *--at = '.';
    at = put_digits(at, digits);
    if (negative) *--at = '-';
    return length;
  });
  return true;
}

}  // namespace

std::string display_f32(float value) { return display(value); }
std::string display_f64(double value) { return display(value); }
std::string debug_f32(float value) { return debug(value); }
std::string debug_f64(double value) { return debug(value); }

std::string fixed_f64(double value, int precision) {
  std::string out;
  write_fixed_f64(value, precision, out);
  return out;
}

void write_fixed_f64(double value, int precision, std::string& out) {
  // The quick path writes a point, so a whole number takes the exact one.
  constexpr int QUICK_PRECISIONS = std::size(POWERS_OF_TEN);
  if (precision > 0 && precision < QUICK_PRECISIONS && quick_fixed(value, static_cast<std::size_t>(precision), out))
    return;
  if (non_finite_text(value, out)) return;
  char buffer[512];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  if (result.ec != std::errc()) {
    out = display_f64(value);
    return;
  }
  out.assign(buffer, result.ptr);
}

}  // namespace qelt2
