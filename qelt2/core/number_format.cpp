#include "qelt2/core/number_format.h"

#include <charconv>
#include <cmath>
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

}  // namespace

std::string display_f32(float value) { return display(value); }
std::string display_f64(double value) { return display(value); }
std::string debug_f32(float value) { return debug(value); }
std::string debug_f64(double value) { return debug(value); }

std::string fixed_f64(double value, int precision) {
  std::string out;
  if (non_finite_text(value, out)) return out;
  char buffer[512];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
  if (result.ec != std::errc()) return display_f64(value);
  return std::string(buffer, result.ptr);
}

}  // namespace qelt2
