/*
 * Keeps a live copy of a property list, paints it as rows and turns input into edits of that copy.
 * The element copies the widget's settings at construction and at each update, while scroll, hover
 * and editing state live on in the element. Painting and hit testing derive their rectangles from
 * the same bounds, row height and scroll offset, so both agree on where a row is. Edits, additions
 * and removals call the owner's callback first and then change the copied rows. The hovered,
 * edited and coloured rows are held as indices, which must be adjusted or dropped whenever the
 * rows change.
 */
#include "qelt2/widgets/property_grid/property_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qelt2/core/rect_contains.h"
#include "qelt2/core/saturating.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/list/item_band.h"
#include "qelt2/widgets/pickers/popup_region.h"
#include "qelt2/widgets/property_grid/color_editor.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::property_grid {
namespace {

namespace dl = render::display_list;
using widgets::with_alpha;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kMinWidth = 300;
// Stands in for an unset label width while measuring, since label_w() takes its share from bounds
// that layout has yet to set.
constexpr float kMeasureLabelWidth = 120;
constexpr float kMaxAutoHeight = 400;
constexpr float kSuggestionHeight = 28;
constexpr std::size_t kShownSuggestions = 6;
constexpr float kFontSize = 12;
constexpr float kEditorRadius = 4;
constexpr float kCheckRadius = 3;
constexpr float kEstimatePerChar = 0.6f;
// The cross of the remove button, from the application's icon font.
constexpr std::string_view kCrossGlyph = "\xEE\x97\x8D";

void repaint(widget::EventCtx& ctx) { ctx.dirty |= widget::DIRTY_PAINT; }

Color scaled(Color c, float f) { return widgets::scaled_rgb(c, f); }

// A percentage of an unbounded space has no meaning and gives 0; 50 percent of 400 gives 200.
// Other kinds return their plain value, so callers deal with Auto beforehand.
float length_in(const LengthSpec& spec, float available) {
  if (spec.kind == LengthSpec::Kind::Percent) return std::isfinite(available) ? spec.value * available / 100 : 0;
  return spec.value;
}

std::size_t floor_index(float v) { return saturating_cast<std::size_t>(std::floor(v)); }


}  // namespace

std::unique_ptr<widget::Element> PropertyGrid::build() const { return std::make_unique<PropertyGridElement>(*this); }

PropertyGridElement::PropertyGridElement(const PropertyGrid& widget) {
  take(widget);
  set_classes(widget.classes());
}

// Copies configuration alone. The typed text, scroll offset and highlight are left as they are, so
// an update in the middle of typing does not interrupt it.
void PropertyGridElement::take(const PropertyGrid& widget) {
  suggestions_ = widget.suggestions;
  label_width_ = widget.label_width;
  width_ = widget.width;
  height_ = widget.height;
  row_height_ = widget.row_height;
  show_add_row_ = widget.show_add_row;
  on_change_ = widget.on_change;
  on_add_ = widget.on_add;
  on_remove_ = widget.on_remove;
  rows_ = widget.rows;
}

void PropertyGridElement::update_from(const PropertyGrid& next) {
  // Must run before take(), because it compares the old rows with the new ones.
  keep_indices_of(next.rows);
  // The suggestions and the callbacks are not measured.
  const bool resized = next.rows != rows_ || next.label_width != label_width_ || next.width != width_ ||
                       next.height != height_ || next.row_height != row_height_ || next.show_add_row != show_add_row_;
  // The incoming rows replace the element's own, so a change that the owner did not carry over
  // from a callback is undone here.
  take(next);
  mark_updated(resized);
}

// A stored row index stays only while the row at it keeps its name; else what refers to it
// closes, so that no edit or colour lands on another property.
void PropertyGridElement::keep_indices_of(const std::vector<PropertyRow>& next) {
  // Compares names and not values, so a new value leaves an open editor alone. With rows a, b, c
  // and an edit on index 1, an update to a, c puts c at index 1 and the edit closes.
  const auto same = [&](std::optional<std::size_t> row) {
    return row && *row < rows_.size() && *row < next.size() && rows_[*row].label == next[*row].label;
  };
  if (hovered_row_ && !same(hovered_row_)) hovered_row_.reset();
  if (editing_row_ && !same(editing_row_)) editing_row_.reset();
  if (color_row_ && !same(color_row_)) {
    color_row_.reset();
    // A drag left running here would have no row to write its colour to.
    color_drag_ = ColorDrag::None;
    region_stale_ = true;
  }
}

