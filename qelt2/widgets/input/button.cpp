/*
 * Keeps a live button in step with its description, its bound signal and the pointer or keyboard.
 * Data comes in through take; measure turns label, icon and style into a size and decides whether
 * the label fits, and paint relies on that decision, so measuring has to come first. Selection is
 * read from the signal in one place, evaluate_selection, which is called after updates, style
 * changes, refreshes and on ticks. Press results and selection both feed state(), from which the
 * look is resolved.
 */
#include "qelt2/widgets/input/button.h"

#include <cmath>

#include "qelt2/perf/counters.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/signal/tracking.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/shown_on_focus.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::input {
namespace {

namespace dl = render::display_list;

constexpr float kFontSize = 14;
constexpr float kIconSize = 18;
constexpr float kIconGap = 8;
constexpr float kPaddingX = 16;
constexpr float kPaddingY = 8;
constexpr float kLineHeight = 1.2f;
constexpr float kDisabledAlpha = 0.5f;
// Share of the font size taken per character when no measurer is at hand: five characters at 14 px
// give 5 × 14 × 0.6 = 42.
constexpr float kEstimatedCharWidth = 0.6f;

// A styled width or height: px as written, a percentage of the limit (0 when unbounded).
std::optional<float> resolved(const std::optional<zss::StyleSize>& size, float limit) {
  return resolve_length(size, std::isfinite(limit) ? limit : 0);
}

struct SideInsets {
  float left;
  float right;
};

// Where the content starts and ends, the same for measure and paint.
SideInsets side_insets(const zss::StyleFields& f) {
  return {f.padding_left.value_or(kPaddingX), f.padding_right.value_or(kPaddingX)};
}

}  // namespace

std::unique_ptr<widget::Element> Button::build() const { return std::make_unique<ButtonElement>(*this); }

// Copies just what the description owns. Press state, selected_ and icon_only_ are left alone, so
// hover and focus survive an update.
void ButtonElement::take(const Button& widget) {
  selection_ = widget.selection;
  label_ = widget.label;
  icon_ = widget.icon;
  on_click_ = widget.on_click;
  on_click_at_ = widget.on_click_at;
  disabled_ = widget.disabled;
  icon_trailing_ = widget.icon_trailing;
}

void ButtonElement::update_from(const Button& button) {
  // Compared before take overwrites the old values. An icon gained or lost changes the width as
  // much as a new label does.
  const bool resized = button.label != label_ || button.icon != icon_;
  take(button);
  evaluate_selection();
  mark_updated(resized);
}

void ButtonElement::attach(widget::tree::WidgetTree& tree) {
  text_measurer_ = tree.services().text_measurer;
  subscribe();
  evaluate_selection();
}

void ButtonElement::read_style(const zss::ComputedStyle& style) { borders_ = resolve_borders(style, fields()); }

void ButtonElement::apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) {
  StyledElementBase::apply_effects(style, states);
  evaluate_selection();
}

void ButtonElement::subscribe() const {
  if (selection_) selection_->signal.subscribe_node(id());
}

void ButtonElement::evaluate_selection() {
  // Read untracked, so that asking here creates no subscription; subscribe does that separately.
  // With no binding the result is false.
  const bool now = selection_ && selection_->signal.get_untracked() == selection_->value;
  if (now == selected_) return;
  // Must be stored before state() is called, because state() reads selected_.
  selected_ = now;
  zss::set_interaction_state(mutable_fields(), state());
  mark_dirty(widget::DIRTY_PAINT);
}

bool ButtonElement::needs_rebuild() const { return selection_ && signal::is_node_dirty(id()); }

void ButtonElement::refresh() {
  // Cleared before the signal is read, so that the clearing cannot wipe out a mark made after the
  // read.
  signal::clear_node_dirty(id());
  evaluate_selection();
  subscribe();
}

float ButtonElement::font_size() const { return fields().font_size.value_or(kFontSize); }
float ButtonElement::icon_size() const { return fields().icon_size.value_or(kIconSize); }

float ButtonElement::label_width() const {
  const zss::StyleFields& f = fields();
  const LabelFont font{.size = font_size(), .bold = f.font_weight && *f.font_weight >= 700, .family = f.font_family};
  return counted_label_width(text_measurer_, label_, font, kEstimatedCharWidth);
}

