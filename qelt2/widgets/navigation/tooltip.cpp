/*
 * Shows a bubble beside one anchor after the pointer has stayed over it for a delay. Mouse moves
 * set the hover flag, ticks then add up time until the bubble is shown, and a move off the anchor
 * resets it all. Text is measured, placed and painted here, in the overlay pass. A content widget
 * is instead laid out by the tree from the hint and size request, and its size comes back for the
 * bubble's rectangle; paint then opens a layer and clip around it that paint_overlay must close.
 */
#include "qelt2/widgets/navigation/tooltip.h"

#include <cmath>
#include <utility>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/event_ctx.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/switch_colours.h"
#include "qelt2/widgets/navigation/classed.h"
#include "qelt2/widgets/style_lengths.h"
#include "qelt2/widgets/wrapped_lines.h"

namespace qelt2::widgets::navigation {
namespace {

namespace dl = render::display_list;
namespace layout = widget::tree::layout;

constexpr float kGap = 6;
constexpr float kMinSide = 40;
constexpr float kFontSize = 12;
constexpr float kLineExtra = 4;
constexpr float kEstimatedCharWidth = 0.6f;
constexpr float kWidgetMaxHeight = 300;
constexpr float kWrapSlack = 0.5f;
constexpr float kRadius = 10;

// The text's lines; an empty text is one empty line.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The newline itself is dropped, and one at the end yields a last empty line: "a\n" gives "a"
  // and "". The views point into the text, which must outlive them.
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// An unbounded side gives a percentage nothing to be taken of, so it counts as 0 and infinity
// stays out of the sums.
float finite_or_zero(float v) { return std::isfinite(v) ? v : 0; }

// The side's own measure when finite, else at least the minimum.
float own_side(float min, float max) { return std::isfinite(max) ? max : std::fmax(min, kMinSide); }

}  // namespace

std::vector<const widget::Widget*> Tooltip::children() const {
  // The anchor has to come first: max_visible_children hides the content by letting only one child
  // through.
  std::vector<const widget::Widget*> out = widget_pointers(anchor);
  if (const auto* widget = std::get_if<WidgetPtr>(&content); widget && *widget) out.push_back(widget->get());
  return out;
}

std::unique_ptr<widget::Element> Tooltip::build() const {
  return classed(std::make_unique<TooltipElement>(*this), class_list_);
}

TooltipElement::TooltipElement(const Tooltip& widget) { take(widget); }

void TooltipElement::take(const Tooltip& widget) {
  const auto* text = std::get_if<std::string>(&widget.content);
  text_ = text ? *text : std::string();
  // Anything but a string counts as widget content, even an empty pointer, which children() leaves
  // out.
  custom_ = text == nullptr;
  delay_ms_ = widget.delay_ms;
  max_width_ = widget.max_width;
  position_ = widget.position;
}

// Hover, elapsed time and the shown flag are left alone, so an open bubble stays open when its
// widget is rebuilt.
void TooltipElement::update_from(const Tooltip& tooltip) {
  take(tooltip);
  mark_dirty(widget::DIRTY_PAINT);
}

void TooltipElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

widget::Element::Size TooltipElement::measure(const Constraints& c) {
  const Size size{own_side(c.min_width, c.max_width), own_side(c.min_height, c.max_height)};
  set_position(0, 0);
  return store_size(size);
}

TooltipElement::Insets TooltipElement::insets() const {
  const zss::StyleFields& f = fields();
  // Text gets 6 above and below, a widget 8; a padding in the style replaces its own side only.
  const float vertical = custom_ ? 8 : 6;
  return {f.padding_left.value_or(8), f.padding_top.value_or(vertical), f.padding_right.value_or(8),
          f.padding_bottom.value_or(vertical)};
}

layout::LayoutHint TooltipElement::layout_hint() const {
  // A text bubble is no child, so the layout has only the anchor to place.
  if (!custom_) return layout::hint::Padding{};
  const Insets p = insets();
  // The side travels as its number, so the enumerators' values are part of the contract with the
  // layout. Gap and padding are those widget_bubble uses, which keeps the content inside the
  // painted bubble.
  return layout::hint::Tooltip{.position = static_cast<std::uint8_t>(position_), .gap = kGap, .padding_l = p.left,
                               .padding_t = p.top, .padding_r = p.right, .padding_b = p.bottom};
}

float TooltipElement::max_bubble_width() const {
  // A percentage is taken of the anchor's width, not the window's: 50% over an anchor 200 wide
  // allows 100.
  return resolve_length(fields().max_width, finite_or_zero(bounds().width)).value_or(max_width_);
}

std::optional<float> TooltipElement::max_bubble_height() const {
  const auto styled = resolve_length(fields().max_height, finite_or_zero(bounds().height));
  // Text without a styled limit grows with its rows; only widget content has a cap by default.
  if (styled || !custom_) return styled;
  return kWidgetMaxHeight;
}

layout::SizeRequest TooltipElement::size_request(float, float) const {
  if (!custom_) return {};
  return {.width = max_bubble_width(), .height = resolve_length(fields().max_height, finite_or_zero(bounds().height))};
}

// Until the bubble is shown the content counts as not there, so changes of shown_ must come with a
// new layout.
std::size_t TooltipElement::max_visible_children() const {
  if (!custom_ || shown_) return StyledElementBase::max_visible_children();
  return 1;
}

float TooltipElement::font_size() const { return fields().font_size.value_or(kFontSize); }

float TooltipElement::line_width(std::string_view line) const {
  return widgets::label_width(text_measurer_, line, {.size = font_size()}, kEstimatedCharWidth);
}

// A line wider than the bubble wraps when drawn, so it takes as many rows as it wraps to; the
// bubble is as wide as its widest line give or take rounding, which wraps nothing.
std::vector<std::size_t> TooltipElement::line_rows(std::span<const std::string_view> lines, float width) const {
  const float fs = font_size();
  const auto char_width = [&](std::string_view c) {
    // Without a measurer a character counts as 0.6 of the font size, 7.2 at size 12.
    return text_measurer_ ? text_measurer_->measure(c, 1, fs) : kEstimatedCharWidth * fs;
  };
  std::vector<std::size_t> rows;
  for (const std::string_view line : lines) {
    rows.push_back(line_width(line) > width + kWrapSlack ? wrapped_lines(line, width, char_width) : 1);
  }
  return rows;
}

// Centred on the anchor along the side it sits at. With default styles, two lines of which the
// wider is 84 give 84 + 16 = 100 by 12 + 2 * 16 = 44; below an anchor 200 by 20 at the origin that
// lands at x 50, y 26.
Rect TooltipElement::text_bubble() const {
  const Rect a = bounds();
  const Insets p = insets();
  const std::vector<std::string_view> lines = lines_of(text_);
  float widest = 0;
  for (const std::string_view line : lines) widest = std::fmax(widest, line_width(line));
  const float w = p.left + std::fmin(widest, max_bubble_width()) + p.right;
  std::size_t rows = 0;
  for (const std::size_t r : line_rows(lines, w - 2 * p.left)) rows += r;
  const float n = static_cast<float>(std::max<std::size_t>(rows, 1));
  float h = p.top + p.bottom + (font_size() + kLineExtra) * n;
  if (const auto max_h = max_bubble_height()) h = std::fmin(h, *max_h);
  switch (position_) {
    case TooltipPosition::Bottom: return {a.x + (a.width - w) / 2, a.y + a.height + kGap, w, h};
    case TooltipPosition::Top: return {a.x + (a.width - w) / 2, a.y - h - kGap, w, h};
    case TooltipPosition::Left: return {a.x - w - kGap, a.y + (a.height - h) / 2, w, h};
    case TooltipPosition::Right: return {a.x + a.width + kGap, a.y + (a.height - h) / 2, w, h};
  }
  // Reached only by a value outside the enumerators, since each of them returns above.
  return {};
}

// Lines up with the anchor's left or top edge, where a text bubble is centred. Until the layout
// reports a content size, it is just the padding.
Rect TooltipElement::widget_bubble() const {
  const Rect a = bounds();
  const Insets p = insets();
  const float w = std::fmin(max_bubble_width(), content_size_.width + p.left + p.right);
  const float h = std::fmin(max_bubble_height().value_or(kWidgetMaxHeight), content_size_.height + p.top + p.bottom);
  switch (position_) {
    case TooltipPosition::Bottom: return {a.x, a.y + a.height + kGap, w, h};
    case TooltipPosition::Top: return {a.x, a.y - h - kGap, w, h};
    case TooltipPosition::Left: return {a.x - w - kGap, a.y, w, h};
    case TooltipPosition::Right: return {a.x + a.width + kGap, a.y, w, h};
  }
  return {};
}

Rect TooltipElement::bubble_rect() const { return custom_ ? widget_bubble() : text_bubble(); }

void TooltipElement::paint_bubble(dl::DisplayList& list, const Rect& bubble) const {
  const zss::StyleFields& f = fields();
  const float r = widgets::corner_radius(f, std::fmin(bubble.width, bubble.height), kRadius);
  const auto radii = dl::CornerRadii::all(r);
  if (f.box_shadow) {
    for (const Shadow& s : *f.box_shadow) {
      // Outer shadows are pushed before the box so that it covers their middle; inset ones are
      // skipped.
      if (!s.inset) list.push_box_shadow(bubble, s.color, radii, s.offset_x, s.offset_y, s.blur, false);
    }
  }
  const dl::Border border = f.border_color ? dl::Border{*f.border_color, f.border_width.value_or(1)}
                                           : dl::Border{Color::from_hex("#3F4147"), 1};
  paint_box(list, bubble, {.fill = color_or(f.background, "#1E1F22"), .radii = radii, .border = border});
}

void TooltipElement::paint_lines(dl::DisplayList& list, const Rect& bubble) const {
  const zss::StyleFields& f = fields();
  const Insets p = insets();
  const float fs = font_size();
  const float lh = fs + kLineExtra;
  const auto max_h = resolve_length(f.max_height, finite_or_zero(bounds().height));
  const Color colour = f.color.value_or(Color{1, 1, 1, 1});
  const std::vector<std::string_view> lines = lines_of(text_);
  const float width = bubble.width - 2 * p.left;
  const std::vector<std::size_t> rows = line_rows(lines, width);
  float top = bubble.y + p.top;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float height = lh * static_cast<float>(rows[i]);
    // A line that would cross the limit is dropped whole, with all after it. At a limit of 40 and
    // rows of 16 from 6 down, lines end at 22, 38 and 54, so two are drawn.
    if (max_h && top + height > bubble.y + *max_h) break;
    list.push_text_styled(lines[i], {bubble.x + p.left, top, width, height}, colour,
                          dl::ALIGN_LEFT_MIDDLE, fs, f.font_weight.value_or(400), dl::TextDecoration::None,
                          f.font_family);
    top += height;
  }
}

