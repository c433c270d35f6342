/*
 * Sizes, paints and drives a toolbar button. Each ToolButton is copied into the element by take,
 * while press_ follows hover, press and focus from the events. The colours method combines both
 * with the style into the glyph and background that paint uses. Measuring and painting share
 * label_width, so the label is drawn with the width it was measured at.
 */
#include "qelt2/widgets/input/tool_button.h"

#include <cmath>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/look.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::input {
namespace {

namespace dl = render::display_list;

// Added once to each axis, not per side: a size of 24 measures 32.
constexpr float kMargin = 8;
constexpr float kLabelGap = 6;
constexpr float kFontSize = 12;
// The glyph's font size as a share of the square: 24 gives 16.8.
constexpr float kGlyphScale = 0.7f;
constexpr float kRadius = 6;
constexpr float kCharWidth = 8;  // per character, without a measurer
const Color kButtonFill = Color::from_hex("#F3F4F6");

}  // namespace

std::unique_ptr<widget::Element> ToolButton::build() const { return std::make_unique<ToolButtonElement>(*this); }

// Copies active_ too, so an update replaces whatever a key press flipped; press_ is left alone.
void ToolButtonElement::take(const ToolButton& widget) {
  icon_ = widget.icon;
  accessible_label_ = widget.accessible_label;
  label_ = widget.label;
  on_click_ = widget.on_click;
  on_click_at_ = widget.on_click_at;
  size_ = widget.size;
  disabled_ = widget.disabled;
  active_ = widget.active;
}

void ToolButtonElement::update_from(const ToolButton& tool) {
  // Must be compared before take overwrites the old values. A new icon or state changes no
  // measurement, so it does not count as a resize.
  const bool resized = tool.label != label_ || tool.size != size_;
  take(tool);
  mark_updated(resized);
}

// Until this runs the measurer is null and label_width falls back to its estimate.
void ToolButtonElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

float ToolButtonElement::label_width() const {
  const zss::StyleFields& f = fields();
  const LabelFont font{.size = f.font_size.value_or(kFontSize), .bold = f.font_weight && *f.font_weight >= 700,
                       .family = f.font_family};
  const std::string_view label = label_ ? std::string_view(*label_) : std::string_view{};
  if (text_measurer_) return widgets::label_width(text_measurer_, label, font, 0);
  // A font size of 1 makes the estimate 8 px per character whatever the style's font size: "Find"
  // gives 32.
  return widgets::label_width(nullptr, label, {.size = 1}, kCharWidth);
}

widget::Element::Size ToolButtonElement::measure(const Constraints& c) {
  const float s = size_;
  // With the label "Find" at size 24 and no measurer: 6 + 24 + 32 + 8 = 70.
  const float width = label_ ? kLabelGap + s + label_width() + kMargin : s + kMargin;
  return store_size({at_most(width, c.max_width), at_most(s + kMargin, c.max_height)});
}

std::pair<Color, Color> ToolButtonElement::colours() const {
  const zss::StyleFields& f = fields();
  // Once the style has state looks it decides alone, with a transparent default fill; active_ and
  // disabled_ are not read here.
  if (f.paint_state_enabled) {
    const Look look =
        resolve_look(f, {.hovered = press_.hovered(), .pressed = press_.pressed()}, {.fill = TRANSPARENT});
    return {look.text, look.fill};
  }
  const Look look = settled_look(f, {}, {.fill = kButtonFill});
  const Color glyph = active_ ? look.accent : look.text;
  // Tested before the other states, so a disabled button shows no background even while active.
  if (disabled_) return {with_alpha(look.text, 0.4f), TRANSPARENT};
  // Darkens the fill by a twentieth: a channel of 243 becomes about 231.
  if (press_.pressed()) return {glyph, scaled_rgb(look.fill, 0.95f)};
  if (active_ || press_.hovered()) return {glyph, look.fill};
  return {look.text, TRANSPARENT};
}

void ToolButtonElement::paint(dl::DisplayList& list, const Rect&) {
  const zss::StyleFields& f = fields();
  const Rect b = bounds();
  const auto [glyph, background] = colours();
  const float radius = corner_radius(f, std::fmin(b.width, b.height), kRadius);
  // An idle button has a transparent background and adds no box to the list.
  if (background.a > 0) paint_box(list, b, {.fill = background, .radii = dl::CornerRadii::all(radius)});
  const float s = size_;
  if (!label_) {
    list.push_text_centered(icon_, b, glyph, kGlyphScale * s);
    return;
  }
  // Shifted 10 left of centre to make room for the label. In a box 70 wide at x = 32 the square
  // starts at 32 + 23 - 10 = 45 and the label at 45 + 24 + 6 = 75.
  const Rect square{b.x + (b.width - s) / 2 - 10, b.y + (b.height - s) / 2, s, s};
  list.push_text_centered(icon_, square, glyph, kGlyphScale * s);
  // The label gets its whole measured width: the room beside the square is a little narrower.
  list.push_text_styled(*label_, {square.x + s + kLabelGap, square.y + 4, label_width(), s - 8}, glyph,
                        dl::ALIGN_LEFT_MIDDLE, f.font_size.value_or(kFontSize), f.font_weight.value_or(400),
                        dl::TextDecoration::None, f.font_family);
}

void ToolButtonElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  if (press_.focused()) paint_outline(list, bounds(), fields(), press_.state());
}

bool ToolButtonElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  // Returns before press_ sees the event, so a disabled button gains no hover, press or focus.
  if (disabled_) return false;
  const PressResult result = press_.handle(event, bounds(), ctx);
  const bool by_key = event.is<widget::InputEvent::KeyDown>();
  if (result.activated) {
    // Flipped before the callbacks run, so they already see the new value. A pointer click leaves
    // active_ to the owner, who sets it through an update.
    if (by_key) active_ = !active_;
    on_click_();
    on_click_at_(result.activated->x, result.activated->y);
  }
  if (result.changed) zss::set_interaction_state(mutable_fields(), {.hovered = press_.hovered(), .pressed = press_.pressed()});
  return result.handled;
}

bool ToolButtonElement::tick(std::chrono::nanoseconds elapsed) {
  // The transitions count in seconds, so the nanoseconds are converted first.
  return mutable_fields().transitions.tick(std::chrono::duration<float>(elapsed).count());
}

std::optional<widget::A11yInfo> ToolButtonElement::accessibility() const {
  // The name falls back from the accessible label to the visible label, then to the glyph itself.
  return widget::A11yInfo{.name = accessible_label_.value_or(label_.value_or(icon_)),
                          .role = widget::A11yRole::Button,
                          .disabled = disabled_,
                          .focused = press_.focused(),
                          .pressed = press_.pressed()};
}

}  // namespace qelt2::widgets::input
