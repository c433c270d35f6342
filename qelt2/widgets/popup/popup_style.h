#pragma once

// The palette of the list pop-ups, read from the "--popup-" variables of the node's style so
// that a sheet restyles the pop-up without touching the field that opens it.

#include <optional>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/widgets/look.h"

namespace qelt2::zss {
class ComputedStyle;
struct StyleFields;
}

namespace qelt2::widgets::popup {

// Percentages in the pop-up variables and the size requests of the pop-up fields are of this
// fixed reference, not of the window.
inline constexpr float PERCENT_REFERENCE = 1000;

struct PopupStyle {
  std::optional<Color> background;
  std::optional<Color> color;
  std::optional<Color> accent;
  std::optional<Color> border;
  std::optional<Color> hover_background;
  std::optional<Color> hover_color;
  std::optional<Color> selected_background;
  std::optional<Color> selected_color;
  std::optional<float> max_height;
  std::optional<float> min_height;
  bool operator==(const PopupStyle&) const = default;
};

// Overwrites the entries whose variable the style sets with a value of the right kind; the
// others keep what an earlier style gave them.
void read_popup_style(PopupStyle& palette, const zss::ComputedStyle& style);

// The field's own colours, which the palette falls back to: its style, else white, the given
// text and border, and the toolkit's accent.
Look field_colors(const zss::StyleFields& fields, Color text, Color border = DEFAULT_BORDER);

// Every colour a pop-up paints with, the fallbacks applied.
struct PopupColors {
  Color background;
  Color text;
  Color accent;
  Color border;
  Color hover_background;
  Color hover_text;
  Color selected_background;
  Color selected_text;
};

// `hover_shade` darkens the background into the hover background when the style sets none.
PopupColors resolve_popup_colors(const PopupStyle& palette, const Look& field, float hover_shade);

}  // namespace qelt2::widgets::popup
