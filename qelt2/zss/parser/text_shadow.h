#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qelt2::zss {

struct TextShadow {
  std::array<float, 4> color{};  // r, g, b, a in 0..1, sRGB as written (not linearised)
  float offset_x = 0;
  float offset_y = 0;
  float blur = 0;
  bool operator==(const TextShadow&) const = default;
};

// "x y [blur] [colour]" with unitless numbers; without a colour the shadow is black at half alpha.
std::optional<TextShadow> parse_text_shadow(std::string_view text);

}  // namespace qelt2::zss