void PropertyGridElement::attach(widget::tree::WidgetTree& tree) { measurer_ = tree.services().text_measurer; }


PropertyGridElement::Palette PropertyGridElement::palette() const {
  const zss::StyleFields& f = fields();
  return {f.color.value_or(DEFAULT_TEXT), f.accent_color.value_or(DEFAULT_ACCENT), f.border_color.value_or(DEFAULT_DIVIDER),
          f.background.value_or(Color{1, 1, 1, 1})};
}

// An unset width means 40 percent of the laid-out width: a grid 500 wide gets labels of 200.
float PropertyGridElement::label_w() const { return label_width_.value_or(0.4f * bounds().width); }
float PropertyGridElement::value_x() const { return bounds().x + label_w(); }

// The add row scrolls with the others and counts as one more row of the same height.
float PropertyGridElement::content_height() const {
  return static_cast<float>(rows_.size() + (show_add_row_ ? 1 : 0)) * row_height_;
}

// Rounds the top to a whole pixel so that fills and one-pixel dividers stay sharp. Row 2 at height
// 32, with the grid at y 10.4 and a scroll of 5, starts at 64 + 10 - 5 = 69. Passing rows_.size()
// gives the top of the add row.
float PropertyGridElement::row_top(std::size_t row) const {
  return std::round(static_cast<float>(row) * row_height_ + std::round(bounds().y) - scroll_);
}

std::optional<std::size_t> PropertyGridElement::row_at(Point p) const {
  if (!contains(bounds(), p)) return std::nullopt;
  const float r = p.y - bounds().y + scroll_;
  // The negated comparison refuses a zero, negative or NaN height before the division below. A
  // point 70 px down an unscrolled grid with rows of 32 gives 70 / 32 = 2.19, thus row 2.
  if (r < 0 || !(row_height_ > 0)) return std::nullopt;
  const std::size_t row = floor_index(r / row_height_);
  // The add row and the empty space below the rows belong to no property.
  if (row >= rows_.size()) return std::nullopt;
  return row;
}

// A 16 px square that ends 8 px short of the right edge, centred in the row's height: a row of 32
// leaves 8 px above and below.
Rect PropertyGridElement::remove_button(std::size_t row) const {
  const Rect b = bounds();
  return {b.x + b.width - 24, row_top(row) + (row_height_ - 16) / 2, 16, 16};
}

// Hangs directly below the add row and grows with the matches up to six, which is 6 * 28 = 168 px.
Rect PropertyGridElement::suggestion_list() const {
  const std::size_t shown = std::min(filtered_.size(), kShownSuggestions);
  return {bounds().x, row_top(rows_.size()) + row_height_, bounds().width,
          std::fmin(static_cast<float>(shown) * kSuggestionHeight, kShownSuggestions * kSuggestionHeight)};
}

std::vector<Rect> PropertyGridElement::value_cells() const {
  // The band starts at row 0, so the index of a pressed cell is the row index that press_value()
  // expects.
  const Rect b = bounds();
  return list::band_rects({value_x(), b.y, b.x + b.width - value_x(), b.height}, scroll_, row_height_,
                          {0, rows_.size()});
}

std::vector<Rect> PropertyGridElement::suggestion_rows() const {
  return list::band_rects(suggestion_list(), 0, kSuggestionHeight, {0, std::min(filtered_.size(), kShownSuggestions)});
}

// Leaves a gap of 2 px under the row. Painting, hit testing and the overlay region all take the
// popup's place from here and must go on doing so.
float PropertyGridElement::popup_top(std::size_t row) const {
  return bounds().y + static_cast<float>(row) * row_height_ - scroll_ + row_height_ + 2;
}

float PropertyGridElement::measure_text(std::string_view text, float size) const {
  // Without a measurer the width is estimated from the character count, not the bytes: ten
  // characters at size 12 come to 0.6 * 12 * 10 = 72.
  if (!measurer_) return kEstimatePerChar * size * static_cast<float>(utf8::char_count(text));
  return measurer_->measure(text, std::numeric_limits<std::size_t>::max(), size);
}

