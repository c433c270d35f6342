// Column and row placement: children one after the other with margins, gaps and alignment.
#include <vector>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/position/kinds.h"

namespace qelt2::widget::tree::layout::position {
namespace {

struct Placed {
  Child child;
  Margins margin;
};

std::vector<Placed> placed_children(const WidgetTree& tree, const Node& node) {
  std::vector<Placed> out;
  out.reserve(node.children.size());
  for (std::size_t i = 0; i < node.children.size(); ++i) {
    const Child child = child_at(tree, node, i);
    out.push_back({child, child_margins(tree, child)});
  }
  return out;
}

}  // namespace

void place_column(WidgetTree& tree, const Node& node, const Frame& f, const hint::Column& h) {
  const float content_x = f.x + h.padding_left;
  float cursor = f.y + h.padding_top;
  const float inner_h = nan_max(f.height - h.padding_top - h.padding_bottom, 0.0f);
  const float inner_w = nan_max(f.width - h.padding_left - h.padding_right, 0.0f);
  const std::vector<Placed> children = placed_children(tree, node);
  const std::size_t n = children.size();
  float total = 0;
  for (const Placed& c : children) total += c.child.size.height + c.margin.top + c.margin.bottom;
  if (n >= 1) total += h.gap * static_cast<float>(n - 1);

  const float free = nan_max(inner_h - total, 0.0f);
  float extra = 0;
  switch (h.main_align) {
    case MainAlign::Start: break;
    case MainAlign::End: cursor += free; break;
    case MainAlign::Center: cursor += free * 0.5f; break;
    case MainAlign::SpaceBetween:
      if (n >= 2) extra = free / static_cast<float>(n - 1);
      break;
    case MainAlign::SpaceAround:
      extra = free / static_cast<float>(n);
      cursor += extra * 0.5f;
      break;
    case MainAlign::SpaceEvenly:
      extra = free / static_cast<float>(n + 1);
      cursor += extra;
      break;
  }
  for (std::size_t i = 0; i < n; ++i) {
    const Placed& c = children[i];
    float x;
    switch (h.cross_align) {
      case CrossAlign::End: x = content_x + inner_w - c.child.size.width - c.margin.right; break;
      case CrossAlign::Center: x = content_x + (inner_w - c.child.size.width) * 0.5f; break;
      default: x = content_x + c.margin.left; break;
    }
    place_child(tree, c.child, x, cursor + c.margin.top);
    cursor += c.margin.top + c.child.size.height + c.margin.bottom + h.gap + extra;
  }
}

}  // namespace qelt2::widget::tree::layout::position

namespace qelt2::widget::tree {

void WidgetTree::position_row(const Node& parent, layout::CrossAlign cross, layout::MainAlign main,
                              layout::Point content, layout::Size inner, float gap, float offset_x) {
  using namespace layout;
  using namespace layout::position;
  const std::vector<Placed> children = placed_children(*this, parent);
  const std::size_t n = children.size();
  float total = offset_x;
  for (const Placed& c : children) total += c.child.size.width + c.margin.left + c.margin.right;
  if (n >= 1) total += gap * static_cast<float>(n - 1);

  const float free = nan_max(inner.width - total, 0.0f);
  float lead = 0;
  float step = gap;
  switch (main) {
    case MainAlign::Start: break;
    case MainAlign::End: lead = free; break;
    case MainAlign::Center: lead = free * 0.5f; break;
    case MainAlign::SpaceBetween:
      if (n > 1) {
        step = gap + free / static_cast<float>(n - 1);
      } else {
        lead = free * 0.5f;
      }
      break;
    case MainAlign::SpaceAround:
      step = gap + free / static_cast<float>(n);
      lead = free / static_cast<float>(n) * 0.5f;
      break;
    case MainAlign::SpaceEvenly:
      lead = free / static_cast<float>(n + 1);
      step = gap + lead;
      break;
  }
  float cursor = content.x + offset_x + lead;
  for (std::size_t i = 0; i < n; ++i) {
    const Placed& c = children[i];
    float y;
    switch (cross) {
      case CrossAlign::End: y = content.y + inner.height - c.child.size.height - c.margin.bottom; break;
      case CrossAlign::Center: y = content.y + (inner.height - c.child.size.height) * 0.5f + c.margin.top; break;
      default: y = content.y + c.margin.top; break;
    }
    place_child(*this, c.child, cursor + c.margin.left, y);
    cursor += c.margin.left + c.child.size.width + c.margin.right + step;
  }
}

}  // namespace qelt2::widget::tree
