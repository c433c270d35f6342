/*
 * Runs the time picker's field and its popup of hour and minute columns. Three states are kept
 * apart: typed_ holds digits while typing_ names their column, edit_ holds what the columns stand
 * for, and selected_ is the confirmed time. commit moves digits into edit_, and OK moves edit_
 * into selected_ and reports it. handle_event routes input to these steps, while tick repeats a
 * held arrow and blinks the cursor. Painting and hit testing share the same rectangle methods, so
 * what is drawn is what can be pressed.
 */
#include "qelt2/widgets/pickers/time_picker.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/shown_on_focus.h"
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

constexpr float kAutomaticWidth = 200;
constexpr float kPopupWidth = 200;
// The 12-hour popup is wider, so that its "AM"/"PM" column lies inside it.
constexpr float kMeridiemPopupWidth = 232;
constexpr float kPopupHeight = 180;
constexpr float kColumnWidth = 72;
constexpr float kArrowHeight = 32;
constexpr float kNumberHeight = 48;
// An index into this array is also the index into part_rects, and so it turns a hit rectangle back
// into its part.
constexpr std::array<TimePart, 5> kPressedParts{TimePart::HourUp, TimePart::HourDown, TimePart::MinuteUp, TimePart::MinuteDown,
                                               TimePart::Ok};
constexpr float kNumberFontSize = 28;
constexpr float kNumberRadius = 8;
constexpr float kButtonRadius = 6;
// This serves as a byte limit, which equals a digit limit because is_digit accepts ASCII digits
// only.
constexpr std::size_t kMaxTypedDigits = 2;
constexpr std::string_view kClockIcon = "\uE8B5";
constexpr std::string_view kUpIcon = "\uE316";
constexpr std::string_view kDownIcon = "\uE313";

bool is_digit(char32_t ch) { return ch >= U'0' && ch <= U'9'; }
bool is_arrow(TimePart part) { return part != TimePart::None && part != TimePart::Ok; }
// Anything but an hour arrow counts as minute, so callers must rule out None and Ok first.
TimeColumn column_of(TimePart arrow) {
  return arrow == TimePart::HourUp || arrow == TimePart::HourDown ? TimeColumn::Hour : TimeColumn::Minute;
}
bool is_up(TimePart arrow) { return arrow == TimePart::HourUp || arrow == TimePart::MinuteUp; }

}  // namespace

std::unique_ptr<widget::Element> TimePicker::build() const { return std::make_unique<TimePickerElement>(*this); }

TimePickerElement::TimePickerElement(const TimePicker& widget)
    : typed_{.rules = {.accepts = is_digit, .max_bytes = kMaxTypedDigits, .keys = LineKeys::Backspace}} {
  take(widget);
}

void TimePickerElement::take(const TimePicker& widget) {
  placeholder_ = widget.placeholder;
  width_ = widget.width;
  on_change_ = widget.on_change;
  selected_ = widget.selected;
  use_24h_ = widget.use_24h;
  // Without a selection the columns keep the time they already hold.
  if (selected_) edit_ = *selected_;
}

void TimePickerElement::update_from(const TimePicker& picker) {
  // The popup is sized when it opens; the field only by its width.
  const bool resized = picker.width != width_;
  take(picker);
  mark_updated(resized);
}

widget::Element::Size TimePickerElement::measure(const Constraints& c) {
  // Automatic means the whole width on offer, or 200 when that is unbounded.
  const float automatic = std::isfinite(c.max_width) ? c.max_width : kAutomaticWidth;
  return store_size({field_width(styled_width(fields().width, width_), c.max_width, automatic), FIELD_HEIGHT});
}

Rect TimePickerElement::popup_rect() const {
  return popup_beside(bounds(), popup_size(), opens_above_);
}

Size TimePickerElement::popup_size() const { return {use_24h_ ? kPopupWidth : kMeridiemPopupWidth, kPopupHeight}; }

float TimePickerElement::content_top() const { return popup_rect().y + 12; }

// The hour column spans 16 to 88 and the minute column 108 to 180, which leaves 20 between them
// for the colon.
float TimePickerElement::column_x(TimeColumn column) const {
  return bounds().x + (column == TimeColumn::Hour ? 16 : 108);
}

