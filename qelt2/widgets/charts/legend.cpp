/*
 * Lays out and paints a legend as one centred row in two passes: the first measures the labels for
 * the row's total width, the second walks x from item to item, pushing a swatch and a text and
 * recording an area. The areas come back in item order, so an area's index is its item's index.
 * Nothing is kept between calls.
 */
#include "qelt2/widgets/charts/legend.h"

#include <algorithm>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/widgets/label_width.h"
#include "qelt2/widgets/switch_colours.h"

namespace qelt2::widgets::charts {
namespace {

namespace dl = render::display_list;

constexpr float kSwatchShare = 0.8f;
constexpr float kSwatchGap = 4;
constexpr float kItemGap = 16;
constexpr float kMinSwatchAlpha = 0.3f;
constexpr float kFadedTextAlpha = 0.4f;
constexpr float kEstimatePerChar = 0.6f;

}  // namespace

std::vector<Rect> paint_legend(dl::DisplayList& list, const Rect& rect, std::span<const LegendItem> items,
                               const LegendStyle& style) {
  if (items.empty() || rect.width < 1) return {};
  const float f = style.font_size;
  const float s = kSwatchShare * f;
  std::vector<float> widths;
  widths.reserve(items.size());
  float total = 0;
  for (const LegendItem& item : items) {
    widths.push_back(widgets::label_width(style.measurer, item.label, {.size = f}, kEstimatePerChar));
    total += widths.back() + s + kSwatchGap;
  }
  // The early return for no items keeps size() - 1 from wrapping round.
  total += kItemGap * static_cast<float>(items.size() - 1);

  std::vector<Rect> areas;
  areas.reserve(items.size());
  // A row wider than the rectangle starts at its left edge and runs over the right one.
  float x = rect.x + std::max(rect.width - total, 0.0f) / 2;
  const float sy = rect.y + (rect.height - s) / 2;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const LegendItem& item = items[i];
    const float tw = widths[i];
    list.push_rounded_rect({x, sy, s, s}, widgets::with_alpha(item.colour, std::max(item.visibility, kMinSwatchAlpha)),
                           dl::CornerRadii::all(s / 2));
    // The swatch fades gradually down to its floor, but the text switches at one half.
    const Color ink = item.visibility > 0.5f ? style.text : widgets::with_alpha(style.text, kFadedTextAlpha);
    list.push_text(item.label, {x + s + kSwatchGap, sy - 1, tw, f + 2}, ink, f);
    // The area ends 4 px past the label, which leaves 12 px of the item gap between neighbours.
    areas.push_back({x, sy - 2, tw + s + 2 * kSwatchGap, f + 6});
    x += s + kSwatchGap + tw + kItemGap;
  }
  return areas;
}

}  // namespace qelt2::widgets::charts
