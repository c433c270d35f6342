/*
 * Gathers the table's look in layers: the widget's options, the style's properties, and last the
 * colours derived from the common style fields. Apart from the two part styles, a source writes
 * just the values it names, so TableLook keeps what the other one set, and whichever of take and
 * read ran last wins where both name a value. read_column_styles collects the per-column
 * properties by index, and table_colors works out a full set of paint colours without changing the
 * look.
 */
#include "qelt2/widgets/table/table_style.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "qelt2/widgets/look.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::table {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
// Factors for red, green and blue: a white background gives a header of 0.96 in each channel, a
// hovered row 0.92 and a stripe 0.985.
constexpr float kHeaderShade = 0.96f;
constexpr float kHoverShade = 0.92f;
constexpr float kStripeShade = 0.985f;
constexpr float kSelectedAlpha = 0.15f;

template <class T>
void take_if(std::optional<T>& field, const std::optional<T>& value) {
  if (value) field = value;
}

// A property of another type counts as absent. The style holds sRGB values; the result is linear.
std::optional<Color> color_of(const zss::ComputedStyle& style, std::string_view name) {
  const zss::StyleValue* value = style.get(name);
  if (!value) return std::nullopt;
  const auto* color = value->get_if<zss::StyleValue::Color>();
  if (!color) return std::nullopt;
  return srgb_to_linear(color->rgba);
}

void read_number(const zss::ComputedStyle& style, std::string_view name, float& target) {
  if (const auto value = style.number_or_px(name)) target = *value;
}

// A number as pixels, or a length in px or percent.
std::optional<zss::StyleSize> column_length(const zss::ComputedStyle& style, const std::string& name) {
  const zss::StyleValue* value = style.get(name);
  if (!value) return std::nullopt;
  if (const auto* number = value->get_if<zss::StyleValue::Number>()) return zss::StyleSize{number->value};
  const auto* length = value->get_if<zss::StyleValue::Length>();
  // Other units give none, the same as a missing property.
  if (!length || (length->unit != zss::LengthUnit::Px && length->unit != zss::LengthUnit::Percent)) {
    return std::nullopt;
  }
  return zss::StyleSize{length->value, length->unit};
}

// None means the style names no alignment, which is not the same as Left. A keyword other than
// right and center reads as left.
std::optional<ColumnAlign> column_align(const zss::ComputedStyle& style, const std::string& name) {
  const auto keyword = style.keyword(name);
  if (!keyword) return std::nullopt;
  if (*keyword == "right") return ColumnAlign::Right;
  if (*keyword == "center") return ColumnAlign::Center;
  return ColumnAlign::Left;
}

// Alpha is left alone, so a translucent background gives an equally translucent fill.
Color shaded(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

}  // namespace

void TableLook::take(const TableLookOptions& o) {
  if (o.header_font_size) header_font_size = *o.header_font_size;
  if (o.cell_font_size) cell_font_size = *o.cell_font_size;
  if (o.cell_padding) cell_padding = *o.cell_padding;
  if (o.cell_min_width) cell_min_width = *o.cell_min_width;
  if (o.cell_max_width) cell_max_width = *o.cell_max_width;
  if (o.row_padding) row_padding = *o.row_padding;
  take_if(header_bg, o.header_bg);
  take_if(header_color, o.header_color);
  take_if(row_hover_bg, o.row_hover_bg);
  take_if(row_selected_bg, o.row_selected_bg);
}

void TableLook::read(const zss::ComputedStyle& style) {
  take_if(header_bg, color_of(style, "header-bg"));
  take_if(header_color, color_of(style, "header-color"));
  read_number(style, "header-font-size", header_font_size);
  read_number(style, "header-padding", header_padding);
  take_if(row_hover_bg, color_of(style, "row-hover-bg"));
  take_if(row_selected_bg, color_of(style, "row-selected-bg"));
  take_if(row_striped_bg, color_of(style, "row-striped-bg"));
  // The shorthand goes first so that a side can override it: row-padding 8 with row-padding-left 2
  // gives {2, 8, 8, 8}.
  if (const auto all = style.number_or_px("row-padding")) row_padding.fill(*all);
  // The order must match row_padding, since the loop pairs the two by index.
  constexpr std::string_view kSides[] = {"row-padding-left", "row-padding-top", "row-padding-right",
                                         "row-padding-bottom"};
  for (std::size_t side = 0; side < 4; ++side) read_number(style, kSides[side], row_padding[side]);
  read_number(style, "cell-font-size", cell_font_size);
  read_number(style, "cell-padding", cell_padding);
  read_number(style, "cell-min-width", cell_min_width);
  read_number(style, "cell-max-width", cell_max_width);
  if (const auto alpha = style.number_or_px("grid-alpha")) grid_alpha = std::clamp(*alpha, 0.0f, 1.0f);
  // Part styles are replaced whole at each read, so nothing of an earlier style remains in them.
  edit_cell = read_part_style(style, "edit-cell");
  focus_cell = read_part_style(style, "focus-cell");
}

// Each list gets one entry per column, empty where the style says nothing, even on the early
// return, so a caller can index them by column.
ColumnStyles read_column_styles(const zss::ComputedStyle& style, std::size_t columns) {
  ColumnStyles out;
  out.widths.width.resize(columns);
  out.widths.min_width.resize(columns);
  out.widths.max_width.resize(columns);
  out.aligns.resize(columns);
  // Most tables style no column: skip the name lookups then.
  const bool any = std::any_of(style.values().begin(), style.values().end(),
                               [](const auto& entry) { return entry.first.starts_with("col-"); });
  if (!any) return out;
  for (std::size_t i = 0; i < columns; ++i) {
    out.widths.width[i] = column_length(style, fmt::format("col-{}-width", i));
    out.widths.min_width[i] = column_length(style, fmt::format("col-{}-min-width", i));
    out.widths.max_width[i] = column_length(style, fmt::format("col-{}-max-width", i));
    out.aligns[i] = column_align(style, fmt::format("col-{}-align", i));
  }
  return out;
}

// Colours set in the look win over derived ones. With nothing set, the fills are shades of white,
// the selection is the default accent at alpha 0.15 and the header takes the text colour.
TableColors table_colors(const TableLook& look, const zss::StyleFields& fields) {
  const Color background = fields.background.value_or(kWhite);
  const Color text = color_or(fields.color, "#334155");
  const Color accent = fields.accent_color.value_or(DEFAULT_ACCENT);
  return {.background = background,
          .text = text,
          .border = color_or(fields.border_color, "#E2E8F0"),
          .accent = accent,
          .header_fill = look.header_bg.value_or(shaded(background, kHeaderShade)),
          .header_text = look.header_color.value_or(text),
          .hover_fill = look.row_hover_bg.value_or(shaded(background, kHoverShade)),
          .selected_fill = look.row_selected_bg.value_or(with_alpha(accent, kSelectedAlpha)),
          .striped_fill = look.row_striped_bg.value_or(shaded(background, kStripeShade))};
}

}  // namespace qelt2::widgets::table