// For each axis a styled length wins over the widget's own, and the content decides when neither
// is given. The style's width limits are applied before the available space, which therefore has
// the last word.
widget::Element::Size PropertyGridElement::measure(const Constraints& c) {
  const zss::StyleFields& f = fields();
  const float min_width = resolve_length(f.min_width, c.max_width).value_or(kMinWidth);
  const float max_width = resolve_length(f.max_width, c.max_width).value_or(std::numeric_limits<float>::infinity());
  float width = 0;
  if (const auto styled = resolve_length(f.width, c.max_width)) {
    width = *styled;
  } else if (const LengthSpec w = containers::length_spec_of(fields().width, width_);
             w.kind != LengthSpec::Kind::Auto) {
    width = length_in(w, c.max_width);
  } else {
    float widest = 0;
    for (const PropertyRow& row : rows_) {
      widest = std::fmax(widest, measure_text(value_text(row.value), f.font_size.value_or(kFontSize)));
    }
    // With no label width and a widest value of 90 this is 120 + 90 + 40 = 250, which the default
    // minimum raises to 300.
    width = std::fmax(label_width_.value_or(kMeasureLabelWidth) + widest + 40, min_width);
  }
  float height = 0;
  if (const auto styled = resolve_length(f.height, c.max_height)) {
    height = *styled;
  } else if (const LengthSpec h = containers::length_spec_of(fields().height, height_);
             h.kind != LengthSpec::Kind::Auto) {
    height = length_in(h, c.max_height);
  } else {
    // Twenty rows of 32 would need 640; the grid takes 400 and leaves the rest to the wheel.
    height = std::fmin(content_height(), kMaxAutoHeight);
  }
  width = at_most(clamp_safe(width, min_width, max_width), c.max_width);
  height = at_most(height, c.max_height);
  set_position(0, 0);
  return store_size({width, height});
}

void PropertyGridElement::read_style(const zss::ComputedStyle& style) {
  editor_style_ = read_part_style(style, "editor");
  check_style_ = read_part_style(style, "check");
  checked_style_ = read_part_style(style, "checked");
}

BoxLook PropertyGridElement::editor_box(const Palette& p) const {
  return part_box(editor_style_, {.background = p.background, .border = p.accent, .border_width = 2, .radius = kEditorRadius});
}

// Rows, add row and scroll bar are drawn inside the clip. The suggestions and the colour editor
// come after it is popped, on layers of their own, because they may reach below the grid.
void PropertyGridElement::paint(dl::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const Palette p = palette();
  paint_box(list, b, {.fill = p.background, .radii = dl::CornerRadii::all(8), .border = dl::Border{p.border, 1}});
  list.push_clip(b);
  const list::ItemBand visible = list::visible_band(scroll_, b.height, row_height_, rows_.size());
  // The fills need a pass of their own. A row draws its divider on the first pixel line of the
  // next row, so filling that row afterwards would cover the line.
  for (std::size_t i = visible.first; i < visible.last; ++i) {
    // Hover wins over the striping, which darkens the odd rows slightly.
    const float shade = hovered_row_ == i ? 0.97f : (i % 2 == 1 ? 0.985f : 1.0f);
    list.push_rounded_rect({std::round(b.x), row_top(i), b.width, row_height_}, scaled(p.background, shade),
                           dl::CornerRadii::all(0));
  }
  for (std::size_t i = visible.first; i < visible.last; ++i) paint_row(list, i, p);
  if (show_add_row_) paint_add_row(list, p);
  // The bar takes no pointer (only the wheel scrolls the rows), so it is always drawn idle.
  scroll::Scrollbars{}.paint(list, bar_frame(),
                             {.thumb = with_alpha(p.text, 0.2f),
                              .thumb_hovered = with_alpha(p.text, 0.2f),
                              .thumb_dragging = with_alpha(p.text, 0.2f),
                              .track = {},
                              .radius = 2});
  list.pop_clip();
  // The row fills have covered the inner side of the frame drawn at the start, so the border is
  // drawn again without a fill.
  paint_box(list, b, {.radii = dl::CornerRadii::all(8), .border = dl::Border{p.border, 1}});
  if (suggestions_open_ && !filtered_.empty()) paint_suggestions(list, p);
  if (color_row_) {
    list.push_layer();
    paint_color_editor(list, color_editor_at({value_x(), popup_top(*color_row_)}), hsv_, {p.background, p.border});
    list.pop_layer();
  }
}

