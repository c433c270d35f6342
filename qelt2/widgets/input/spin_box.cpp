/*
 * Turns pointer, key, text and focus events into a clamped number, and draws that number between
 * two step buttons. Presses go through the button tracker first and then the number area; keys go
 * to the held button, the inline editor or arrow stepping, in that order. All of these paths end
 * in set_value, which is also the place where the callback is called. An edit lives in edit_ as
 * text and reaches value_ on commit. While a button is held or an edit is open, tick drives the
 * repeat steps and the caret blink.
 */
#include "qelt2/widgets/input/spin_box.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "qelt2/core/rect_contains.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/key.h"
#include "qelt2/widgets/shown_on_focus.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/text_edit/editor_input.h"

namespace qelt2::widgets::input {
namespace {

// Part numbers of the buttons, as PartPress reports them; they must match the order of the
// rectangles in button_rects.
constexpr std::size_t kMinus = 0;
constexpr std::size_t kPlus = 1;

namespace dl = render::display_list;
using widget::InputEvent;
using widget::KeyCode;

constexpr float kHeight = 40;
constexpr float kButtonWidth = 28;
constexpr float kGap = 6;
constexpr float kFontSize = 14;
constexpr float kRadius = 8;
// Counted in whole nanoseconds, so that frame times add up exactly.
constexpr std::chrono::nanoseconds kFirstRepeat = std::chrono::milliseconds(400);
constexpr std::chrono::nanoseconds kRepeatEvery = std::chrono::milliseconds(80);
// Share of the font size taken as the width of one character when placing the caret; no text is
// measured here.
constexpr float kEstimatedCharWidth = 0.6f;
constexpr float kCaretWidth = 1.5f;
constexpr Color kWhite{1, 1, 1, 1};

// The shortest decimal that reads back as the value, without exponent: 3 for 3.0.
std::string shortest(double value) {
  // Fixed notation can be long: the largest double has 309 digits before the point and the
  // smallest ones need over 320 places after it, so 400 bytes hold any finite value.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return {buffer, result.ptr};
}

// The whole text must be a number. "12-3" stops at the second sign and an empty text has no
// digits, so both give nothing.
std::optional<double> parse(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Filters single characters, not the form of the number: a sign in the middle can be typed, and
// parse turns it down on commit. Without letters there is no exponent, "inf" or "nan" to type.
bool accepted(char32_t ch) { return (ch >= U'0' && ch <= U'9') || ch == U'-' || ch == U'.'; }
// Covers the ASCII control characters, delete and the block from 128 to 159.
bool control(char32_t ch) { return ch < 32 || (ch >= 127 && ch <= 159); }

}  // namespace

std::unique_ptr<widget::Element> SpinBox::build() const { return std::make_unique<SpinBoxElement>(*this); }

SpinBoxElement::SpinBoxElement(const SpinBox& widget) : edit_{.rules = {.accepts = accepted}} { take(widget); }

// Copies the settings alone; edit, repeat and focus state stay as they are, so an update in the
// middle of a hold does not end it.
void SpinBoxElement::take(const SpinBox& widget) {
  width_ = widget.width;
  value_ = widget.value;
  min_ = widget.min;
  max_ = widget.max;
  step_ = widget.step;
  on_change_ = widget.on_change;
  disabled_ = widget.disabled;
  decimals_ = widget.decimals;
}

// The current value is saved first because take overwrites it. During an edit the new bounds, step
// and callback still apply, and a later commit clamps to them.
void SpinBoxElement::update_from(const SpinBox& spin) {
  const double kept = value_;
  const bool resized = spin.width != width_;
  take(spin);
  // An edit in progress is not overwritten by the application.
  if (editing_) value_ = kept;
  mark_updated(resized);
}

widget::tree::layout::SizeRequest SpinBoxElement::size_request(float, float) const {
  widget::tree::layout::SizeRequest request;
  // Auto leaves the width unset. A percentage asks for 0 here and is worked out in measure, where
  // the available width is known.
  if (width_.kind != SpinWidth::Kind::Auto) {
    request.width = width_.kind == SpinWidth::Kind::Pixels ? width_.value : 0;
  }
  if (const auto& h = fields().height) request.height = h->unit == zss::LengthUnit::Px ? h->value : 0;
  return request;
}

widget::Element::Size SpinBoxElement::measure(const Constraints& c) {
  float width = c.max_width;
  if (width_.kind == SpinWidth::Kind::Pixels) width = at_most(width_.value, c.max_width);
  if (width_.kind == SpinWidth::Kind::Percent) {
    // A percentage of an unbounded width has no meaning, so it becomes 0. Otherwise 50 percent of
    // 300 gives 150, and more than 100 percent is cut to the maximum.
    width = std::isfinite(c.max_width) ? std::fmin(c.max_width * width_.value / 100, c.max_width) : 0;
  }
  const auto& h = fields().height;
  const float height = !h ? kHeight : h->unit == zss::LengthUnit::Px ? h->value : 0;
  return store_size({width, height});
}

// The style's left padding stands for the button width, and in areas the right padding stands for
// the gap beside the number.
float SpinBoxElement::button_width() const { return fields().padding_left.value_or(kButtonWidth); }

SpinBoxElement::Areas SpinBoxElement::areas() const {
  const Rect b = bounds();
  const float bw = button_width();
  const float g = fields().padding_right.value_or(kGap);
  // The number area never gets a negative width: a box 60 wide leaves 60 - 56 - 12 = -8 with the
  // default lengths, which becomes 0.
  return {.minus = {b.x, b.y, bw, b.height},
          .plus = {b.x + b.width - bw, b.y, bw, b.height},
          .number = {b.x + bw + g, b.y, std::fmax(b.width - 2 * bw - 2 * g, 0.0f), b.height}};
}

std::string SpinBoxElement::formatted() const { return fmt::format("{:.{}f}", value_, decimals_); }

void SpinBoxElement::set_value(double x) {
  // The comparison uses the clamped value, so plus at a maximum of 100 asks for 101, gets 100
  // again and reports nothing.
  const double clamped = std::fmin(std::fmax(x, min_), max_);
  if (!(std::fabs(clamped - value_) > std::numeric_limits<double>::epsilon())) return;
  // Stored before the callback runs, so code called from it already reads the new value.
  value_ = clamped;
  on_change_(clamped);
}

// Starts from the displayed text, with its fixed decimals. A blink time of zero makes the caret
// visible at once.
void SpinBoxElement::start_editing() {
  editing_ = true;
  edit_.reset(formatted());
  blink_timer_ = 0;
}

// Does nothing outside an edit, so callers need not check first. Text that does not parse is
// dropped and the old value stays.
void SpinBoxElement::commit() {
  if (!editing_) return;
  // Cleared before set_value: an update made from inside the callback would otherwise count as
  // arriving during the edit and lose its value.
  editing_ = false;
  if (const auto parsed = parse(edit_.text)) set_value(*parsed);
}

// Draws back to front: box, button highlight, separators, signs, then either the formatted number
// or the edit text with its caret.
void SpinBoxElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  Color bg = f.background.value_or(kWhite);
  Color text = color_or(f.color, "#1F2937");
  const Color accent = f.accent_color.value_or(DEFAULT_ACCENT);
  // A styled background is lightened for hover and a little more for a press; without one, fixed
  // greys are used.
  const Color hover = f.background ? toward_white(*f.background, 0.1f) : color_or({}, "#F3F4F6");
  const Color pressed = f.background ? toward_white(*f.background, 0.15f) : DEFAULT_DIVIDER;
  if (disabled_) {
    bg = scaled_rgb(bg, 0.95f);
    text = with_alpha(text, 0.5f);
  }
  const float r = corner_radius(f, std::fmin(b.width, b.height), kRadius);
  const float border = f.border_width.value_or(1);
  const dl::Border edge = editing_ ? dl::Border{accent, 2} : dl::Border{f.border_color.value_or(DEFAULT_BORDER), border};
  paint_box(list, b, {.fill = bg, .radii = dl::CornerRadii::all(r), .border = edge});