// Down from content_top come an arrow of 32, the number of 48 and an arrow of 32, ending at 112;
// OK follows at 128. With the 12 above and OK's 32, the content ends 8 short of the popup's 180.
Rect TimePickerElement::part_rect(TimePart part) const {
  const float top = content_top();
  if (part == TimePart::Ok) return {bounds().x + 16, top + 128, popup_rect().width - 32, 32};
  const float y = is_up(part) ? top : top + kArrowHeight + kNumberHeight;
  return {column_x(column_of(part)), y, kColumnWidth, kArrowHeight};
}

Rect TimePickerElement::number_box(TimeColumn column) const {
  return {column_x(column), content_top() + kArrowHeight, kColumnWidth, kNumberHeight};
}

// The box spans 184 to 216 from the field's left edge, inside the 232 of the 12-hour popup but
// outside the 200 of the other.
Rect TimePickerElement::meridiem_box() const {
  return {column_x(TimeColumn::Minute) + 76, content_top() + kArrowHeight, 32, kNumberHeight};
}

std::vector<Rect> TimePickerElement::part_rects() const {
  std::vector<Rect> rects;
  for (const TimePart part : kPressedParts) rects.push_back(part_rect(part));
  return rects;
}

TimePart TimePickerElement::part_at(Point p) const {
  const std::optional<std::size_t> i = widgets::part_at(part_rects(), p);
  return i ? kPressedParts[*i] : TimePart::None;
}

std::optional<TimeColumn> TimePickerElement::number_at(Point p) const {
  for (const TimeColumn column : {TimeColumn::Hour, TimeColumn::Minute}) {
    if (contains(number_box(column), p)) return column;
  }
  return std::nullopt;
}

void TimePickerElement::read_style(const zss::ComputedStyle& style) {
  arrow_style_ = read_part_style(style, "arrow");
  number_style_ = read_part_style(style, "number");
  typed_number_style_ = read_part_style(style, "typed-number");
  ok_style_ = read_part_style(style, "ok-button");
}

void TimePickerElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const PickerPalette palette = palette_of(f);
  paint_field_box(list, b, palette, open_);
  // The field shows the confirmed time, so changes in the columns do not appear here before OK.
  const std::string value = selected_ ? format_time(*selected_, use_24h_) : std::string{};
  paint_field_label(list, b, palette, value, placeholder_, kClockIcon);
  if (!open_) return;

  // Everything of the popup is drawn between this and pop_layer, so a return added in between
  // would leave the layer open.
  list.push_layer();
  paint_popup_frame(list, popup_rect(), palette.fill, palette.popup_border);
  const Color number = color_or(f.color, "#111827");
  const Color arrow = f.color ? widgets::with_alpha(*f.color, 0.7f) : DEFAULT_TEXT;
  const Color number_fill = f.background ? widgets::scaled_rgb(*f.background, 0.98f) : color_or({}, "#F8FAFC");
  const auto arrow_box = [&](TimePart part, std::string_view glyph) {
    const Rect r = part_rect(part);
    // An arrow has a box only while the pointer is on it; otherwise just its glyph is drawn.
    if (hovered_ == part) paint_box(list, r, part_box(arrow_style_, {.radius = kButtonRadius, .hover = palette.hover}, true));
    list.push_text_centered(glyph, r, arrow, 14);
  };
  const auto column = [&](TimeColumn c, TimePart up, TimePart down, const std::string& shown) {
    arrow_box(up, kUpIcon);
    const Rect box = number_box(c);
    // The column being typed in shows the raw digits, since edit_ does not change until commit.
    if (typing_ == c) {
      paint_box(list, box,
                part_box(typed_number_style_,
                         {.background = palette.fill, .border = palette.accent, .border_width = 2, .radius = kNumberRadius}));
      list.push_text_centered(typed_.text, box, number, kNumberFontSize);
    } else {
      paint_box(list, box, part_box(number_style_, {.background = number_fill, .radius = kNumberRadius}));
      list.push_text_centered(shown, box, number, kNumberFontSize);
    }
    arrow_box(down, kDownIcon);
  };
  column(TimeColumn::Hour, TimePart::HourUp, TimePart::HourDown, hour_label(edit_.hour, use_24h_));
  column(TimeColumn::Minute, TimePart::MinuteUp, TimePart::MinuteDown, fmt::format("{:02}", edit_.minute));
  list.push_text_centered(":", {b.x + 88, content_top() + kArrowHeight, 20, kNumberHeight}, number, kNumberFontSize);
  if (!use_24h_) list.push_text_centered(meridiem(edit_.hour), meridiem_box(), arrow, 14);
  // The cursor shows during the first half of each second: at 0.25 s the remainder is 0.5, at 0.75
  // s it is 1.5. Setting the timer to 0 therefore makes it visible at once.
  if (typing_ && std::fmod(2 * blink_timer_, 2.0f) < 1) {
    // 36 is the middle of the column, and each position adds 8, so position 2 lies 52 from the
    // column's left edge.
    const float x = column_x(*typing_) + 36 + 8 * static_cast<float>(typed_.cursor);
    list.push_rounded_rect({x, content_top() + 42, 1.5f, 28}, palette.accent, dl::CornerRadii::all(0));
  }
  const Rect ok = part_rect(TimePart::Ok);
  paint_box(list, ok,
            part_box(ok_style_, {.background = palette.accent, .radius = kButtonRadius, .hover_shade = 0.9f},
                     hovered_ == TimePart::Ok));
  list.push_text_centered("OK", ok, Color{1, 1, 1, 1}, 14);
  list.pop_layer();
}

