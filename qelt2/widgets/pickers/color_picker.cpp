/*
 * Draws and drives a colour field whose popup edits one colour held in three forms: color_ as RGB,
 * hsv_ for the square and hue bar, and hex_ as text. Each way of editing writes its own form,
 * derives the others from it and then calls on_change_. handle_event offers an event to the field
 * first and to the popup after that. Painting and hit testing repeat the same offsets from the
 * popup's corner, so the two must change together.
 */
#include "qelt2/widgets/pickers/color_picker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/pickers/picker_chrome.h"
#include "qelt2/widgets/pickers/field_press.h"
#include "qelt2/widgets/pickers/popup_region.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::pickers {
namespace {

namespace dl = render::display_list;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kAutomaticWidth = 260;
constexpr float kPopupWidth = 260;
constexpr float kPopupHeight = 386;
constexpr float kSquare = 200;
constexpr int kSquareCells = 16;
constexpr int kHueBands = 12;
constexpr float kSliderHeight = 20;
constexpr float kSliderWidth = 228;
// "#" and six digits.
constexpr std::size_t kMaxHexBytes = 7;
constexpr float kHexRadius = 4;

// fmax returns the other operand when one is NaN, so a NaN input comes out as 0.
float unit(float v) { return std::fmin(std::fmax(v, 0.0f), 1.0f); }

// Filters single characters and does not check where "#" stands; hex_edited leaves the whole text
// to parse_hex.
bool is_hex_char(char32_t ch) {
  return ch == U'#' || (ch >= U'0' && ch <= U'9') || (ch >= U'a' && ch <= U'f') || (ch >= U'A' && ch <= U'F');
}

struct SliderStyle {
  Color fill;
  Color text;
  Color track;
};

// One channel row: label, track, filled part, knob and the value.
void paint_slider(dl::DisplayList& list, const Rect& r, std::string_view label, std::uint8_t n, const SliderStyle& s) {
  const float share = static_cast<float>(n) / 255;
  // A 228 wide row leaves a 172 wide track starting 20 in. press_in_popup uses the same numbers to
  // turn a point back into a value.
  const float track_width = r.width - 56;
  const float track_y = r.y + (r.height - 8) / 2;
  list.push_text(label, {r.x, r.y, 20, r.height}, widgets::with_alpha(s.text, 0.6f), 11);
  list.push_rounded_rect({r.x + 20, track_y, track_width, 8}, s.track, dl::CornerRadii::all(4));
  list.push_rounded_rect({r.x + 20, track_y, share * track_width, 8}, s.fill, dl::CornerRadii::all(4));
  // Half the knob's width is taken off to centre it on the end of the filled part, so at 0 and 255
  // it overhangs the track by 5.
  list.push_rounded_rect_bordered({r.x + 20 + share * track_width - 5, r.y + (r.height - 14) / 2, 10, 14}, WHITE,
                                  dl::CornerRadii::all(5), dl::Border{s.fill, 2});
  list.push_text(std::to_string(n), {r.x + r.width - 36, r.y, 36, r.height}, s.text, 11);
}

}  // namespace

std::unique_ptr<widget::Element> ColorPicker::build() const { return std::make_unique<ColorPickerElement>(*this); }

void ColorPicker::mount_children(widget::tree::WidgetTree& tree, NodeId id) const {
  widget::mount_widgets(tree, id, widget_pointers(child));
}

ColorPickerElement::ColorPickerElement(const ColorPicker& widget)
    : hex_{.rules = {.accepts = is_hex_char, .max_bytes = kMaxHexBytes, .keys = LineKeys::Backspace}} {
  take(widget);
}

void ColorPickerElement::take(const ColorPicker& widget) {
  width_ = widget.width;
  on_change_ = widget.on_change;
  has_child_ = widget.child != nullptr;
  set_color(widget.color);
}

// Takes RGB as the source and rebuilds the other two forms. It does not call on_change_, so a
// colour set by the owner is not reported back.
void ColorPickerElement::set_color(const PickerColor& color) {
  color_ = color;
  hsv_ = rgb_to_hsv(color);
  hex_.reset(format_hex(color));
}

void ColorPickerElement::update_from(const ColorPicker& picker) {
  // Compared before take, which overwrites both members.
  const bool resized = picker.width != width_ || (picker.child != nullptr) != has_child_;
  // The widget's colour also replaces a half-typed hex text, while open_ and drag_ keep their
  // values, so an open popup stays open across an update.
  take(picker);
  mark_updated(resized);
}

