#pragma once

// The legend row of a chart: a round swatch and a name per item, centred in its rectangle.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/core/geometry.h"

namespace qelt2::render::display_list {
class DisplayList;
}
namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::charts {

struct LegendItem {
  std::string_view label;
  Color colour;
  float visibility = 1;  // items fade with their slices
};

struct LegendStyle {
  float font_size = 11;
  Color text{};
  std::shared_ptr<text::TextMeasurer> measurer{};
};

// Paints the row and gives each item's area for presses, in item order; nothing without
// items or in a rectangle narrower than a pixel.
std::vector<Rect> paint_legend(render::display_list::DisplayList& list, const Rect& rect,
                               std::span<const LegendItem> items, const LegendStyle& style);

}  // namespace qelt2::widgets::charts
