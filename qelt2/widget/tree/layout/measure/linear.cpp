// Column, Row and TabBar: children along one axis, from the node's slot list.
#include <cmath>
#include <vector>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"

namespace qelt2::widget::tree::layout::measure {
namespace {

struct ChildRecord {
  std::uint32_t slot = 0;
  bool loose_cross = false;  // Container (and for columns Loose): bounded by the inner size
  Margins margin;
  float grow = 0;
};

std::vector<ChildRecord> child_records(const WidgetTree& tree, const Node& node, bool column) {
  std::vector<ChildRecord> records;
  records.reserve(node.child_slots.size());
  for (const std::uint32_t slot : node.child_slots) {
    const Node* child = tree.nodes.at_slot(slot);
    if (!child) {
      records.push_back({slot, false, {}, 0});
      continue;
    }
    const bool bounded = std::holds_alternative<hint::Container>(child->layout_hint) ||
                         (column && std::holds_alternative<hint::Loose>(child->layout_hint));
    records.push_back({slot, bounded, margins_of(*child), grow_of(*child)});
  }
  return records;
}

float finite_or(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

float total_gap(std::size_t count, float gap) {
  return count == 0 ? 0.0f : static_cast<float>(count - 1) * nan_max(gap, 0.0f);
}

std::string linear_line(const char* name, std::size_t count, std::size_t expanding, Size size) {
  return std::string(name) + ": " + std::to_string(count) + " children (" + std::to_string(expanding) +
         "exp), size=" + log_size(size);
}

}  // namespace

Size measure_column(WidgetTree& tree, Node& node, const Constraints& c, const hint::Column& h) {
  const Element& own = *node.element;
  const SizeRequest request = request_of(own, c);
  const SizeLimits limits = limits_of(own, c);
  const float basis_w = request.width.value_or(c.max_width);
  const float basis_h = request.height.value_or(c.max_height);
  const float inner_w = basis_w - h.padding_left - h.padding_right;
  const float inner_h = basis_h - h.padding_top - h.padding_bottom;
  const float avail_w = finite_or(inner_w, c.available_width);
  const float avail_h = finite_or(inner_h, c.available_height);
  const float stretch_min = h.cross_align == CrossAlign::Stretch && std::isfinite(inner_w) ? inner_w : 0.0f;

  const std::vector<ChildRecord> records = child_records(tree, node, true);
  std::vector<const ChildRecord*> expanding;
  float total_grow = 0;
  float used_h = 0;
  float content_w = 0;
  for (const ChildRecord& child : records) {
    if (child.grow > 0) {
      expanding.push_back(&child);
      total_grow += child.grow;
      continue;
    }
    if (const auto skipped = tree.skip_offscreen_child(child.slot, used_h)) {
      used_h += skipped->height;
      content_w = nan_max(content_w, skipped->width);
      continue;
    }
    const Size s =
        tree.measure(child.slot, {avail_w, avail_h, stretch_min, inner_w, 0, child.loose_cross ? inner_h : INF});
    used_h += s.height + child.margin.top + child.margin.bottom;
    content_w = nan_max(content_w, s.width + child.margin.left + child.margin.right);
  }

  const float gaps = total_gap(records.size(), h.gap);
  float content_h;
  if (!expanding.empty() && std::isfinite(inner_h)) {
    const float free = nan_max(0.0f, inner_h - used_h - gaps);
    for (const ChildRecord* child : expanding) {
      const float share = child->grow * free / total_grow;
      content_w = nan_max(content_w, tree.measure(child->slot, {avail_w, avail_h, 0, inner_w, share, share}).width);
    }
    content_h = inner_h;
  } else {
    for (const ChildRecord* child : expanding) {
      const Size s = tree.measure(child->slot, {avail_w, avail_h, stretch_min, inner_w, 0, INF});
      used_h += s.height;
      content_w = nan_max(content_w, s.width);
    }
    content_h = gaps + used_h;
  }

  const float pad_x = h.padding_left + h.padding_right;
  float width;
  if (request.width) {
    width = nan_min(*request.width, c.max_width);
  } else if (h.expand && std::isfinite(c.max_width)) {
    width = c.max_width;
  } else {
    width = nan_min(c.max_width, (std::isfinite(content_w) ? content_w : 100.0f) + pad_x);
  }
  width = clamp_to(apply_limits(width, limits.min_width, limits.max_width), c.min_width, c.max_width);
  float height = request.height.value_or(
      (std::isfinite(content_h) ? content_h : 100.0f) + h.padding_top + h.padding_bottom);
  height = nan_min(height, c.max_height);
  height = clamp_to(apply_limits(height, limits.min_height, limits.max_height), c.min_height, c.max_height);

  const Size size{width, height};
  if (tree.layout_log_enabled) log(tree, linear_line("Column", records.size(), expanding.size(), size));
  return size;
}

Size measure_tab_bar(WidgetTree& tree, Node& node, const Constraints& c, const hint::TabBar& h) {
  const hint::Row as_row{.gap = h.gap, .cross_align = CrossAlign::Stretch, .main_align = MainAlign::Start};
  if (!h.equal_width) return tree.measure_row(node, c, as_row);
  const SizeRequest request = request_of(*node.element, c);
  const float shared = request.width.value_or(c.max_width);
  if (!std::isfinite(shared)) return tree.measure_row(node, c, as_row);

  const float bar_w = request.width ? nan_min(*request.width, c.max_width) : c.max_width;
  const auto n = static_cast<float>(node.child_slots.size());
  const float tab_w = nan_max(0.0f, (shared - nan_max(0.0f, n - 1) * h.gap) / n);
  const float limit_h = request.height.value_or(c.max_height);
  const Constraints tab{finite_or(tab_w, c.available_width), finite_or(limit_h, c.available_height), tab_w, tab_w,
                        0, limit_h};
  float tall = 0;
  for (const std::uint32_t slot : node.child_slots) tall = nan_max(tall, tree.measure(slot, tab).height);
  node.element->measure(c);
  return {bar_w, nan_min(c.max_height, request.height.value_or(tall))};
}

}  // namespace qelt2::widget::tree::layout::measure

namespace qelt2::widget::tree {

layout::Size WidgetTree::measure_row(const Node& own, const layout::Constraints& c, const layout::hint::Row& h) {
  using namespace layout;
  using namespace layout::measure;
  const SizeRequest request = request_of(*own.element, c);
  const SizeLimits limits = limits_of(*own.element, c);
  const float inner_w = nan_max(0.0f, request.width.value_or(c.max_width) - h.padding_left - h.padding_right);
  const float inner_h = nan_max(0.0f, request.height.value_or(c.max_height) - h.padding_top - h.padding_bottom);
  const float avail_w = finite_or(inner_w, c.available_width);
  const float avail_h = finite_or(inner_h, c.available_height);

  const std::vector<ChildRecord> records = child_records(*this, own, false);
  std::vector<const ChildRecord*> expanding;
  float total_grow = 0;
  float used_w = h.offset_x;
  float content_h = 0;
  for (const ChildRecord& child : records) {
    if (child.grow > 0) {
      expanding.push_back(&child);
      total_grow += child.grow;
      continue;
    }
    const Size s = measure(child.slot, {avail_w, avail_h, 0, child.loose_cross ? inner_w : INF, 0, inner_h});
    used_w += s.width + child.margin.left + child.margin.right;
    content_h = nan_max(content_h, s.height + child.margin.top + child.margin.bottom);
  }

  const float gaps = total_gap(records.size(), h.gap);
  float content_w;
  if (!expanding.empty() && std::isfinite(inner_w)) {
    const float free = nan_max(0.0f, inner_w - used_w - gaps);
    const float cross_min = h.cross_align == CrossAlign::Stretch && std::isfinite(inner_h) ? inner_h : 0.0f;
    for (const ChildRecord* child : expanding) {
      const float share = child->grow * free / total_grow;
      content_h = nan_max(content_h, measure(child->slot, {share, avail_h, share, share, cross_min, inner_h}).height);
    }
    content_w = inner_w;
  } else {
    for (const ChildRecord* child : expanding) {
      const Size s = measure(child->slot, {avail_w, avail_h, 0, INF, 0, inner_h});
      used_w += s.width;
      content_h = nan_max(content_h, s.height);
    }
    content_w = gaps + used_w;
  }

  own.element->measure(c);
  float width;
  if (request.width) {
    width = nan_min(*request.width, c.max_width);
  } else if (std::isfinite(c.max_width) && h.main_align != MainAlign::Start) {
    width = c.max_width;
  } else {
    width = nan_min(c.max_width, h.padding_left + h.padding_right + (std::isfinite(content_w) ? content_w : 100.0f));
  }
  width = clamp_to(apply_limits(width, limits.min_width, limits.max_width), c.min_width, c.max_width);
  float height = request.height.value_or(h.padding_top + h.padding_bottom +
                                         (std::isfinite(content_h) ? content_h : 100.0f));
  height = nan_min(height, c.max_height);
  height = clamp_to(apply_limits(height, limits.min_height, limits.max_height), c.min_height, c.max_height);

  const Size size{width, height};
  if (layout_log_enabled) log(*this, linear_line("Row", records.size(), expanding.size(), size));
  return size;
}

}  // namespace qelt2::widget::tree
