// The card beside the pointer naming the hovered slice.

#include <algorithm>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/charts/pie_chart.h"
#include "qelt2/widgets/charts/tooltip_text.h"
#include "qelt2/widgets/chrome.h"
#include "qelt2/widgets/switch_colours.h"

namespace qelt2::widgets::charts {
namespace {

namespace dl = render::display_list;
using widgets::with_alpha;

constexpr float kMinOpacity = 0.01f;
constexpr float kTextSize = 12;
constexpr float kCardPadding = 8;
constexpr float kCardHeight = 48;
constexpr float kPointerGap = 12;
// With a card 48 high this leaves 12 between its lower edge and the pointer, the same as the
// sideways gap.
constexpr float kRiseAbovePointer = 60;
constexpr float kDropBelowPointer = 16;
constexpr float kCardRadius = 6;
constexpr float kSwatch = 8;
constexpr float kLineHeight = 16;

}  // namespace

void PieChartElement::paint_tooltip(dl::DisplayList& list) const {
  // The hovered index is checked against the current slices because it is used to index them
  // below.
  if (!show_tooltip_ || !pointer_ || !hovered_ || *hovered_ >= slices_.size()) return;
  // This opacity scales the alpha of the fill, shadow, swatch and both texts, so the card fades as
  // one.
  const float f = animation_.tooltip_opacity;
  if (!(f > kMinOpacity)) return;
  const std::size_t i = *hovered_;
  const TooltipText text = tooltip_text(slices_[i].label, slices_[i].value, visible_total(values(), visible_));
  // The wider of the two lines sets the card's width.
  const float wt = std::max(text_width(text.title, kTextSize), text_width(text.detail, kTextSize));
  const float wc = wt + 2 * kCardPadding;

  const Rect b = bounds();
  const Point p = *pointer_;
  // The card flips to the pointer's left near the right edge and below it near the top.
  float x = p.x + kPointerGap;
  // In a box 300 wide, a card of 100 with the pointer at x = 250 would end at 362, so it moves to
  // 250 - 12 - 100 = 138.
  if (x + wc > b.x + b.width) x = p.x - kPointerGap - wc;
  // Applied after the flip, so a card too wide for the left side starts at the box's left edge.
  x = std::max(x, b.x);
  float y = p.y - kRiseAbovePointer;
  if (y < b.y) y = p.y + kDropBelowPointer;
  y = std::max(y, b.y);

  const Rect card{x, y, wc, kCardHeight};
  const auto radii = dl::CornerRadii::all(kCardRadius);
  paint_box(list, card,
            {.fill = with_alpha(Color::from_hex("#1e293b"), 0.95f * f),
             .radii = radii,
             .shadow = DropShadow{.color = {0, 0, 0, 0.2f * f}, .dy = 2, .blur = 8}});
  // A corner radius of half the side turns the square into a dot.
  list.push_rounded_rect({x + kCardPadding, y + 10, kSwatch, kSwatch}, with_alpha(slice_colour(i), f),
                         dl::CornerRadii::all(kSwatch / 2));
  const Color ink = Color::from_hex("#f1f5f9");
  list.push_text(text.title, {x + kCardPadding + 12, y + 8, wt, kLineHeight}, with_alpha(ink, f), kTextSize);
  list.push_text(text.detail, {x + kCardPadding, y + 24, wt, kLineHeight}, with_alpha(ink, 0.7f * f), kTextSize);
}

}  // namespace qelt2::widgets::charts
