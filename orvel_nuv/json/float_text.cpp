/*
 * Writes a double as the shortest text that reads back equal, always marked as a float by a point
 * or an exponent. std::to_chars supplies the digits and the decimal exponent, and the rest only
 * places the point.
 */
#include "orvel_nuv/json/float_text.h"

#include <charconv>
#include <cmath>

namespace orvel_nuv::json {

std::string float_text(double value) {
  // JSON has no form for these, so the words serve messages only; NaN is the value unequal to
  // itself.
  if (!std::isfinite(value)) return value != value ? "NaN" : (value < 0 ? "-inf" : "inf");
  if (value == 0) return std::signbit(value) ? "-0.0" : "0.0";
  // Shortest digits in scientific form, then laid out by the decimal exponent:
  // plain notation for exponents -5..15, scientific outside.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::string out;
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const std::size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  // from_chars takes no leading plus, so the one to_chars writes is stepped over.
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  const int length = static_cast<int>(digits.size());
  const int point = exponent + 1;  // digits before the decimal point
  if (exponent >= 0 && exponent < 16) {
    // 1500 has digits "15" and point 4, so two zeros are added: "1500.0".
    if (point >= length) {
      out += digits;
      out.append(static_cast<std::size_t>(point - length), '0');
      out += ".0";
    } else {
      out += digits.substr(0, static_cast<std::size_t>(point));
      out += '.';
      out += digits.substr(static_cast<std::size_t>(point));
    }
  } else if (exponent < 0 && exponent >= -5) {
    out += "0.";
    // 0.00015 has exponent -4 and point -3: three zeros, then "15".
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else {
    out += digits[0];
    if (length > 1) {
      out += '.';
      out += digits.substr(1);
    }
    out += 'e';
    out += std::to_string(exponent);
  }
  return out;
}

}  // namespace orvel_nuv::json
