/*
 * Reads a part's box entries from a computed style and merges them with the widget's defaults.
 * read_part_style leaves absent entries unset; the fallback happens later, in part_fill and
 * part_box, where the hover state is known.
 */
#include "qelt2/widgets/part_style.h"

#include <string>

#include "qelt2/widgets/switch_colours.h"
#include "qelt2/zss/computed_style.h"

namespace qelt2::widgets {
namespace {

std::optional<Color> color_entry(const zss::ComputedStyle& style, std::string_view part, std::string_view entry) {
  const auto c = style.color_named("--" + std::string(part) + "-" + std::string(entry));
  // The sheet's colour is converted from sRGB to linear here, so the values in PartStyle are ready
  // to use as fills.
  return c ? std::optional(srgb_to_linear(*c)) : std::nullopt;
}

std::optional<float> length_entry(const zss::ComputedStyle& style, std::string_view part, std::string_view entry) {
  return style.number_or_px("--" + std::string(part) + "-" + std::string(entry));
}

}  // namespace

PartStyle read_part_style(const zss::ComputedStyle& style, std::string_view part) {
  return {.background = color_entry(style, part, "background"),
          .hover_background = color_entry(style, part, "hover-background"),
          .border_color = color_entry(style, part, "border-color"),
          .border_width = length_entry(style, part, "border-width"),
          .radius = length_entry(style, part, "radius")};
}

Color part_fill(const PartStyle& style, const PartDefaults& defaults, bool hovered) {
  const Color base = style.background.value_or(defaults.background);
  if (!hovered) return base;
  if (style.hover_background) return *style.hover_background;
  // The shade works on the base chosen above, so without any hover colour a background from the
  // sheet also sets its own hover.
  return defaults.hover.value_or(scaled_rgb(base, defaults.hover_shade));
}

BoxLook part_box(const PartStyle& style, const PartDefaults& defaults, bool hovered) {
  BoxLook look{.fill = part_fill(style, defaults, hovered),
               .radii = dl::CornerRadii::all(style.radius.value_or(defaults.radius))};
  const float width = style.border_width.value_or(defaults.border_width);
  // A zero width leaves the border unset even when the sheet names a border colour.
  if (width > 0) look.border = dl::Border{style.border_color.value_or(defaults.border), width};
  return look;
}

}  // namespace qelt2::widgets