void PropertyGridElement::paint_row(dl::DisplayList& list, std::size_t i, const Palette& p) const {
  const Rect b = bounds();
  const float rh = row_height_;
  const float top = row_top(i);
  // The last row draws no divider; the add row, when shown, brings its own top line.
  if (i + 1 < rows_.size()) {
    list.push_rounded_rect({std::round(b.x), row_top(i + 1), b.width, 1}, p.border, dl::CornerRadii::all(0));
  }
  list.push_rounded_rect({std::round(std::round(b.x) + label_w()), top, 1, rh}, p.border, dl::CornerRadii::all(0));
  list.push_text(rows_[i].label, {b.x + 12, top + (rh - 13) / 2, label_w() - 20, 14}, with_alpha(p.text, 0.5f),
                 kFontSize);
  const float column = b.width - label_w();
  // While a row is being edited, the typed text takes the place of its value, which stays
  // unchanged until the edit is committed.
  if (editing_row_ != i) return paint_value(list, i, p);
  paint_box(list, {value_x() + 2, top + 2, column - 4, rh - 4}, editor_box(p));
  paint_typed(list, edit_, {value_x() + 8, top + (rh - 13) / 2, column - 16, 14}, top, p);
}

void PropertyGridElement::paint_typed(dl::DisplayList& list, const LineEdit& typed, const Rect& text, float top,
                                      const Palette& p) const {
  const float rh = row_height_;
  const std::uint16_t weight = fields().font_weight.value_or(400);
  list.push_text(typed.text, text, p.text, kFontSize);
  // The caret's height follows the row and not the text: 6 px in from both ends, thus 20 px in a
  // row of 32.
  list.push_caret(typed.text, typed.cursor, weight, p.accent, text.x, top + 6, rh - 12, kFontSize, std::nullopt);
}

void PropertyGridElement::paint_value(dl::DisplayList& list, std::size_t i, const Palette& p) const {
  const float rh = row_height_;
  const float top = row_top(i);
  const float column = bounds().width - label_w();
  const Rect control{value_x() + 8, top + (rh - 16) / 2, 16, 16};
  // Starts 30 px into the column, which is 8 of margin, 16 for the control and 6 of gap; the width
  // also leaves 8 px on the right.
  const Rect beside{value_x() + 30, top + (rh - 13) / 2, column - 38, 14};
  const PropertyValue& value = rows_[i].value;
  if (const auto* flag = std::get_if<BoolValue>(&value)) {
    paint_box(list, control,
              part_box(flag->value ? checked_style_ : check_style_,
                       {.background = flag->value ? p.accent : p.background,
                        .border = p.border,
                        .border_width = 1,
                        .radius = kCheckRadius}));
    if (flag->value) list.push_text_centered("\u2713", control, p.background, 11);
    list.push_text(value_text(value), beside, p.text, kFontSize);
  } else if (const auto* color = std::get_if<ColorValue>(&value)) {
    list.push_rounded_rect(control, pickers::to_linear(shown_bytes(*color)), dl::CornerRadii::all(3));
    list.push_text(value_text(value), beside, p.text, kFontSize);
  } else {
    list.push_text(value_text(value), {value_x() + 8, top + (rh - 13) / 2, column - 16, 14}, p.text, kFontSize);
  }
}

void PropertyGridElement::paint_add_row(dl::DisplayList& list, const Palette& p) const {
  const Rect b = bounds();
  const float rh = row_height_;
  // The remove button is drawn from here, so it shows only together with the add row.
  // handle_press() asks for the same conditions; keep the two alike.
  if (hovered_row_ && *hovered_row_ < rows_.size()) {
    const Rect button = remove_button(*hovered_row_);
    list.push_rounded_rect(button, with_alpha(p.text, 0.08f), dl::CornerRadii::all(3));
    list.push_text_centered(kCrossGlyph, {button.x + 2, button.y + 1, 12, 14}, with_alpha(p.text, 0.4f), 10);
  }
  const float top = row_top(rows_.size());
  list.push_rounded_rect({std::round(b.x), top, b.width, 1}, p.border, dl::CornerRadii::all(0));
  const Rect text{b.x + 12, top + (rh - 13) / 2, b.width - 24, 14};
  if (!add_focused_) return list.push_text("+", text, with_alpha(p.text, 0.3f), kFontSize);
  paint_box(list, {b.x + 2, top + 2, b.width - 4, rh - 4}, editor_box(p));
  paint_typed(list, add_, text, top, p);
}

