#include "qelt2/core/color.h"

#include <cmath>
#include <optional>
#include <string>

#include "qelt2/core/hex.h"

namespace qelt2 {

namespace {

float channel_to_linear(std::uint8_t byte) {
  const float c = static_cast<float>(byte) / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The byte of the pair at `index`, or `fallback` when the pair is missing or not hexadecimal.
std::uint8_t hex_pair(std::string_view digits, std::size_t index, std::uint8_t fallback) {
  const std::size_t at = index * 2;
  if (at + 2 > digits.size()) return fallback;
  const auto high = hex_digit_value(digits[at]);
  const auto low = hex_digit_value(digits[at + 1]);
  if (!high || !low) return fallback;
  return static_cast<std::uint8_t>(*high * 16 + *low);
}

}  // namespace

Color srgb_to_linear(Rgba8 color) {
  return {channel_to_linear(color.r), channel_to_linear(color.g), channel_to_linear(color.b),
          static_cast<float>(color.a) / 255.0f};
}

Color Color::from_hex(std::string_view text) {
  const std::size_t hashes = text.find_first_not_of('#');
  std::string_view digits = hashes == std::string_view::npos ? std::string_view{} : text.substr(hashes);
  // The short forms that other code writes ("#fff", "#ffff") double each digit.
  std::string doubled;
  if (digits.size() == 3 || digits.size() == 4) {
    for (char c : digits) doubled.append(2, c);
    digits = doubled;
  }
  const std::uint8_t alpha = digits.size() >= 8 ? hex_pair(digits, 3, 255) : 255;
  return srgb_to_linear({hex_pair(digits, 0, 0), hex_pair(digits, 1, 0), hex_pair(digits, 2, 0), alpha});
}

}  // namespace qelt2