// Widget content: the bubble goes below the content, which the tree paints next, clipped to it.
void TooltipElement::paint(dl::DisplayList& list, const Rect&) {
  if (!custom_ || !shown_) return;
  const Rect bubble = widget_bubble();
  list.push_layer();
  paint_bubble(list, bubble);
  list.push_clip(bubble);
  // Tells paint_overlay that there is a clip and a layer to pop. Asking shown_ again instead could
  // leave the pushes and pops unequal if it changed in between.
  bubble_open_ = true;
}

void TooltipElement::paint_overlay(dl::DisplayList& list, const Rect&) {
  if (std::exchange(bubble_open_, false)) {
    // Popped in the reverse of the order paint pushed them.
    list.pop_clip();
    list.pop_layer();
    return;
  }
  if (custom_ || !shown_) return;
  const Rect bubble = text_bubble();
  list.push_layer();
  paint_bubble(list, bubble);
  paint_lines(list, bubble);
  list.pop_layer();
}

bool TooltipElement::handle_event(const widget::InputEvent& event, widget::EventCtx& ctx) {
  const auto* move = event.as<widget::InputEvent::MouseMove>();
  // This and the end both return false, so the event is never used up and stays available to
  // others.
  if (!move) return false;
  const bool inside = hit_test(move->position.x, move->position.y);
  if (inside != hovered_) {
    hovered_ = inside;
    if (!inside) {
      shown_ = false;
      // Coming back starts the delay from zero; time from separate visits does not add up.
      elapsed_ = {};
      if (std::exchange(registered_, false)) ctx.remove_overlay = true;
    }
    // Layout as well as paint, because hiding a widget bubble changes how many children are
    // visible.
    ctx.dirty |= widget::DIRTY_LAYOUT | widget::DIRTY_PAINT;
  }
  // tick sets shown_ but has no context to make requests with, so the overlay is asked for on the
  // next mouse move. registered_ keeps later moves from asking again and lets leaving withdraw
  // only what was requested.
  if (custom_ && shown_ && !registered_) {
    ctx.overlay = widget::EventCtx::OverlayRequest{.rect = widget_bubble(), .modal = false};
    registered_ = true;
  }
  return false;
}

bool TooltipElement::tick(std::chrono::nanoseconds elapsed) {
  if (!waiting()) return false;
  elapsed_ += elapsed;
  // With a delay of 500 and ticks of 16 ms, the 32nd tick reaches 512 and shows the bubble; a
  // delay of 0 shows it on the first. After that waiting() is false, so the ticks are no longer
  // asked for.
  if (elapsed_ >= std::chrono::milliseconds(delay_ms_)) {
    shown_ = true;
    mark_dirty(widget::DIRTY_LAYOUT);
  }
  return true;
}

std::optional<widget::A11yInfo> TooltipElement::accessibility() const {
  // For widget content the name is empty, since take() keeps no text for it.
  return widget::A11yInfo{.name = text_, .role = widget::A11yRole::Label, .hidden = !shown_};
}

}  // namespace qelt2::widgets::navigation
