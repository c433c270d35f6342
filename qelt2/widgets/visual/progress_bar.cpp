/*
 * Sizes a bar from style, paints a track with either a proportional fill or a sliding segment, and
 * advances the slide on each tick. paint() and tick() work together through a flag: painting sets
 * it, and the next tick clears it and reports whether it was set.
 */
#include "qelt2/widgets/visual/progress_bar.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "qelt2/core/number_format.h"
#include "qelt2/core/saturating.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::visual {
namespace {

namespace dl = render::display_list;

constexpr float kDefaultHeight = 8;
constexpr float kSpeed = 0.5f;          // widths per second
constexpr float kSegment = 0.3f;        // of the width
constexpr float kLabelWidth = 40;
constexpr float kLabelHeight = 14;
// Two more than the label's height, which leaves a gap of 2 above the bar.
constexpr float kLabelRise = 16;
constexpr float kLabelSize = 12;

}  // namespace

std::unique_ptr<widget::Element> ProgressBar::build() const { return std::make_unique<ProgressBarElement>(*this); }

ProgressBarElement::ProgressBarElement(const ProgressBar& widget)
    : value_(widget.value), indeterminate_(widget.indeterminate), show_label_(widget.show_label) {}

// The slide's phase is left alone, so an update does not restart the animation. Size does not
// depend on these values, so paint is enough.
void ProgressBarElement::update_from(const ProgressBar& bar) {
  value_ = bar.value;
  indeterminate_ = bar.indeterminate;
  show_label_ = bar.show_label;
  mark_dirty(widget::DIRTY_PAINT);
}

widget::Element::Size ProgressBarElement::measure(const Constraints& c) {
  const float width = at_most(resolve_length(fields().width, c.max_width).value_or(c.max_width), c.max_width);
  const float height = at_most(resolve_length(fields().height, c.max_height).value_or(kDefaultHeight), c.max_height);
  return store_size({width, height});
}

void ProgressBarElement::paint(dl::DisplayList& list, const Rect&) {
  painted_ = true;
  const Rect b = bounds();
  // Half the height makes the ends round.
  const auto radii = dl::CornerRadii::all(b.height / 2);
  const zss::StyleFields& f = fields();
  paint_box(list, b, {.fill = f.background.value_or(DEFAULT_DIVIDER), .radii = radii});
  const Color fill = f.accent_color ? *f.accent_color : f.background.value_or(DEFAULT_ACCENT);
  if (indeterminate_) {
    // Phase is a share of the width: at 0.5 a 200 wide bar shows a 60 wide segment from x 100.
    list.push_rounded_rect({b.x + b.width * phase_, b.y, kSegment * b.width, b.height}, fill, radii);
    // With the amount unknown there is no percentage to show, so the label is skipped.
    return;
  }
  // At zero no fill is pushed.
  if (value_ > 0) list.push_rounded_rect({b.x, b.y, b.width * value_, b.height}, fill, radii);
  if (!show_label_) return;
  const std::string label = std::to_string(saturating_cast<std::int32_t>(value_ * 100.0f)) + "%";
  list.push_text_centered(label, {b.x + (b.width - kLabelWidth) / 2, b.y - kLabelRise, kLabelWidth, kLabelHeight},
                          f.color.value_or(DEFAULT_TEXT), kLabelSize);
}

bool ProgressBarElement::tick(std::chrono::nanoseconds elapsed) {
  if (!indeterminate_) return false;
  // The step follows elapsed time, not the frame count: 16 ms adds 0.008.
  phase_ += kSpeed * std::chrono::duration<float>(elapsed).count();
  // Restarts one segment's width left of the bar, so the segment slides in from the edge. A pass
  // from -0.3 to 1 takes 1.3 / 0.5 = 2.6 seconds.
  if (phase_ > 1.0f) phase_ = -kSegment;
  // Read before clearing, so one paint earns one further frame.
  const bool seen = painted_;
  painted_ = false;
  return seen;
}

std::optional<widget::A11yInfo> ProgressBarElement::accessibility() const {
  widget::A11yInfo info;
  // Formats the float itself, while the painted label converts to an integer first.
  info.value = display_f32(value_ * 100.0f) + "%";
  info.role = widget::A11yRole::ProgressIndicator;
  return info;
}

}  // namespace qelt2::widgets::visual
