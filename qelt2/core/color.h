#pragma once

#include <cstdint>
#include <string_view>

namespace qelt2 {

// Four sRGB bytes, as written in style values.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  bool operator==(const Rgba8&) const = default;
};

// Four floats in linear light with straight alpha: what widgets draw and animate with.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  // A colour literal of widget code, "#RRGGBB" or "#RRGGBBAA" (also "#RGB", "#RGBA"), linearised.
  // A pair that does not read counts as 0 (alpha as 255), and so do pairs missing from a short text.
  static Color from_hex(std::string_view text);

  bool operator==(const Color&) const = default;
};

// The sRGB transfer function on r, g and b; alpha is byte / 255.
Color srgb_to_linear(Rgba8 color);

}  // namespace qelt2