widget::Element::Size ButtonElement::measure(const Constraints& c) {
  if (perf::enabled()) perf::incr(perf::Counter::button_measures);
  const zss::StyleFields& f = fields();
  const auto [left, right] = side_insets(f);
  // Given less room than its label needs, a button with an icon shows the icon alone.
  icon_only_ = icon_ && !label_.empty() && icon_size() + kIconGap + label_width() + left + right > c.max_width;
  // The gap counts only between an icon and a visible label: 18 + 8 = 26 with one, 18 without.
  const float icon = icon_ ? icon_size() + (label_.empty() || icon_only_ ? 0 : kIconGap) : 0;
  const float text = icon_only_ ? 0 : label_width();
  const float content = icon + text + left + right;

  // The upper limit is applied last, so it wins if the two limits conflict.
  float width = std::fmin(std::fmax(content, c.min_width), c.max_width);
  if (f.width) {
    const float styled = resolved(f.width, c.max_width).value_or(0);
    // A percentage of an unbounded width resolves to 0; the button then falls back to its content
    // width instead of vanishing.
    width = styled > 0 ? styled : content;
  }
  if (const auto cap = resolved(f.max_width, c.max_width)) width = std::fmin(width, *cap);
  // Applied after the maximum, so a styled minimum wins over a smaller styled maximum.
  if (const auto floor = resolved(f.min_width, c.max_width)) width = std::fmax(width, *floor);

  // At least 1, which keeps the division below from dividing by zero when the padding uses up the
  // width.
  const float inner = std::fmax(width - left - right, 1.0f);
  // The 0.1 slack keeps a label that just fits on one line despite float rounding. A label 84 wide
  // in an inner width of 28 takes 3 lines.
  const float lines = text > inner + 0.1f ? std::ceil(text / inner) : 1;
  float height = f.padding_top.value_or(kPaddingY) + f.padding_bottom.value_or(kPaddingY) +
                 font_size() * kLineHeight * lines;
  // A styled height replaces the content height and is not clamped to the constraints; without one
  // the content height is.
  height = f.height ? resolved(f.height, c.max_height).value_or(0) : std::fmin(std::fmax(height, c.min_height), c.max_height);
  return store_size({width, height});
}

void ButtonElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  // Disabled: its background, border and text colours at half their alpha.
  const float alpha = disabled_ ? kDisabledAlpha : 1.0f;
  // The scopes returned here are handed to paint_chrome_overlay at the end, so the content has to
  // be drawn between the two calls.
  const ChromeScopes scopes = paint_chrome(list, b, f, borders_, state(), alpha);

  // White is the fallback for a style that names no text colour.
  Color text = resolve_look(f, state(), {.text = WHITE}).text;
  text.a *= alpha;
  const auto [left, right] = side_insets(f);
  const float fs = font_size();
  const float is = icon_size();
  const float x0 = b.x + left;
  const float aw = std::fmax(b.width - left - right, 0.0f);
  const float text_top = b.y + (b.height - fs) / 2;
  const float icon_top = b.y + (b.height - is) / 2;
  const auto draw_label = [&](float x, float width) {
    list.push_text_styled(label_, {x, text_top, width, fs}, text, dl::ALIGN_CENTER_MIDDLE, fs,
                          f.font_weight.value_or(400), dl::TextDecoration::None, f.font_family);
  };
  if (!icon_) {
    draw_label(x0, aw);
  } else if (label_.empty() || icon_only_) {
    list.push_text_centered(*icon_, {x0, icon_top, aw, is}, text, is);
  } else {
    // What the icon and gap leave over. For a button 100 wide with 16 px sides: 68 - 18 - 8 = 42,
    // the label width that measure counted.
    const float room = std::fmax(aw - is - kIconGap, 0.0f);
    if (icon_trailing_) {
      draw_label(x0, room);
      list.push_text_centered(*icon_, {x0 + room + kIconGap, icon_top, is, is}, text, is);
    } else {
      list.push_text_centered(*icon_, {x0, icon_top, is, is}, text, is);
      draw_label(x0 + is + kIconGap, room);
    }
  }
  paint_chrome_overlay(list, b, f, borders_, state(), scopes, alpha);
}

bool ButtonElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  // Returns before press_ sees the event, so a disabled button gathers no hover, press or focus.
  if (disabled_) return false;
  show_on_focus(event, ctx);
  const PressResult result = press_.handle(event, bounds(), ctx);
  // Done ahead of the callbacks, so the new interaction state is already in place when they run.
  if (result.changed) zss::set_interaction_state(mutable_fields(), state());
  if (result.activated) {
    on_click_();
    on_click_at_(result.activated->x, result.activated->y);
  }
  return result.handled;
}

bool ButtonElement::tick(std::chrono::nanoseconds elapsed) {
  evaluate_selection();
  return mutable_fields().transitions.tick(std::chrono::duration<float>(elapsed).count());
}

// The name is the label even while icon_only_ hides it on screen.
std::optional<widget::A11yInfo> ButtonElement::accessibility() const {
  return widget::A11yInfo{.name = label_,
                          .role = widget::A11yRole::Button,
                          .disabled = disabled_,
                          .focused = press_.focused(),
                          .pressed = press_.pressed(),
                          .selected = selected_};
}

}  // namespace qelt2::widgets::input
