#pragma once

// What the pickers draw alike: their palette from the style, the one-line field and the
// frame of the floating popup.

#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::widgets::pickers {

// The field's height, and the space between the field and its popup.
inline constexpr float FIELD_HEIGHT = 40;
inline constexpr float POPUP_GAP = 4;

// The colours every picker reads, each with its built-in default.
struct PickerPalette {
  Color fill;
  Color text;
  Color placeholder;
  Color icon;
  Color field_border;
  Color popup_border;
  Color accent;
  Color hover;
};

PickerPalette palette_of(const zss::StyleFields& fields);

// The field box: a 1 px border while closed, a 2 px accent border while open.
void paint_field_box(render::display_list::DisplayList& list, const Rect& bounds, const PickerPalette& palette,
                     bool open);

// The field's text (the value, or the placeholder in its faded colour) and its trailing icon.
void paint_field_label(render::display_list::DisplayList& list, const Rect& bounds, const PickerPalette& palette,
                       std::string_view value, std::string_view placeholder, std::string_view icon);

// The popup's drop shadow and its rounded, bordered panel.
void paint_popup_frame(render::display_list::DisplayList& list, const Rect& rect, const Color& fill,
                       const Color& border);

}  // namespace qelt2::widgets::pickers