void TimePickerElement::step(TimePart arrow) {
  if (column_of(arrow) == TimeColumn::Hour) {
    edit_.hour = step_wrapped(edit_.hour, is_up(arrow), 24);
  } else {
    edit_.minute = step_wrapped(edit_.minute, is_up(arrow), 60);
  }
}

// Digits pending in the other column are committed first, or the reset below would lose them. The
// buffer starts with the 24-hour value even in 12-hour form: 13 is typed as "13" though the column
// showed "1".
void TimePickerElement::start_typing(TimeColumn column) {
  commit();
  typing_ = column;
  typed_.reset(fmt::format("{:02}", column == TimeColumn::Hour ? edit_.hour : edit_.minute));
  blink_timer_ = 0;
}

// Ends typing and stores the digits, if they form a number, in the column's part of edit_. Too
// large a number is cut to the limit: "75" minutes become 59 and "30" hours 23. An empty buffer
// leaves edit_ as it was.
void TimePickerElement::commit() {
  if (!typing_) return;
  const TimeColumn column = *typing_;
  // Cleared before the digits are read, so that typing also ends when they are rejected.
  typing_.reset();
  std::uint32_t n = 0;
  const std::string& typed = typed_.text;
  const char* end = typed.data() + typed.size();
  const auto [ptr, ec] = std::from_chars(typed.data(), end, n);
  if (typed.empty() || ec != std::errc{} || ptr != end) return;
  if (column == TimeColumn::Hour) {
    edit_.hour = std::min(n, 23u);
  } else {
    edit_.minute = std::min(n, 59u);
  }
}

// Digits still being typed are not handled here; callers commit before they close.
void TimePickerElement::close(widget::EventCtx& ctx) {
  open_ = false;
  release_popup_region(ctx);
}

bool TimePickerElement::handle_move(Point p, widget::EventCtx& ctx) {
  if (contains(bounds(), p)) {
    ctx.cursor = CursorIcon::Pointer;
    return true;
  }
  if (!open_ || !contains(popup_rect(), p)) return false;
  const TimePart part = part_at(p);
  // A repaint is needed only when the hovered part changes, so the comparison must come before the
  // assignment.
  if (part != hovered_) ctx.dirty |= widget::DIRTY_PAINT;
  hovered_ = part;
  ctx.cursor = number_at(p) ? CursorIcon::Text : CursorIcon::Pointer;
  return true;
}

// The event must be a MouseDown, as its position is read unchecked. A number box is tried first,
// and popup_press_ sees the press only if none was hit.
void TimePickerElement::press_in_popup(const InputEvent& event, widget::EventCtx& ctx) {
  const std::optional<TimeColumn> column = number_at(event.as<InputEvent::MouseDown>()->position);
  const std::optional<std::size_t> pressed = column ? std::nullopt : popup_press_.handle(event, part_rects(), ctx).part;
  const TimePart part = pressed ? kPressedParts[*pressed] : TimePart::None;
  if (column) {
    start_typing(*column);
  } else if (is_arrow(part)) {
    // Typed digits count before the step: "07" in the hour column followed by its up arrow gives
    // 8.
    commit();
    step(part);
    // The first step has happened at the press; tick makes the further ones until the button is
    // released.
    held_ = part;
    repeat_.start();
  } else if (part == TimePart::Ok) {
    // Digits still being typed count: OK confirms what the columns show.
    commit();
    const PickerTime chosen{std::min(edit_.hour, 23u), std::min(edit_.minute, 59u)};
    selected_ = chosen;
    // The selection is stored and the popup closed before the callback runs, so the callback meets
    // the picker in its final state.
    close(ctx);
    on_change_(chosen);
  } else {
    // A press between the parts changes nothing, though handle_press still reports it as handled.
    return;
  }
  ctx.dirty |= widget::DIRTY_PAINT;
}

