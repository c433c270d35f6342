#include "orvel_nuv/theme_data/dark_color.h"

#include <cstdint>

#include "qelt2/core/hex.h"

namespace orvel_nuv::theme_data {

namespace {

// Two characters read as an unsigned hexadecimal number; a leading "+" is allowed, as the
// usual integer parsers do. Anything else reads as 0.
std::uint8_t channel(std::string_view pair) {
  if (pair.front() == '+') {
    const auto digit = qelt2::hex_digit_value(pair[1]);
    return digit.value_or(0);
  }
  const auto high = qelt2::hex_digit_value(pair[0]);
  const auto low = qelt2::hex_digit_value(pair[1]);
  if (!high || !low) return 0;
  return static_cast<std::uint8_t>(*high * 16 + *low);
}

}  // namespace

bool is_dark_color(std::string_view color) {
  const auto start = color.find_first_not_of('#');
  const std::string_view hex = start == std::string_view::npos ? std::string_view{} : color.substr(start);
  if (hex.size() < 6) return true;
  const float red = channel(hex.substr(0, 2)) / 255.0f;
  const float green = channel(hex.substr(2, 2)) / 255.0f;
  const float blue = channel(hex.substr(4, 2)) / 255.0f;
  return (red + green + blue) / 3.0f < 0.5f;
}

}  // namespace orvel_nuv::theme_data