void PropertyGridElement::paint_suggestions(dl::DisplayList& list, const Palette& p) const {
  const Rect box = suggestion_list();
  list.push_layer();
  paint_box(list, box,
            {.fill = p.background,
             .radii = dl::CornerRadii::all(6),
             .border = dl::Border{p.border, 1},
             .shadow = DropShadow{.color = {0, 0, 0, 0.1f}, .dy = 2, .blur = 8}});
  const std::size_t shown = std::min(filtered_.size(), kShownSuggestions);
  for (std::size_t k = 0; k < shown; ++k) {
    // An update can shorten suggestions_ without filtering again, so an index may point past its
    // end.
    if (filtered_[k] >= suggestions_.size()) continue;
    const float top = box.y + kSuggestionHeight * static_cast<float>(k);
    const bool lit = highlighted_ == k;
    if (lit) list.push_rounded_rect({box.x, top, box.width, kSuggestionHeight}, with_alpha(p.accent, 0.1f), {});
    list.push_text(suggestions_[filtered_[k]], {box.x + 12, top + 7.5f, box.width - 24, 14}, lit ? p.accent : p.text,
                   kFontSize);
  }
  list.pop_layer();
}

void PropertyGridElement::begin_edit(std::size_t row) {
  if (row >= rows_.size()) return;
  editing_row_ = row;
  edit_.reset(value_text(rows_[row].value));
}

// Enter, a lost focus and presses elsewhere in the grid end an edit through here. The old value
// goes to read_edit() along with the text; when that gives nothing, the editor stays open with the
// text as typed and no callback runs.
void PropertyGridElement::commit_edit() {
  if (!editing_row_) return;
  const std::size_t row = *editing_row_;
  if (row >= rows_.size()) {
    editing_row_.reset();
    return;
  }
  std::optional<PropertyValue> value = read_edit(rows_[row].value, edit_.text);
  if (!value) return;
  on_change_(row, *value);
  rows_[row].value = std::move(*value);
  editing_row_.reset();
}

// A new property starts as an empty text. The name is moved into the row last, after the callback
// has had it.
void PropertyGridElement::add_row(std::string name) {
  on_add_(name, TextValue{});
  rows_.push_back({std::move(name), TextValue{}});
}

void PropertyGridElement::add_typed_property() {
  const std::string name(unicode::trim(add_.text));
  // A blank name adds nothing, yet the field still gives up the focus.
  if (!name.empty()) {
    add_row(name);
    add_.reset();
    suggestions_open_ = false;
  }
  add_focused_ = false;
}

// The field closes even when the index no longer names a suggestion.
void PropertyGridElement::add_suggestion(std::size_t k) {
  if (k < filtered_.size() && filtered_[k] < suggestions_.size()) add_row(suggestions_[filtered_[k]]);
  add_.reset();
  add_focused_ = false;
  suggestions_open_ = false;
}

// Matches the typed text anywhere in a name, ignoring case, and leaves out names that a row
// already has. With a row "Width" and the suggestions "Width", "Max Width" and "Height", typing
// "wid" leaves index 1 alone. The result holds indices into suggestions_, not names.
void PropertyGridElement::refresh_suggestions() {
  const std::string query = unicode::to_lower(add_.text);
  std::vector<std::string> taken;
  taken.reserve(rows_.size());
  for (const PropertyRow& row : rows_) taken.push_back(unicode::to_lower(row.label));
  filtered_.clear();
  std::string name;
  for (std::size_t i = 0; i < suggestions_.size(); ++i) {
    unicode::to_lower_into(suggestions_[i], name);
    if (name.find(query) != std::string::npos && std::find(taken.begin(), taken.end(), name) == taken.end()) {
      filtered_.push_back(i);
    }
  }
  // An empty query is found in every name, so the list also needs some typed text before it opens.
  suggestions_open_ = !filtered_.empty() && !add_.text.empty();
  // Keeps the highlight inside the shorter list: index 4 with three matches left becomes 2, and
  // with none left it is cleared.
  if (highlighted_ && *highlighted_ >= filtered_.size()) {
    highlighted_ = filtered_.empty() ? std::nullopt : std::optional<std::size_t>(filtered_.size() - 1);
  }
}

