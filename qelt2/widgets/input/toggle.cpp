/*
 * Measures and draws the switch and turns presses into requests for the opposite state. An
 * activation calls the callback but leaves on_ alone; the knob moves when the page passes the new
 * value back through update_from. Style effects feed track, which picks the colour from the
 * disabled, on and hover states.
 */
#include "qelt2/widgets/input/toggle.h"

#include <cmath>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/shown_on_focus.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::input {
namespace {

namespace dl = render::display_list;

constexpr float kWidth = 44;
constexpr float kHeight = 24;
constexpr float kInset = 2;
constexpr Color kShadow{0, 0, 0, 0.15f};

}  // namespace

std::unique_ptr<widget::Element> Toggle::build() const { return std::make_unique<ToggleElement>(*this); }

void ToggleElement::take(const Toggle& widget) {
  on_ = widget.on;
  disabled_ = widget.disabled;
  on_change_ = widget.on_change;
}

void ToggleElement::update_from(const Toggle& toggle) {
  // Compared before take overwrites on_. The paint state is applied again only on a real flip, not
  // on every update.
  const bool changed = toggle.on != on_;
  take(toggle);
  // The page has answered, so its value counts again instead of the one last reported.
  reported_.reset();
  if (changed) zss::apply_paint_state(mutable_fields(), on_, on_style_);
  mark_dirty(widget::DIRTY_PAINT);
}

void ToggleElement::apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) {
  zss::apply_effect_fields(mutable_fields(), style, states.hover, nullptr, nullptr, nullptr);
  // The style for the on state is kept aside, because track and update_from need it later.
  on_style_ = on_state_style(states.selected, states.hover);
}

widget::Element::Size ToggleElement::measure(const Constraints& c) {
  // Takes the natural size unless a finite limit is smaller: a limit of 30 turns the width of 44
  // into 30.
  const auto side = [](float limit, float natural) { return std::isfinite(limit) ? std::fmin(natural, limit) : natural; };
  return store_size({side(c.max_width, kWidth), side(c.max_height, kHeight)});
}

float ToggleElement::radius() const { return corner_radius(fields(), kHeight, kHeight / 2); }

Rect ToggleElement::knob() const {
  const Rect b = bounds();
  const float d = b.height - 2 * kInset;
  // In a 44 by 24 box the knob is 20 across, at x = 2 when off and at 44 - 20 - 2 = 22 when on.
  return {on_ ? b.x + b.width - d - kInset : b.x + kInset, b.y + kInset, d, d};
}

// Disabled wins over on, and on wins over a running transition. A styled background for the on
// state replaces the accent colour.
Color ToggleElement::track() const {
  const zss::StyleFields& f = fields();
  const Look look = settled_look(f, {}, {.fill = DEFAULT_DIVIDER});
  const bool styled_on = on_style_ && on_style_->background;
  const Color on = styled_on ? *on_style_->background : look.accent;
  if (disabled_) return look.fill;
  // Hover darkens the on colour to 85 percent; when off, hover uses the border colour instead.
  if (on_) return press_.hovered() ? scaled_rgb(on, 0.85f) : on;
  if (f.paint_state_enabled) return with_running(f, {.fill = styled_on ? on : look.fill}).fill;
  return press_.hovered() ? look.border : look.fill;
}

void ToggleElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Color track = this->track();
  const auto radii = dl::CornerRadii::all(radius());
  paint_box(list, bounds(), {.fill = track, .radii = radii});
  const Rect k = knob();
  list.push_box_shadow(k, kShadow, radii, 0, 1, 2, false);
  const Color knob_colour = disabled_ ? with_alpha(color_or(f.color, "#9CA3AF"), 0.6f) : f.color.value_or(WHITE);
  list.push_rounded_rect(k, knob_colour, radii);
}

void ToggleElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  if (press_.focused()) paint_outline(list, bounds(), fields(), press_.state(on_));
}

bool ToggleElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  if (disabled_) return false;
  show_on_focus(event, ctx);
  const PressResult result = press_.handle(event, bounds(), ctx);
  // The page holds the value: the new one shows when the page passes it back.
  if (result.activated) {
    // Flips what reported_ gives for on_, not on_ itself, since on_ stays old until the page
    // answers.
    const bool next = !reported_.current(on_);
    reported_.report(next);
    on_change_(next);
  }
  // Activation happens on the press, so a release is passed on to others even when press_ has used
  // it.
  return result.handled && !event.is<widget::InputEvent::MouseUp>();
}

bool ToggleElement::tick(std::chrono::nanoseconds elapsed) {
  return mutable_fields().transitions.tick(std::chrono::duration<float>(elapsed).count());
}

std::optional<widget::A11yInfo> ToggleElement::accessibility() const {
  return widget::A11yInfo{
      .role = widget::A11yRole::CheckBox, .disabled = disabled_, .focused = press_.focused(), .checked = on_};
}

}  // namespace qelt2::widgets::input
