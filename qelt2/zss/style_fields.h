#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qelt2/zss/keyframe_animation.h"
#include "qelt2/core/color.h"
#include "qelt2/core/cursor_icon.h"
#include "qelt2/core/gradient.h"
#include "qelt2/core/shadow.h"
#include "qelt2/effects/effect.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/parser/text_shadow.h"
#include "qelt2/zss/transitions.h"
#include "qelt2/zss/visual_style.h"

namespace qelt2::zss {

enum class TextTransform : std::uint8_t { None = 0, Uppercase = 1, Lowercase = 2, Capitalize = 3 };

// Normal blending is the unset state.
enum class BlendMode : std::uint8_t {
  Multiply = 1,
  Screen,
  Overlay,
  Darken,
  Lighten,
  ColorDodge,
  ColorBurn,
  SoftLight,
  HardLight,
  Difference,
  Exclusion,
};

// The style values an element's generic paint and layout code reads, filled from its computed
// style. Colours are linear light.
struct StyleFields {
  // Survive `reset`: the restyle's effect step replaces them.
  Transitions transitions;
  // Snapshots shared with the computed styles they were taken of; null when unset.
  std::shared_ptr<const VisualStyle> base_style;
  std::shared_ptr<const VisualStyle> hover_style;
  std::shared_ptr<const VisualStyle> pressed_style;
  std::shared_ptr<const VisualStyle> focus_style;
  std::shared_ptr<const VisualStyle> selected_style;

  bool paint_state_enabled = false;
  std::optional<std::vector<effects::Effect>> filter_base;
  std::optional<std::vector<effects::Effect>> filter_hover;
  std::optional<std::vector<Shadow>> box_shadow_base;
  std::optional<std::vector<Shadow>> box_shadow_hover;
  std::optional<std::vector<Shadow>> glow_base;
  std::optional<std::vector<Shadow>> glow_hover;
  std::optional<Animation> animation;
  std::optional<std::string> animation_name;
  std::optional<Gradient> background_gradient;
  std::optional<Color> background;
  std::optional<Color> color;
  std::optional<Color> border_color;
  std::optional<Color> accent_color;
  std::optional<std::array<float, 4>> border_widths;  // left, top, right, bottom
  std::optional<float> border_width;
  std::optional<std::array<StyleSize, 4>> corner_radii;  // top-left, top-right, bottom-right, bottom-left
  std::optional<StyleSize> width;
  std::optional<StyleSize> height;
  std::optional<StyleSize> min_width;
  std::optional<StyleSize> max_width;
  std::optional<StyleSize> min_height;
  std::optional<StyleSize> max_height;
  std::optional<float> padding_left;
  std::optional<float> padding_right;
  std::optional<float> padding_top;
  std::optional<float> padding_bottom;
  std::optional<float> font_size;
  std::optional<std::uint16_t> font_weight;
  std::optional<std::string> font_family;
  std::optional<float> icon_size;
  std::optional<float> opacity;
  std::optional<CursorIcon> cursor;
  std::optional<std::vector<Shadow>> box_shadow;
  std::optional<Overflow> overflow;
  std::optional<std::vector<effects::Effect>> filter;
  std::optional<std::vector<effects::Effect>> backdrop_filter;
  std::optional<float> outline_width;
  std::optional<Color> outline_color;
  std::optional<float> outline_offset;
  std::optional<Color> gutter_color;
  std::optional<std::vector<Shadow>> glow;
  std::optional<Color> color_tint;
  std::optional<float> noise;
  std::optional<float> vignette;
  std::optional<BlendMode> mix_blend_mode;
  std::optional<TextAlignment> text_align;
  std::optional<TextDecoration> text_decoration;
  std::optional<float> letter_spacing;
  std::optional<TextTransform> text_transform;
  std::optional<TextShadow> text_shadow;
  std::optional<float> gap;
  std::optional<float> flex_grow;

  // Unsets everything but the transitions and the five visual styles.
  void reset();
};

// Writes the fields the style sets; names outside the known-property table are reported once
// per process (custom properties never).
void apply_zss_fields(StyleFields& fields, const ComputedStyle& style);

// True for the names the toolkit applies or its widgets read.
bool is_known_property(std::string_view name);

}  // namespace qelt2::zss