void PropertyGridElement::open_color_editor(std::size_t row, widget::EventCtx& ctx) {
  const auto* color = std::get_if<ColorValue>(&rows_[row].value);
  // Other kinds of value have no colour to edit and leave the state untouched.
  if (!color) return;
  hsv_ = pickers::rgb_to_hsv(nearest_bytes(*color));
  color_row_ = row;
  register_color_region(ctx);
}

// Needs color_row_ to be set. The region runs from the grid's top to the popup's bottom: for row 1
// at height 32, unscrolled, the popup starts 32 + 32 + 2 = 66 px down and the region is 66 + 164 =
// 230 px high.
void PropertyGridElement::register_color_region(widget::EventCtx& ctx) const {
  const Rect b = bounds();
  ctx.overlay = widget::EventCtx::OverlayRequest{
      .rect = {value_x(), b.y, 188, popup_top(*color_row_) + 164 - b.y}, .modal = false};
}

void PropertyGridElement::close_color_editor(widget::EventCtx& ctx) {
  color_row_.reset();
  color_drag_ = ColorDrag::None;
  pickers::release_popup_region(ctx);
}

// Runs at each step of a drag, so the owner sees the intermediate colours too. hsv_ is not read
// back from the stored colour, because a grey has no hue and the strip's position would be lost.
void PropertyGridElement::apply_color() {
  if (!color_row_) return;
  const ColorValue color = from_bytes(pickers::hsv_to_rgb(hsv_));
  on_change_(*color_row_, color);
  if (*color_row_ < rows_.size()) rows_[*color_row_].value = color;
}

// Needs color_row_ to be set. The strip changes the hue alone, while the square picks a shade of
// the current hue.
void PropertyGridElement::drag_color(Point p) {
  const ColorEditorGeometry g = color_editor_at({value_x(), popup_top(*color_row_)});
  if (color_drag_ == ColorDrag::HueStrip) {
    hsv_.hue = hue_at(g, p.y);
  } else {
    hsv_ = shade_at(g, p, hsv_.hue);
  }
  apply_color();
}

// Later rows move up; an edit or a colour editor on the removed row closes with it.
void PropertyGridElement::remove_row(std::size_t row, widget::EventCtx& ctx) {
  // The callback comes before the erase, as it needs the row's label and the index the owner still
  // knows.
  on_remove_(row, rows_[row].label);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
  // Another row may now lie under the pointer; the next move finds out which.
  hovered_row_.reset();
  if (editing_row_ == row) {
    editing_row_.reset();
  } else if (editing_row_ && *editing_row_ > row) {
    // Removing row 1 while row 3 is edited leaves that edit on index 2, the same property as
    // before.
    --*editing_row_;
  }
  if (color_row_ == row) {
    close_color_editor(ctx);
  } else if (color_row_ && *color_row_ > row) {
    --*color_row_;
    // The popup moves up with its row, so the region registered for the old place has to be
    // replaced.
    register_color_region(ctx);
  }
}

scroll::BarFrame PropertyGridElement::bar_frame() const {
  const Rect b = bounds();
  // A thin thumb 2 px in from the right edge.
  return {.view = {b.x, b.y, b.width - 2, b.height},
          .zone = b,
          .content_height = content_height(),
          .scroll_y = scroll_,
          .width = 4,
          .fades = false};
}

bool PropertyGridElement::handle_move(const InputEvent& event, widget::EventCtx& ctx) {
  const Point p = event.as<InputEvent::MouseMove>()->position;
  // A running drag comes first and ignores the popup's bounds, so the pointer may leave the square
  // or strip without ending it.
  if (color_drag_ != ColorDrag::None && color_row_) {
    drag_color(p);
    repaint(ctx);
    return true;
  }
  // The popup and the suggestions lie over the rows or beyond them, so they are tested before the
  // grid's own bounds.
  if (color_row_ && contains(color_editor_at({value_x(), popup_top(*color_row_)}).popup, p)) {
    ctx.cursor = CursorIcon::Crosshair;
    return true;
  }
  if (suggestions_open_ && contains(suggestion_list(), p)) {
    const std::size_t k = floor_index((p.y - suggestion_list().y) / kSuggestionHeight);
    const std::optional<std::size_t> lit = k < filtered_.size() ? std::optional(k) : std::nullopt;
    // The pointer and the arrow keys share this highlight, and Enter takes whichever of them set
    // it last.
    if (lit != highlighted_) {
      highlighted_ = lit;
      repaint(ctx);
    }
    ctx.cursor = CursorIcon::Pointer;
    return true;
  }
  if (contains(bounds(), p)) {
    const std::optional<std::size_t> row = row_at(p);
    if (row != hovered_row_) {
      hovered_row_ = row;
      repaint(ctx);
    }
    ctx.cursor = CursorIcon::Pointer;
    return true;
  }
  // The pointer is outside: the first such move clears the hover and counts as handled, later ones
  // do not.
  if (!hovered_row_) return false;
  hovered_row_.reset();
  repaint(ctx);
  return true;
}

