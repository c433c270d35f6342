/*
 * Shows a value that the page owns and asks the page to change it. A press reports the opposite
 * value through on_change_ and leaves checked_ alone; the new value arrives with the next
 * update_from, which starts the colour fade. The check mark follows separately: tick moves
 * progress_ towards the value, and paint turns it into size and alpha. Box and label share one
 * row, and measure and paint reserve the same gap between them.
 */
#include "qelt2/widgets/input/checkbox.h"

#include <algorithm>
#include <cmath>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/shown_on_focus.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::input {
namespace {

namespace dl = render::display_list;

constexpr float kLabelGap = 8;
constexpr float kFontSize = 14;
constexpr float kEstimatedCharWidth = 0.65f;
// A full change of the mark takes 1/6 s.
constexpr float kMarkSpeed = 6;

// The end point that progress_ moves to; tick and is_animating both measure their distance from
// it.
float target_of(bool checked) { return checked ? 1.0f : 0.0f; }

}  // namespace

std::unique_ptr<widget::Element> Checkbox::build() const { return std::make_unique<CheckboxElement>(*this); }

void CheckboxElement::take(const Checkbox& widget) {
  checked_ = widget.checked;
  label_ = widget.label;
  on_change_ = widget.on_change;
  disabled_ = widget.disabled;
}

void CheckboxElement::update_from(const Checkbox& checkbox) {
  // Both comparisons need the old values, so they precede take. The fade starts after it, because
  // it reads the new checked_ and disabled_.
  const bool changed = checkbox.checked != checked_;
  const bool resized = checkbox.label != label_;
  take(checkbox);
  // Dropped even if the value is unchanged, so a page that refuses a change leaves no reported
  // value behind.
  reported_.reset();
  if (changed) start_colour_transition();
  mark_updated(resized);
}

void CheckboxElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

void CheckboxElement::apply_effects(const zss::ComputedStyle& style, const widget::StateStyles& states) {
  // Runs first, as the accent colour is read from fields() below.
  StyledElementBase::apply_effects(style, states);
  checked_style_ = on_state_style(states.selected, states.hover);
  // Without a state style for the checked look, an accent colour fills in for both background and
  // border.
  if (!checked_style_ && fields().accent_color) {
    checked_style_.emplace();
    checked_style_->background = fields().accent_color;
    checked_style_->border_color = fields().accent_color;
  }
}

float CheckboxElement::label_width() const {
  if (!label_) return 0;
  const zss::StyleFields& f = fields();
  const LabelFont font{.size = f.font_size.value_or(kFontSize), .bold = f.font_weight && *f.font_weight >= 700,
                       .family = f.font_family};
  return widgets::label_width(text_measurer_, *label_, font, kEstimatedCharWidth);
}

widget::Element::Size CheckboxElement::measure(const Constraints& c) {
  // The gap is reserved only when there is a label.
  const float width = label_ ? BOX + kLabelGap + label_width() : BOX;
  return store_size({at_most(width, c.available_width), at_most(BOX, c.available_height)});
}

// Left-aligned and centred in height. If the bounds are lower than BOX the offset turns negative
// and the box sticks out equally above and below.
Rect CheckboxElement::box() const {
  const Rect b = bounds();
  return {b.x, b.y + (b.height - BOX) / 2, BOX, BOX};
}

void CheckboxElement::start_colour_transition() {
  zss::StyleFields& f = mutable_fields();
  const Look base = settled_look(f, {});
  Look to = base;
  if (disabled_) {
    to.fill = scaled_rgb(base.fill, 0.95f);
  } else if (!checked_) {
    to.border = press_.hovered() ? base.accent : base.border;
  } else if (checked_style_) {
    to.fill = checked_style_->background.value_or(base.accent);
    to.border = checked_style_->border_color.value_or(base.accent);
  } else {
    to.fill = to.border = base.accent;
  }
  const Look now = with_running(f, base);
  fade_colours(f, now.fill, now.border, to.fill, to.border);
}

// Disabled outranks checked, and checked outranks hover. Running transitions are laid over the
// settled colours last.
Look CheckboxElement::look() const {
  Look look = settled_look(fields(), {});
  if (disabled_) {
    look.fill = scaled_rgb(look.fill, 0.95f);
  } else if (checked_) {
    look.fill = look.border = look.accent;
  } else if (press_.hovered()) {
    look.border = look.accent;
  }
  return with_running(fields(), look);
}

void CheckboxElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Look look = this->look();
  const Color text = look.text;
  const Rect b = box();
  const float radius = corner_radius(f, BOX, 4);
  paint_box(list, b,
            {.fill = look.fill, .radii = dl::CornerRadii::all(radius), .border = dl::Border{look.border, f.border_width.value_or(2)}});

  // An ease-out curve: halfway through, p = 0.5 gives e = 1 - 0.125 = 0.875, so the mark appears
  // quickly and settles slowly.
  const float p = std::clamp(progress_, 0.0f, 1.0f);
  const float e = 1 - std::pow(1 - p, 3.0f);
  if (e > 0.01f) {
    const Color mark = disabled_ ? with_alpha(text, 0.4f * e) : with_alpha(WHITE, e);
    // The mark grows from about 0.48 to 0.8 of BOX. The 0.08 term adds most at e = 0.5, giving
    // 0.704, and is zero at the end, so the final size is exact.
    const float s = 0.8f * BOX * (0.6f + 0.4f * e + 0.08f * std::fmax(0.0f, 1 - std::fabs(2 * e - 1)));
    list.push_text_centered(visual::icons::CHECK, {b.x + (BOX - s) / 2, b.y + (BOX - s) / 2, s, s}, mark, s);
  }
  if (label_) {
    const float fs = f.font_size.value_or(kFontSize);
    // Placed from the box and not from the bounds, so label and box move together.
    list.push_text_styled(*label_, {b.x + BOX + kLabelGap, b.y + 2, label_width() + 4, fs + 2},
                          disabled_ ? with_alpha(text, 0.4f) : text, dl::ALIGN_LEFT_MIDDLE, fs,
                          f.font_weight.value_or(400), dl::TextDecoration::None, f.font_family);
  }
}

void CheckboxElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  // Drawn around the whole bounds, label included, and only while focused.
  if (press_.focused()) paint_outline(list, bounds(), fields(), press_.state(checked_));
}

bool CheckboxElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  if (disabled_) return false;
  show_on_focus(event, ctx);
  const PressResult result = press_.handle(event, bounds(), ctx);
  // The page holds the value: the new one shows when the page passes it back.
  if (result.activated) {
    const bool next = !reported_.current(checked_);
    // Recorded before the callback: if the page answers at once through update_from, the reset
    // there comes last and no stale value is left.
    reported_.report(next);
    on_change_(next);
  }
  // The toggle happened on the press; its release is left to others.
  return result.handled && !event.is<widget::InputEvent::MouseUp>();
}

bool CheckboxElement::tick(std::chrono::nanoseconds elapsed) {
  const float dt = std::chrono::duration<float>(elapsed).count();
  const float target = target_of(checked_);
  const bool moving = std::fabs(progress_ - target) > 1e-4f;
  if (moving) {
    const float step = kMarkSpeed * dt;
    // Limited by the target, so a long frame cannot overshoot. At 60 frames a second a step is 6 /
    // 60 = 0.1.
    progress_ = progress_ < target ? std::fmin(progress_ + step, target) : std::fmax(progress_ - step, target);
    mark_dirty(widget::DIRTY_PAINT);
  }
  // Ticked in a statement of its own; inside the || below it would be skipped while the mark
  // moves, and the fade would stall.
  const bool fading = mutable_fields().transitions.tick(dt);
  return moving || fading;
}

bool CheckboxElement::is_animating() const {
  // Uses the same threshold as tick, so the two agree on when the mark has arrived.
  return std::fabs(progress_ - target_of(checked_)) > 1e-4f || !fields().transitions.active.empty();
}

std::optional<widget::A11yInfo> CheckboxElement::accessibility() const {
  // The checked state given here is the page's value, not one reported and still unanswered.
  return widget::A11yInfo{.name = label_,
                          .role = widget::A11yRole::CheckBox,
                          .disabled = disabled_,
                          .focused = press_.focused(),
                          .checked = checked_};
}

}  // namespace qelt2::widgets::input