  const float bw = button_width();
  // The highlight lies inside the border, so its corners are smaller by the border width: 8 - 1 =
  // 7 by default.
  const float inner_r = std::fmax(r - border, 0.0f);
  const auto highlight = [&](bool is_pressed, bool is_hovered, const Rect& rect, const dl::CornerRadii& radii) {
    if (disabled_ || !(is_pressed || is_hovered)) return;
    list.push_rounded_rect(rect, is_pressed ? pressed : hover, radii);
  };
  // Without a pressed or hovered part the optional is empty and equals neither button number. Only
  // the two outer corners are rounded; the side towards the number stays square.
  highlight(buttons_.pressed() == kMinus, buttons_.hovered() == kMinus, {b.x + border, b.y + border, bw - border, b.height - 2 * border},
            {inner_r, 0, 0, inner_r});
  highlight(buttons_.pressed() == kPlus, buttons_.hovered() == kPlus, {b.x + b.width - bw, b.y + border, bw - border, b.height - 2 * border},
            {0, inner_r, inner_r, 0});

  const Color separator = f.border_color.value_or(DEFAULT_DIVIDER);
  list.push_rounded_rect({b.x + bw, b.y, 1, b.height}, separator, dl::CornerRadii::all(0));
  list.push_rounded_rect({b.x + b.width - bw, b.y, 1, b.height}, separator, dl::CornerRadii::all(0));
  const float fs = f.font_size.value_or(kFontSize);
  const Areas a = areas();
  // An en dash: the usual interface fonts have no minus sign, and the dash draws the same bar.
  list.push_text_centered("\u2013", a.minus, text, fs + 2);
  list.push_text_centered("+", a.plus, text, fs + 2);