bool PropertyGridElement::press_value(std::size_t row, widget::EventCtx& ctx) {
  PropertyValue& value = rows_[row].value;
  if (auto* choice = std::get_if<ChoiceValue>(&value)) {
    // With no options there is nothing to step to, and the remainder below would divide by zero.
    if (choice->options.empty()) return true;
    ChoiceValue next = *choice;
    // Steps to the next option and wraps around: with three options, index 2 gives 3 % 3 = 0.
    next.selected = static_cast<std::uint32_t>((std::size_t{choice->selected} + 1) % choice->options.size());
    on_change_(row, next);
    value = std::move(next);
  } else if (std::holds_alternative<ColorValue>(value)) {
    open_color_editor(row, ctx);
  } else if (const auto* flag = std::get_if<BoolValue>(&value)) {
    const BoolValue next{!flag->value};
    on_change_(row, next);
    rows_[row].value = next;
  } else {
    // The edit in progress is committed before edit_ is filled with the pressed row's text, which
    // would overwrite it.
    commit_edit();
    begin_edit(row);
  }
  repaint(ctx);
  return true;
}

// Tests the targets from the topmost down: suggestions, remove button, add row, colour editor,
// value cells. The order matters where they overlap. A press that merely closes the suggestions or
// the colour editor goes on to what lies beneath it.
bool PropertyGridElement::handle_press(const InputEvent& event, widget::EventCtx& ctx) {
  const Point p = event.as<InputEvent::MouseDown>()->position;
  const Rect b = bounds();
  if (suggestions_open_) {
    if (contains(suggestion_list(), p)) {
      if (const auto k = suggestion_press_.handle(event, suggestion_rows(), ctx).part) {
        add_suggestion(*k);
        repaint(ctx);
      }
      return true;
    }
    suggestions_open_ = false;
    repaint(ctx);
  }
  // The button lies at the right end of the row, over its value cell, so it must be tried before
  // the cells or the press would edit the value. It needs a hovered row, which an earlier move has
  // set.
  if (show_add_row_ && hovered_row_ && *hovered_row_ < rows_.size() &&
      remove_press_.handle(event, remove_button(*hovered_row_), ctx).activated) {
    remove_row(*hovered_row_, ctx);
    repaint(ctx);
    return true;
  }
  if (show_add_row_ && contains({b.x, row_top(rows_.size()), b.width, row_height_}, p)) {
    // A press on a field that already has the focus keeps the typed text.
    if (!add_focused_) {
      add_focused_ = true;
      add_.reset();
      filtered_.clear();
      highlighted_.reset();
    }
    repaint(ctx);
    return true;
  }
  if (color_row_) {
    const ColorEditorGeometry g = color_editor_at({value_x(), popup_top(*color_row_)});
    // The strip takes its vertical range from the square and its horizontal range from its own
    // rectangle.
    const bool in_strip = p.y >= g.square.y && p.y < g.square.y + g.square.height && p.x >= g.strip.x &&
                          p.x < g.strip.x + g.strip.width;
    if (contains(g.square, p) || in_strip) {
      color_drag_ = in_strip ? ColorDrag::HueStrip : ColorDrag::Square;
      drag_color(p);
      repaint(ctx);
      return true;
    }
    // The popup's margins swallow the press. Outside it the editor closes and the press goes on,
    // so pressing another colour's cell closes one editor and opens the next at once.
    if (contains(g.popup, p)) return true;
    close_color_editor(ctx);
    repaint(ctx);
  }
  const bool inside = contains(b, p);
  if (const auto row = value_press_.handle(event, value_cells(), ctx).part) return press_value(*row, ctx);
  // A press on a label or outside the grid ends the edit; outside, the event still counts as
  // unhandled.
  if (editing_row_) {
    commit_edit();
    repaint(ctx);
  }
  return inside;
}

