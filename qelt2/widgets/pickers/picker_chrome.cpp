/*
 * Resolves a picker's style into one palette and draws the field and popup frame with plain
 * colours. palette_of settles every default, so the paint functions never look at the style. The
 * field's box and its label are separate calls, and the box must come first because its fill
 * covers the area of the text.
 */
#include "qelt2/widgets/pickers/picker_chrome.h"

#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::pickers {
namespace {

namespace dl = render::display_list;

constexpr float kFieldRadius = 8;
constexpr float kPopupRadius = 12;
constexpr float kFieldFontSize = 14;

// The alpha applies only to a styled colour; the default hex is used as it is.
Color faded_or(const std::optional<Color>& color, float alpha, std::string_view hex) {
  return color ? widgets::with_alpha(*color, alpha) : color_or({}, hex);
}

}  // namespace

PickerPalette palette_of(const zss::StyleFields& f) {
  const Color fill = f.background.value_or(WHITE);
  // The hover colour depends on the style's own background, not on fill: when it is unset, the
  // hover is the fixed default and not a darkened white.
  return {.fill = fill,
          .text = color_or(f.color, "#1F2937"),
          .placeholder = faded_or(f.color, 0.5f, "#9CA3AF"),
          .icon = faded_or(f.color, 0.6f, "#6B7280"),
          .field_border = f.border_color.value_or(DEFAULT_BORDER),
          .popup_border = f.border_color.value_or(DEFAULT_DIVIDER),
          .accent = f.accent_color.value_or(DEFAULT_ACCENT),
          .hover = f.background ? widgets::scaled_rgb(*f.background, 0.95f) : color_or({}, "#F3F4F6")};
}

void paint_field_box(dl::DisplayList& list, const Rect& b, const PickerPalette& palette, bool open) {
  const dl::Border border = open ? dl::Border{palette.accent, 2} : dl::Border{palette.field_border, 1};
  paint_box(list, b, {.fill = palette.fill, .radii = dl::CornerRadii::all(kFieldRadius), .border = border});
}

void paint_field_label(dl::DisplayList& list, const Rect& b, const PickerPalette& palette, std::string_view value,
                       std::string_view placeholder, std::string_view icon) {
  // The text ends where the icon begins: in a field 200 wide the text runs from 12 to 172 and the
  // icon from 172 to 188.
  const Rect text_box{b.x + 12, b.y + 13, b.width - 40, 16};
  if (value.empty()) {
    list.push_text(placeholder, text_box, palette.placeholder, kFieldFontSize);
  } else {
    list.push_text(value, text_box, palette.text, kFieldFontSize);
  }
  list.push_text(icon, {b.x + b.width - 28, b.y + 13, 16, 14}, palette.icon, kFieldFontSize);
}

void paint_popup_frame(dl::DisplayList& list, const Rect& rect, const Color& fill, const Color& border) {
  const dl::CornerRadii radii = dl::CornerRadii::all(kPopupRadius);
  paint_box(list, rect,
            {.fill = fill,
             .radii = radii,
             .border = dl::Border{border, 1},
             .shadow = DropShadow{.color = {0, 0, 0, 0.15f}, .dy = 4, .blur = 16}});
}

}  // namespace qelt2::widgets::pickers
