/*
 * Places the children of a wrapping flex container from their cached sizes. break_flex_lines
 * splits them into lines by the frame's width, justify spreads the spare width of each line, and
 * each child is then aligned within its line's height. Lines follow one another downwards,
 * separated by the row gap.
 */
#include <utility>
#include <vector>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/constraints.h"
#include "qelt2/widget/tree/layout/flex_lines.h"
#include "qelt2/widget/tree/layout/position/kinds.h"

namespace qelt2::widget::tree::layout::position {
namespace {

// Where the first item of a line starts and the extra space after each item.
std::pair<float, float> justify(MainAlign justify, float x, float free, std::size_t n) {
  // With 60 free and three items, SpaceBetween starts at x and adds 30 after each item,
  // SpaceAround starts 10 in and adds 20, and SpaceEvenly starts 15 in and adds 15.
  const auto count = static_cast<float>(n);
  switch (justify) {
    case MainAlign::End: return {x + free, 0.0f};
    case MainAlign::Center: return {x + free * 0.5f, 0.0f};
    case MainAlign::SpaceBetween: return {x, n > 1 ? free / (count - 1) : 0.0f};
    case MainAlign::SpaceAround: return {x + free / count * 0.5f, free / count};
    case MainAlign::SpaceEvenly: return {x + free / (count + 1), free / (count + 1)};
    case MainAlign::Start: break;
  }
  return {x, 0.0f};
}

}  // namespace

void place_flex(WidgetTree& tree, const Node& node, const Frame& f, const hint::Flex& h) {
  std::vector<Child> children;
  std::vector<Size> items;
  children.reserve(node.children.size());
  items.reserve(node.children.size());
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    // Both vectors get one entry per child, missing ones included, so the indexes in a FlexLine
    // fit either.
    children.push_back(child_at(tree, node, i));
    items.push_back(children.back().size);
  }
  const float col_gap = flex_gap(h.col_gap);
  float line_y = f.y;
  const std::vector<FlexLine> lines = break_flex_lines(items, f.width, col_gap);
  for (const FlexLine& line : lines) {
    // A line wider than the frame has no free space, so it starts at the left edge and runs over
    // on the right.
    auto [cursor, extra] = justify(h.justify, f.x, nan_max(f.width - line.width, 0.0f), line.count);
    for (std::size_t i = line.first; i < line.first + line.count; ++i) {
      const Size s = items[i];
      float y = line_y;
      if (h.align_items == CrossAlign::End) y = line_y + line.height - s.height;
      if (h.align_items == CrossAlign::Center) y = line_y + (line.height - s.height) * 0.5f;
      place_child(tree, children[i], cursor, y);
      cursor += s.width + col_gap + extra;
    }
    line_y += line.height + flex_gap(h.row_gap);
  }
}

}  // namespace qelt2::widget::tree::layout::position