void TimePickerElement::toggle(widget::EventCtx& ctx) {
  commit();
  open_ = !open_;
  if (!open_) {
    release_popup_region(ctx);
    return;
  }
  // The side is chosen once, on opening, and popup_rect uses it from then on.
  opens_above_ = open_popup_region(ctx, bounds(), popup_size());
}

bool TimePickerElement::handle_press(const InputEvent& event, widget::EventCtx& ctx) {
  if (!open_) return false;
  if (contains(popup_rect(), event.as<InputEvent::MouseDown>()->position)) {
    press_in_popup(event, ctx);
  } else {
    // A press outside the popup keeps the digits in edit_ but does not confirm them; selected_
    // changes only through OK or an update.
    commit();
    close(ctx);
  }
  return true;
}

bool TimePickerElement::handle_key(KeyCode key, widget::EventCtx& ctx) {
  if (!typing_) return false;
  switch (key) {
    case KeyCode::Enter:
    case KeyCode::Tab: commit(); break;
    // Escape drops the digits, so the column returns to its value in edit_; the popup stays open.
    case KeyCode::Escape: typing_.reset(); break;
    default:
      // A key the line has no use for is still claimed, but needs no repaint.
      if (typed_.press(key) == LineKey::Other) return true;
      blink_timer_ = 0;
  }
  ctx.dirty |= widget::DIRTY_PAINT;
  return true;
}

bool TimePickerElement::handle_text(const InputEvent& event, widget::EventCtx& ctx) {
  if (!typing_) return false;
  const LineKey effect = typed_.input(event);
  if (effect != LineKey::Other) {
    blink_timer_ = 0;
    ctx.dirty |= widget::DIRTY_PAINT;
  }
  // While typing, each character is claimed even if refused, so a letter does not act elsewhere.
  return event.is<InputEvent::CharInput>() || effect != LineKey::Other;
}

bool TimePickerElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  show_on_focus(event, ctx);
  // Digits being typed take their keys first: Enter confirms them.
  const auto* key = event.as<InputEvent::KeyDown>();
  if (key && typing_) return handle_key(key->key.code, ctx);
  // The field comes before the popup, so a press on it toggles the popup and does not count as a
  // press outside.
  if (const auto field = handle_field_press(press_, event, bounds(), ctx, [&] { toggle(ctx); })) return *field;
  if (const auto* move = event.as<InputEvent::MouseMove>()) return handle_move(move->position, ctx);
  if (const auto* down = event.as<InputEvent::MouseDown>()) {
    return down->button == widget::MouseButtonKind::Left && handle_press(event, ctx);
  }
  if (const auto* up = event.as<InputEvent::MouseUp>()) {
    // A release is claimed only when it ends a held arrow, wherever the pointer is by then.
    if (up->button != widget::MouseButtonKind::Left || held_ == TimePart::None) return false;
    held_ = TimePart::None;
    return true;
  }
  // No column is being typed in at this point, so handle_key declines the key.
  if (key) return handle_key(key->key.code, ctx);
  return handle_text(event, ctx);
}

std::optional<widget::A11yInfo> TimePickerElement::accessibility() const {
  return widget::A11yInfo{.value = selected_ ? format_time(*selected_, use_24h_) : std::string{},
                          .placeholder = placeholder_,
                          .role = widget::A11yRole::ComboBox,
                          .focused = press_.focused(),
                          .expanded = open_};
}

bool TimePickerElement::tick(std::chrono::nanoseconds elapsed) {
  if (held_ != TimePart::None) {
    // A long frame can make several steps due, and each is taken singly so that wrapping works as
    // for a press.
    for (int due = repeat_.advance(elapsed); due > 0; --due) step(held_);
    mark_dirty(widget::DIRTY_PAINT);
  }
  if (typing_) {
    blink_timer_ += std::chrono::duration<float>(elapsed).count();
    mark_dirty(widget::DIRTY_PAINT);
  }
  return is_animating();
}

}  // namespace qelt2::widgets::pickers