  if (!editing_) {
    list.push_text_centered(formatted(), a.number, text, fs);
    return;
  }
  const float top = b.y + (b.height - fs) / 2;
  // The edit text holds only ASCII, so a byte offset counts characters.
  const float char_width = fs * kEstimatedCharWidth;
  list.push_text(edit_.text, {a.number.x + 2, top, a.number.width - 4, fs + 2}, text, fs);
  // The caret shows for the first half of each second: at 0.7 s the remainder is 1.4 and it is
  // hidden.
  if (std::fmod(2 * blink_timer_, 2.0f) < 1) {
    // At font size 14 a character counts as 8.4, so a caret after two characters stands 16.8 past
    // the start of the text.
    const float x = a.number.x + 2 + char_width * static_cast<float>(edit_.cursor);
    list.push_rounded_rect({x, top, kCaretWidth, fs}, accent, dl::CornerRadii::all(0));
  }
}

// Commits first, so the step starts from the typed number: with 12 edited to 20, plus reports 20
// and then 21. The first step happens here, and the timer then starts from zero for the longer
// first wait.
void SpinBoxElement::press_step(bool plus) {
  commit();
  set_value(value_ + (plus ? step_ : -step_));
  repeat_active_ = true;
  repeat_direction_ = plus ? 1 : -1;
  repeat_timer_ = {};
  repeating_ = false;
}

std::array<Rect, 2> SpinBoxElement::button_rects() const {
  const Areas a = areas();
  return {a.minus, a.plus};
}

// The buttons step on the press and repeat while it is held; a release or Escape ends it.
bool SpinBoxElement::handle_pointer(const InputEvent& event, widget::EventCtx& ctx) {
  const Areas a = areas();
  // Read before the tracker sees the event, since handling a release or Escape clears the pressed
  // part. Comparing before and after shows that a hold has just ended.
  const bool held = buttons_.pressed().has_value();
  const PartPressResult result = buttons_.handle(event, button_rects(), ctx);
  if (const auto* move = event.as<InputEvent::MouseMove>()) {
    if (contains(a.number, move->position)) ctx.cursor = qelt2::CursorIcon::Text;
    // Also true when the pointer has just left a button, so that the old highlight is repainted.
    return result.press.changed || contains(bounds(), move->position);
  }
  if (result.part) {
    press_step(*result.part == kPlus);
  } else if (const auto* down = event.as<InputEvent::MouseDown>()) {
    if (down->button != widget::MouseButtonKind::Left) return false;
    // A left press outside the number and the buttons closes an open edit but is not consumed, so
    // others can still use it.
    if (!contains(a.number, down->position)) {
      if (editing_) {
        commit();
        ctx.dirty |= widget::DIRTY_PAINT;
      }
      return false;
    }
    // A press during an edit keeps the typed text instead of loading the value again.
    if (!editing_) start_editing();
  } else if (held && !buttons_.pressed()) {
    repeat_active_ = false;
  } else {
    return false;
  }
  ctx.dirty |= widget::DIRTY_PAINT;
  return true;
}

bool SpinBoxElement::handle_edit_key(KeyCode key) {
  switch (key) {
    // Leaves value_ untouched; the abandoned text is replaced when the next edit starts.
    case KeyCode::Escape: editing_ = false; break;
    case KeyCode::Enter: commit(); break;
    default:
      // Keys the line editor does not use are still consumed during an edit, but they do not
      // restart the blink.
      if (edit_.press(key) == LineKey::Other) return true;
  }
  blink_timer_ = 0;
  return true;
}

bool SpinBoxElement::handle_text(const InputEvent& event) {
  if (!editing_) return false;
  const auto* ch = event.as<InputEvent::CharInput>();
  // Control characters are left to others; Enter is dealt with as a key, not as a character.
  if (ch && control(ch->ch)) return false;
  const LineKey effect = edit_.input(event);
  if (effect != LineKey::Other) blink_timer_ = 0;
  // A printable character counts as handled even when the filter refuses it, so a stray letter
  // does not act elsewhere during an edit.
  return ch || effect != LineKey::Other;
}

bool SpinBoxElement::handle_event(const InputEvent& event, widget::EventCtx& ctx) {
  if (disabled_) return false;
  show_on_focus(event, ctx);
  if (event.is<InputEvent::MouseMove>() || event.is<InputEvent::MouseDown>() || event.is<InputEvent::MouseUp>()) {
    return handle_pointer(event, ctx);
  }
  bool handled = false;
  if (const auto* key = event.as<InputEvent::KeyDown>()) {
    // Escape during a hold belongs to the button and goes through the pointer path, which stops
    // the repeat.
    if (buttons_.pressed() && key->key.code == KeyCode::Escape) {
      handled = handle_pointer(event, ctx);
    } else if (editing_) {
      handled = handle_edit_key(key->key.code);
    } else if (focused_) {
      // Only a focused spin box steps: keys offered to the whole tree must not change the
      // first one they meet.
      const KeyCode k = key->key.code;
      if (k == KeyCode::Left || k == KeyCode::Down) set_value(value_ - step_);
      if (k == KeyCode::Right || k == KeyCode::Up) set_value(value_ + step_);
      handled = k == KeyCode::Left || k == KeyCode::Down || k == KeyCode::Right || k == KeyCode::Up;
    }
  } else if (text_edit::is_typing(event)) {
    handled = handle_text(event);
  } else if (event.is<InputEvent::FocusGained>()) {
    focused_ = true;
    handled = true;
  } else if (event.is<InputEvent::FocusLost>()) {
    focused_ = false;
    // Leaving the box keeps the typed number, unlike Escape, and ends a hold that would otherwise
    // go on repeating.
    commit();
    buttons_.clear_hover();
    repeat_active_ = false;
    handled = true;
  }
  if (handled) ctx.dirty |= widget::DIRTY_PAINT;
  return handled;
}

// Time left over is carried to the next frame. A first tick of 570 ms takes off 400 for one step
// and 80 twice for two more, and keeps 10.
bool SpinBoxElement::tick(std::chrono::nanoseconds elapsed) {
  const float dt = std::chrono::duration<float>(elapsed).count();
  if (repeat_active_) {
    const double step = repeat_direction_ * step_;
    repeat_timer_ += elapsed;
    if (!repeating_ && repeat_timer_ >= kFirstRepeat) {
      repeat_timer_ -= kFirstRepeat;
      repeating_ = true;
      set_value(value_ + step);
    }
    // A loop, so a long frame makes up for all the steps it covers.
    while (repeating_ && repeat_timer_ >= kRepeatEvery) {
      repeat_timer_ -= kRepeatEvery;
      set_value(value_ + step);
    }
    mark_dirty(widget::DIRTY_PAINT);
  }
  if (editing_) {
    blink_timer_ += dt;
    mark_dirty(widget::DIRTY_PAINT);
  }
  // Same condition as is_animating: more frames are wanted while a hold or an edit lasts.
  return editing_ || repeat_active_;
}

std::optional<widget::A11yInfo> SpinBoxElement::accessibility() const {
  return widget::A11yInfo{.name = "SpinBox: " + formatted(),
                          .value = shortest(value_),
                          .role = widget::A11yRole::SpinButton,
                          .disabled = disabled_,
                          .focused = focused_};
}

}  // namespace qelt2::widgets::input
