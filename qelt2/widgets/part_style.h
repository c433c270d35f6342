#pragma once

// The box of one part of a widget (a dialog's button, a chip, a picker's field) from the
// style sheet: the widget's node carries the part's entries as variables named after the part
// ("--button-background", "--button-hover-background", "--button-border-color",
// "--button-border-width", "--button-radius"), so a theme restyles the part without a node of
// its own. An entry the sheet leaves out falls back to the widget's default.

#include <optional>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/widgets/chrome.h"

namespace qelt2::zss {
class ComputedStyle;
}

namespace qelt2::widgets {

struct PartStyle {
  std::optional<Color> background;
  std::optional<Color> hover_background;
  std::optional<Color> border_color;
  std::optional<float> border_width;
  std::optional<float> radius;
  bool operator==(const PartStyle&) const = default;
};

// The entries of the part named `part` ("button" for "--button-..."); unset ones stay unset.
PartStyle read_part_style(const zss::ComputedStyle& style, std::string_view part);

// What the widget draws when its sheet says nothing: the hovered part takes `hover`, else the
// background darkened by `hover_shade`.
struct PartDefaults {
  Color background{};
  Color border{};
  float border_width = 0;
  float radius = 0;
  float hover_shade = 1;
  std::optional<Color> hover{};
};

// The part's background in its state: the hover entry, else the widget's hover default.
Color part_fill(const PartStyle& style, const PartDefaults& defaults, bool hovered);

// The part's whole box; no border when its width is zero.
BoxLook part_box(const PartStyle& style, const PartDefaults& defaults, bool hovered = false);

}  // namespace qelt2::widgets
