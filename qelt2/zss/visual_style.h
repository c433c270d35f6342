#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelt2/zss/anim_value.h"

namespace qelt2::zss {

class ComputedStyle;

// The animatable snapshot of one computed style. The properties transitions touch most have
// fields of their own; every other animatable property sits in `extra`.
struct VisualStyle {
  std::optional<Color> background;  // "background" and "background-color" alike
  std::optional<Color> color;
  std::optional<Color> border_color;
  std::optional<Color> outline_color;
  std::optional<float> opacity;
  std::optional<float> border_width;
  std::optional<float> outline_width;
  std::optional<float> outline_offset;
  std::optional<float> translate_x;
  std::optional<float> translate_y;
  std::optional<float> rotate;  // degrees
  std::optional<float> scale;
  std::optional<float> scale_x;
  std::optional<float> scale_y;
  std::optional<std::vector<Shadow>> box_shadow;
  std::optional<std::vector<Shadow>> glow;
  std::optional<std::vector<effects::Effect>> filter;
  std::map<std::string, AnimValue, std::less<>> extra;

  bool operator==(const VisualStyle&) const = default;

  // Every animatable property of the style. Where both "background" and "background-color"
  // are present, "background" decides, as the background getter does.
  static VisualStyle from_computed(const ComputedStyle& style);

  // A value of the field's own kind sets the field; anything else goes to `extra`; None unsets.
  void apply_value(std::string_view name, AnimValue value);
  void remove(std::string_view name);
  AnimValue get(std::string_view name) const;
  // The set fields in a fixed order (the background as "background-color"), then `extra`.
  std::vector<std::pair<std::string, AnimValue>> entries() const;
};

}  // namespace qelt2::zss
