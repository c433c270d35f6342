#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "qelt2/core/color.h"

namespace qelt2 {

// One box shadow or glow: "[inset] x y [blur] [spread] colour", in pixels.
struct Shadow {
  Color color;  // linear light, straight alpha
  float offset_x = 0;
  float offset_y = 0;
  float blur = 0;
  float spread = 0;
  bool inset = false;
  bool operator==(const Shadow&) const = default;

  // Needs a colour ("#rrggbb", "#rrggbbaa", "rgb(...)", "rgba(...)") and two offsets.
  static std::optional<Shadow> parse(std::string_view text);
  // Pieces between commas outside parentheses; those that do not read are dropped, and none
  // reading gives nothing.
  static std::optional<std::vector<Shadow>> parse_list(std::string_view text);
  // Position by position up to the longer list; a missing shadow is transparent black at 0.
  static std::vector<Shadow> lerp_list(const std::vector<Shadow>& a, const std::vector<Shadow>& b, float t);
};

// Colours fading from or to transparent keep the visible side's hue; t is clamped to 0..1.
Color lerp_color(Color a, Color b, float t);

}  // namespace qelt2