bool PropertyGridElement::handle_wheel(const InputEvent::MouseWheel& wheel, widget::EventCtx& ctx) {
  if (!contains(bounds(), wheel.position)) return false;
  // Rows of 640 px in all, seen through 400, scroll by at most 240; shorter content gives 0 and
  // does not scroll.
  const float max_scroll = std::fmax(content_height() - bounds().height, 0.0f);
  const float next = std::fmin(max_scroll, std::fmax(scroll_ - wheel.delta, 0.0f));
  // At either end the offset stays the same and the event is reported as unhandled.
  if (!(std::fabs(next - scroll_) > 0.01f)) return false;
  scroll_ = next;
  repaint(ctx);
  return true;
}

bool PropertyGridElement::handle_add_key(KeyCode key) {
  switch (key) {
    case KeyCode::Escape:
      add_focused_ = false;
      suggestions_open_ = false;
      return true;
    case KeyCode::Enter:
      // A highlighted suggestion wins over the typed text.
      if (highlighted_) {
        add_suggestion(*highlighted_);
      } else {
        add_typed_property();
      }
      return true;
    case KeyCode::Up:
      if (suggestions_open_ && highlighted_ && *highlighted_ > 0) --*highlighted_;
      return true;
    case KeyCode::Down:
      if (suggestions_open_ && !filtered_.empty()) {
        // Down starts at the first match and stops at the last one instead of wrapping.
        highlighted_ = highlighted_ ? std::min(*highlighted_ + 1, filtered_.size() - 1) : 0;
      }
      return true;
    default: {
      const LineKey effect = add_.press(key);
      // Moving the caret leaves the query as it was, so the filter runs again only after an edit.
      if (effect == LineKey::Edited) refresh_suggestions();
      return effect != LineKey::Other;
    }
  }
}

bool PropertyGridElement::handle_edit_key(KeyCode key) {
  switch (key) {
    case KeyCode::Escape:
      // Dropping the index is enough to cancel, since the typed text has not touched the row.
      editing_row_.reset();
      return true;
    case KeyCode::Enter:
      commit_edit();
      return true;
    default:
      return edit_.press(key) != LineKey::Other;
  }
}

bool PropertyGridElement::handle_text(const InputEvent& event, const widget::EventCtx& ctx) {
  // A character typed with Ctrl held is a shortcut and must not end up in the text.
  if (event.is<InputEvent::CharInput>() && ctx.modifiers.ctrl) return false;
  if (add_focused_) {
    const LineKey effect = add_.input(event);
    if (effect == LineKey::Edited) refresh_suggestions();
    return effect != LineKey::Other;
  }
  return editing_row_ && edit_.input(event) != LineKey::Other;
}

std::optional<widget::A11yInfo> PropertyGridElement::accessibility() const {
  return widget::A11yInfo{.name = "PropertyGrid", .role = widget::A11yRole::TextInput};
}

bool PropertyGridElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  // An update has no event context to release the region with, so this is done before the next
  // event of any kind is handled.
  if (region_stale_) {
    region_stale_ = false;
    pickers::release_popup_region(ctx);
  }
  if (event.is<InputEvent::MouseMove>()) return handle_move(event, ctx);
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    return down->button == widget::MouseButtonKind::Left && handle_press(event, ctx);
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    // The other controls act on the press, so a release matters only to a colour drag.
    if (up->button != widget::MouseButtonKind::Left || color_drag_ == ColorDrag::None) return false;
    color_drag_ = ColorDrag::None;
    return true;
  }
  if (const auto* wheel = event.as<InputEvent::MouseWheel>()) return handle_wheel(*wheel, ctx);
  bool handled = false;
  if (const auto* key = event.as<InputEvent::KeyDown>()) {
    // The add field takes the keys before an open row edit, in the same order as handle_text().
    handled = add_focused_ ? handle_add_key(key->key.code) : editing_row_ && handle_edit_key(key->key.code);
  } else if (event.is<InputEvent::FocusLost>()) {
    // Losing the focus stores the typed value just as Enter does.
    commit_edit();
    if (color_row_) close_color_editor(ctx);
    handled = true;
  } else {
    handled = handle_text(event, ctx);
  }
  // The pointer handlers have returned by now and ask for their own repaints; this covers keys,
  // text and lost focus.
  if (handled) repaint(ctx);
  return handled;
}

}  // namespace qelt2::widgets::property_grid
