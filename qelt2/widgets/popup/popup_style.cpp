#include "qelt2/widgets/popup/popup_style.h"

#include <string_view>

#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/style_fields.h"

namespace qelt2::widgets::popup {
namespace {

void read_color(std::optional<Color>& entry, const zss::ComputedStyle& style, std::string_view name) {
  const zss::StyleValue* value = style.get(name);
  if (!value) return;
  if (const auto* c = value->get_if<zss::StyleValue::Color>()) entry = srgb_to_linear(c->rgba);
}

void read_height(std::optional<float>& entry, const zss::ComputedStyle& style, std::string_view name) {
  const zss::StyleValue* value = style.get(name);
  if (!value) return;
  if (const auto* n = value->get_if<zss::StyleValue::Number>()) {
    entry = n->value;
  } else if (const auto* l = value->get_if<zss::StyleValue::Length>()) {
    if (l->unit == zss::LengthUnit::Px) entry = l->value;
    if (l->unit == zss::LengthUnit::Percent) entry = l->value * PERCENT_REFERENCE / 100;
  }
}

}  // namespace

void read_popup_style(PopupStyle& palette, const zss::ComputedStyle& style) {
  if (style.empty()) return;
  read_color(palette.background, style, "--popup-background");
  read_color(palette.color, style, "--popup-color");
  read_color(palette.accent, style, "--popup-accent");
  read_color(palette.border, style, "--popup-border");
  read_color(palette.hover_background, style, "--popup-hover-background");
  read_color(palette.hover_color, style, "--popup-hover-color");
  read_color(palette.selected_background, style, "--popup-selected-background");
  read_color(palette.selected_color, style, "--popup-selected-color");
  read_height(palette.max_height, style, "--popup-max-height");
  read_height(palette.min_height, style, "--popup-min-height");
}

Look field_colors(const zss::StyleFields& fields, Color text, Color border) {
  return settled_look(fields, {}, {.border = border, .text = text});
}

PopupColors resolve_popup_colors(const PopupStyle& palette, const Look& field, float hover_shade) {
  PopupColors out;
  out.background = palette.background.value_or(field.fill);
  out.text = palette.color.value_or(field.text);
  out.accent = palette.accent.value_or(field.accent);
  out.border = palette.border.value_or(field.border);
  out.hover_background = palette.hover_background.value_or(widgets::scaled_rgb(out.background, hover_shade));
  out.hover_text = palette.hover_color.value_or(out.text);
  out.selected_background = palette.selected_background.value_or(widgets::with_alpha(out.accent, 0.1f));
  out.selected_text = palette.selected_color.value_or(out.accent);
  return out;
}

}  // namespace qelt2::widgets::popup