widget::Element::Size ColorPickerElement::measure(const Constraints& c) {
  if (has_child_) {
    // An unbounded constraint is infinite and cannot serve as a size, so it counts as 0.
    const auto bounded = [](float v) { return std::isfinite(v) ? v : 0; };
    return store_size({bounded(c.max_width), bounded(c.max_height)});
  }
  return store_size({field_width(styled_width(fields().width, width_), c.max_width, kAutomaticWidth), FIELD_HEIGHT});
}

widget::tree::layout::LayoutHint ColorPickerElement::layout_hint() const {
  if (has_child_) return widget::tree::layout::hint::Padding{0, 0, 0, 0};
  return Element::layout_hint();
}

// Relies on the side that toggle stored in opens_above_, so painting and hit testing see the same
// rectangle while the popup is open.
Rect ColorPickerElement::popup_rect() const {
  return popup_beside(bounds(), {kPopupWidth, kPopupHeight}, opens_above_);
}

void ColorPickerElement::read_style(const zss::ComputedStyle& style) { hex_style_ = read_part_style(style, "hex"); }

void ColorPickerElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const PickerPalette palette = palette_of(f);
  // With a trigger child the field itself is not drawn, only the popup.
  if (!has_child_) {
    paint_field_box(list, b, palette, open_);
    list.push_rounded_rect({b.x + 8, b.y + 8, 24, 24}, to_linear(color_), dl::CornerRadii::all(4));
    list.push_text(format_hex(color_), {b.x + 40, b.y + 13, b.width - 52, 16}, palette.text, 14);
  }
  if (!open_) return;

  const Rect popup = popup_rect();
  const Color outline = f.border_color ? widgets::toward_white(*f.border_color, 0.2f) : DEFAULT_DIVIDER;
  // Opened after the early return above, so it is always matched by the pop_layer at the end.
  list.push_layer();
  paint_popup_frame(list, popup, palette.fill, outline);
  paint_square(list, {popup.x + 16, popup.y + 16}, outline);
  paint_hue_bar(list, {popup.x + 228, popup.y + 16}, outline);
  const struct {
    std::string_view label;
    std::uint8_t value;
    Color fill;
  } rows[] = {{"R", color_.r, color_or({}, "#EF4444")},
              {"G", color_.g, color_or({}, "#22C55E")},
              {"B", color_.b, palette.accent}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    // Rows are 20 high and 26 apart, leaving gaps of 6. The third runs from 274 to 294, just above
    // the hex box at 302.
    const Rect row{popup.x + 16, popup.y + 222 + 26 * static_cast<float>(i), kSliderWidth, kSliderHeight};
    paint_slider(list, row, rows[i].label, rows[i].value, {rows[i].fill, palette.text, outline});
  }
  paint_hex(list, {popup.x, popup.y}, palette);
  list.push_rounded_rect({popup.x + 16, popup.y + 338, 114, 32}, to_linear(color_), {4, 0, 0, 4});
  // The two halves of the preview meet at 130. The left one shows color_, this one the colour
  // computed back from hsv_.
  list.push_rounded_rect({popup.x + 130, popup.y + 338, 114, 32}, to_linear(hsv_to_rgb(hsv_)), {0, 4, 4, 0});
  list.pop_layer();
}

void ColorPickerElement::paint_square(dl::DisplayList& list, Point origin, Color outline) const {
  list.push_outline({origin.x, origin.y, kSquare, kSquare}, outline, dl::CornerRadii::all(4), 1, 0);
  const float cell = kSquare / kSquareCells;
  for (int r = 0; r < kSquareCells; ++r) {
    for (int c = 0; c < kSquareCells; ++c) {
      // Samples the centre of the cell: the first column has saturation 0.5 / 16 = 0.03125 and the
      // top row value 0.96875.
      const Hsv shade{hsv_.hue, (static_cast<float>(c) + 0.5f) / kSquareCells,
                      1 - (static_cast<float>(r) + 0.5f) / kSquareCells};
      // Cells are 12.5 apart but drawn 13 wide, so neighbours overlap by half a unit and leave no
      // seams.
      const Rect square{origin.x + static_cast<float>(c) * cell, origin.y + static_cast<float>(r) * cell, 13, 13};
      list.push_rounded_rect(square, to_linear(hsv_to_rgb(shade)), dl::CornerRadii::all(0));
    }
  }
  // Inverse of drag_to: full saturation and value put the marker's centre on the top right corner.
  const Rect marker{origin.x + hsv_.saturation * kSquare - 6, origin.y + (1 - hsv_.value) * kSquare - 6, 12, 12};
  list.push_rounded_rect_bordered(marker, Color{}, dl::CornerRadii::all(6), dl::Border{WHITE, 2});
  // A thin dark ring over the white one keeps the marker visible on pale shades.
  list.push_rounded_rect_bordered(marker, Color{}, dl::CornerRadii::all(6), dl::Border{Color{0, 0, 0, 0.3f}, 1});
}

