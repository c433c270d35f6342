// Column and row placement: children one after the other with margins, gaps and alignment.
#include <vector>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/position/kinds.h"

namespace qelt2::widget::tree::layout::position {
namespace {

// Gathered once because place_linear goes over the children twice, first to sum their lengths and
// then to place them.
struct Placed {
  Child child;
  Margins margin;
};

std::vector<Placed> placed_children(const WidgetTree& tree, const Node& node) {
  std::vector<Placed> out;
  out.reserve(node.children.size());
  prefetch_child_elements(tree, node);
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    // A missing child still gets an entry, with zero size and margins, so it counts towards the
    // gaps and the spread of free space.
    const Child child = child_at(tree, node, i);
    out.push_back({child, child_margins(tree, child)});
  }
  return out;
}

}  // namespace

// The lambdas main and cross pick the axis, so one body serves columns and rows. The first loop
// finds the used length, the switch turns what is left into a lead and a step, and the last loop
// walks a cursor along the line.
void place_linear(WidgetTree& tree, const Node& node, const Line& line) {
  const bool column = line.column;
  const auto main = [column](Size s) { return column ? s.height : s.width; };
  const auto cross = [column](Size s) { return column ? s.width : s.height; };
  const std::vector<Placed> children = placed_children(tree, node);
  const std::size_t n = children.size();
  float total = line.offset;
  for (const Placed& c : children) {
    total += main(c.child.size) + (column ? c.margin.top + c.margin.bottom : c.margin.left + c.margin.right);
  }
  // The test keeps n - 1 from wrapping round when there are no children.
  if (n >= 1) total += line.gap * static_cast<float>(n - 1);

  // Children that overflow leave no free space, so they start at the leading edge for every
  // alignment.
  const float free = nan_max(main(line.inner) - total, 0.0f);
  float lead = 0;
  float step = line.gap;
  // With 60 free, three children and a gap of 10, SpaceBetween gives lead 0 and step 40,
  // SpaceAround lead 10 and step 30, SpaceEvenly lead 15 and step 25.
  switch (line.main_align) {
    case MainAlign::Start: break;
    case MainAlign::End: lead = free; break;
    case MainAlign::Center: lead = free * 0.5f; break;
    case MainAlign::SpaceBetween:
      if (n > 1) {
        step = line.gap + free / static_cast<float>(n - 1);
      } else if (!column) {
        lead = free * 0.5f;
      }
      break;
    case MainAlign::SpaceAround:
      step = line.gap + free / static_cast<float>(n);
      lead = free / static_cast<float>(n) * 0.5f;
      break;
    case MainAlign::SpaceEvenly:
      lead = free / static_cast<float>(n + 1);
      step = line.gap + lead;
      break;
  }
  const float content_main = column ? line.content.y : line.content.x;
  const float content_cross = column ? line.content.x : line.content.y;
  float cursor = content_main + line.offset + lead;
  for (const Placed& c : children) {
    const float lead_margin = column ? c.margin.top : c.margin.left;
    const float trail_margin = column ? c.margin.bottom : c.margin.right;
    const float cross_lead = column ? c.margin.left : c.margin.top;
    const float cross_trail = column ? c.margin.right : c.margin.bottom;
    // Not floored at zero, unlike the main axis: a child 120 wide centred in a box of 100 starts
    // 10 before the box.
    const float free_cross = cross(line.inner) - cross(c.child.size);
    float at;
    switch (line.cross_align) {
      case CrossAlign::End: at = content_cross + free_cross - cross_trail; break;
      // Rows keep the top margin when centring; columns centre the bare child.
      case CrossAlign::Center: at = content_cross + free_cross * 0.5f + (column ? 0.0f : cross_lead); break;
      default: at = content_cross + cross_lead; break;
    }
    const float along = cursor + lead_margin;
    place_child(tree, c.child, column ? at : along, column ? along : at);
    // The step already includes the gap, so it is added once per child together with both margins.
    cursor += lead_margin + main(c.child.size) + trail_margin + step;
  }
}

}  // namespace qelt2::widget::tree::layout::position