void ColorPickerElement::paint_hue_bar(dl::DisplayList& list, Point origin, Color outline) const {
  list.push_outline({origin.x, origin.y, 20, kSquare}, outline, dl::CornerRadii::all(4), 1, 0);
  const float band = kSquare / kHueBands;
  for (int k = 0; k < kHueBands; ++k) {
    const Rect r{origin.x, origin.y + static_cast<float>(k) * band, 20, band + 0.5f};
    // Twelve flat bands, 30 degrees apart, stand for the full circle; each is drawn half a unit
    // taller than its share to cover the seam.
    list.push_rounded_rect(r, to_linear(hsv_to_rgb({30.0f * static_cast<float>(k), 1, 1})), dl::CornerRadii::all(0));
  }
  list.push_rounded_rect_bordered({origin.x - 2, origin.y + hsv_.hue / 360 * kSquare - 3, 24, 6}, Color{},
                                  dl::CornerRadii::all(3), dl::Border{WHITE, 2});
}

void ColorPickerElement::paint_hex(dl::DisplayList& list, Point popup, const PickerPalette& palette) const {
  const zss::StyleFields& f = fields();
  const float x = popup.x;
  const float top = popup.y;
  list.push_text("HEX", {x + 16, top + 300, 36, 32}, widgets::with_alpha(palette.text, 0.6f), 11);
  const Color hex_fill = f.background ? widgets::scaled_rgb(*f.background, 0.97f) : color_or({}, "#F9FAFB");
  paint_box(list, {x + 52, top + 302, 192, 28},
            part_box(hex_style_, {.background = hex_fill, .border = palette.field_border, .border_width = 1, .radius = kHexRadius}));
  list.push_text(hex_.text, {x + 60, top + 310, 176, 14}, palette.text, 12);
}

// hsv_ stays the source and is not recomputed from the rounded RGB. A grey or black has no hue, so
// converting back would lose the one the user picked.
void ColorPickerElement::apply_hsv() {
  color_ = hsv_to_rgb(hsv_);
  hex_.reset(format_hex(color_));
  on_change_(color_);
}

void ColorPickerElement::drag_to(Point p) {
  const Rect popup = popup_rect();
  if (drag_ == Drag::Square) {
    // Clamping lets a drag run past the edge and stay at the limit. A point 166 right of the
    // popup's corner gives 150 / 200 = 0.75.
    hsv_.saturation = unit((p.x - popup.x - 16) / kSquare);
    hsv_.value = 1 - unit((p.y - popup.y - 16) / kSquare);
  } else {
    // Halfway down the bar gives 180 degrees, and the lower end gives 360.
    hsv_.hue = unit((p.y - popup.y - 16) / kSquare) * 360;
  }
  apply_hsv();
}

void ColorPickerElement::toggle(widget::EventCtx& ctx) {
  open_ = !open_;
  if (!open_) {
    release_popup_region(ctx);
    return;
  }
  // Opening claims the region and learns which side the popup takes; each path that closes the
  // popup releases the region again.
  opens_above_ = open_popup_region(ctx, bounds(), {kPopupWidth, kPopupHeight});
}

bool ColorPickerElement::handle_move(Point p, widget::EventCtx& ctx) {
  // A running drag comes first and skips the hit tests, so it goes on when the pointer leaves the
  // square or even the popup.
  if (open_ && drag_ != Drag::None) {
    drag_to(p);
    ctx.dirty |= widget::DIRTY_PAINT;
    return true;
  }
  if (contains(bounds(), p)) {
    ctx.cursor = CursorIcon::Pointer;
    return true;
  }
  if (open_ && contains(popup_rect(), p)) {
    ctx.cursor = CursorIcon::Crosshair;
    return true;
  }
  return false;
}

bool ColorPickerElement::press_in_popup(Point p) {
  const Rect popup = popup_rect();
  const float x = popup.x;
  const float top = popup.y;
  if (contains({x + 16, top + 16, kSquare, kSquare}, p) || contains({x + 228, top + 16, 20, kSquare}, p)) {
    // The square ends at 216 and the bar starts at 228, so once either was hit, x alone tells them
    // apart.
    drag_ = p.x < x + 228 ? Drag::Square : Drag::HueBar;
    drag_to(p);
    return true;
  }
  // The whole row reacts, not just the track: a press on the label clamps to 0 and one on the
  // number to 255.
  if (p.x < x + 16 || p.x >= x + 16 + kSliderWidth) return false;
  std::uint8_t* channels[] = {&color_.r, &color_.g, &color_.b};
  for (std::size_t i = 0; i < std::size(channels); ++i) {
    // Along the row, a press 122 right of the popup's corner gives 86 / 172 = 0.5, and 127.5
    // rounds to 128.
    const float row_top = top + 222 + 26 * static_cast<float>(i);
    if (p.y < row_top || p.y >= row_top + kSliderHeight) continue;
    // A slider sets its channel at once; it starts no drag.
    *channels[i] = static_cast<std::uint8_t>(std::round(unit((p.x - x - 36) / 172) * 255));
    // The channel was written straight into color_, so hue, square and hex text have to be rebuilt
    // before the change is reported.
    set_color(color_);
    on_change_(color_);
    return true;
  }
  return false;
}

bool ColorPickerElement::handle_press(Point p, widget::EventCtx& ctx) {
  if (!open_) return false;
  if (contains(popup_rect(), p)) {
    if (press_in_popup(p)) ctx.dirty |= widget::DIRTY_PAINT;
  } else {
    open_ = false;
    release_popup_region(ctx);
  }
  // An open popup consumes the press in either case, including one that hit no control or one
  // outside that closed it.
  return true;
}

bool ColorPickerElement::edit_hex(const InputEvent& event, widget::EventCtx& ctx) {
  if (const auto* ch = event.as<InputEvent::CharInput>(); ch && ch->ch == U'\b') return hex_key(KeyCode::Backspace, ctx);
  // The test of open_ comes first, so typing into a closed picker never reaches the hex text.
  return open_ && hex_effect(hex_.input(event), ctx);
}

// Backspace keeps the "#".
bool ColorPickerElement::hex_key(KeyCode key, widget::EventCtx& ctx) {
  if (!open_) return false;
  // With one character left the key is refused and reported as not handled.
  if (key == KeyCode::Backspace && hex_.text.size() <= 1) return false;
  return hex_effect(hex_.press(key), ctx);
}

bool ColorPickerElement::hex_effect(LineKey effect, widget::EventCtx& ctx) {
  if (effect == LineKey::Edited) hex_edited(ctx);
  if (effect == LineKey::Moved) ctx.dirty |= widget::DIRTY_PAINT;
  // Other means the line edit had no use for the event, which is then left unhandled.
  return effect != LineKey::Other;
}

// Typing leaves the text as typed; only a complete colour is taken over.
void ColorPickerElement::hex_edited(widget::EventCtx& ctx) {
  if (const auto typed = parse_hex(hex_.text)) {
    // Unlike set_color this leaves hex_ alone, so the text is not rewritten under the user's
    // typing.
    color_ = *typed;
    hsv_ = rgb_to_hsv(color_);
    on_change_(color_);
  }
  ctx.dirty |= widget::DIRTY_PAINT;
}

bool ColorPickerElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  // The field sees each event first. An empty result means it did not settle the event, which then
  // goes on to the popup's handlers.
  if (const auto field = handle_field_press(press_, event, bounds(), ctx, [&] { toggle(ctx); })) return *field;
  if (const auto* move = event.as<InputEvent::MouseMove>()) return handle_move(move->position, ctx);
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    return down->button == widget::MouseButtonKind::Left && handle_press(down->position, ctx);
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    // Only a left release that ends a drag counts as handled; the colour was already reported
    // during the drag.
    if (up->button != widget::MouseButtonKind::Left || drag_ == Drag::None) return false;
    drag_ = Drag::None;
    return true;
  }
  // The window delivers Backspace as a key, never as a character.
  if (const auto* key = event.as<InputEvent::KeyDown>()) return hex_key(key->key.code, ctx);
  return edit_hex(event, ctx);
}

// The value is the text as typed, so during an edit it can differ from color_.
std::optional<widget::A11yInfo> ColorPickerElement::accessibility() const {
  return widget::A11yInfo{
      .value = hex_.text, .role = widget::A11yRole::ComboBox, .focused = press_.focused(), .expanded = open_};
}

}  // namespace qelt2::widgets::pickers
