// Column, Row and TabBar: children along one axis, from the node's slot list.
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"

namespace qelt2::widget::tree::layout::measure {
namespace {

struct ChildRecord {
  std::uint32_t slot = 0;
  bool loose_main = false;  // Container (and for columns Loose): bounded by the inner size
  Margins margin;
  float grow = 0;
};

std::vector<ChildRecord> child_records(const WidgetTree& tree, const Node& node, bool column) {
  std::vector<ChildRecord> records;
  records.reserve(node.child_slots.size());
  prefetch_child_elements(tree, node);
  for (const std::uint32_t slot : node.child_slots) {
    const Node* child = tree.nodes().at_slot(slot);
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

// What differs between the two along their axis; everything else is one rule.
struct Axis {
  bool column;
  float main(Size s) const { return column ? s.height : s.width; }
  float cross(Size s) const { return column ? s.width : s.height; }
  float main_margins(const Margins& m) const { return column ? m.top + m.bottom : m.left + m.right; }
  float cross_margins(const Margins& m) const { return column ? m.left + m.right : m.top + m.bottom; }
  Constraints constraints(float avail_main, float avail_cross, float min_main, float max_main, float min_cross,
                          float max_cross) const {
    if (column) return {avail_cross, avail_main, min_cross, max_cross, min_main, max_main};
    return {avail_main, avail_cross, min_main, max_main, min_cross, max_cross};
  }
};

// One child of a row too narrow for all of them: its measured width and the least it gives up to.
struct Yielding {
  std::uint32_t slot = 0;
  float width = 0;
  float floor = 0;
};

// What narrowing the children of a row took off it, and the tallest of them after.
struct GivenUp {
  float width = 0;
  float height = 0;
};

// How much the children can give up: their widths above their floors.
float room_of(std::span<const Yielding> children) {
  float room = 0;
  for (const Yielding& child : children) room += nan_max(0.0f, child.width - child.floor);
  return room;
}

// Each child gives up the same share of its width above its floor, as much as takes `over` off
// the row (all of it when they cannot), and is measured again at what it keeps.
GivenUp give_up_width(WidgetTree& tree, std::span<const Yielding> children, float over, float avail_height,
                      float max_height) {
  const float room = room_of(children);
  if (!(over > 0) || !(room > 0)) return {};
  const float share = nan_min(1.0f, over / room);
  GivenUp given;
  for (const Yielding& child : children) {
    const float kept = child.width - nan_max(0.0f, child.width - child.floor) * share;
    const Size s = tree.measure(child.slot, {kept, avail_height, 0, kept, 0, max_height});
    given.width += child.width - s.width;
    given.height = nan_max(given.height, s.height);
  }
  return given;
}

// A child that, offered a little less than its width, takes far less has a compact form (a button
// down to its icon): in a row too narrow for all, it keeps its full form while the others can
// still give up width, and is measured again as it was asked when it keeps it.
bool has_compact_form(WidgetTree& tree, const Yielding& child, const Constraints& asked) {
  const float probe = child.width - 1;
  const bool compact =
      tree.measure(child.slot, {probe, asked.available_height, 0, probe, 0, asked.max_height}).width < probe - 1;
  tree.measure(child.slot, asked);
  return compact;
}

// The children of a row that set a min-width narrow where the row is too narrow for all of
// them: those that keep their form, and, only for what those cannot give up, those that change
// to a compact one. The rest keep their size.
GivenUp fit_row(WidgetTree& tree, std::span<const ChildRecord> records, std::span<const Size> sizes,
                std::span<const Constraints> asked, float over) {
  if (!(over > 0)) return {};
  std::vector<Yielding> smooth;
  std::vector<Yielding> compacting;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Node* child = tree.nodes().at_slot(records[i].slot);
    if (!child || records[i].grow > 0) continue;
    if (const std::optional<float> floor = limits_of(*child->element, asked[i]).min_width) {
      const Yielding yielding{records[i].slot, sizes[i].width, *floor};
      (has_compact_form(tree, yielding, asked[i]) ? compacting : smooth).push_back(yielding);
    }
  }
  const float avail_height = asked.empty() ? INF : asked.front().available_height;
  const float max_height = asked.empty() ? INF : asked.front().max_height;
  // A compact form may free more than was missing: the others then keep what it freed beyond.
  const GivenUp compacted = give_up_width(tree, compacting, over - room_of(smooth), avail_height, max_height);
  const GivenUp narrowed = give_up_width(tree, smooth, over - compacted.width, avail_height, max_height);
  return {compacted.width + narrowed.width, nan_max(compacted.height, narrowed.height)};
}

}  // namespace

Size measure_linear(WidgetTree& tree, Node& node, const Constraints& c, const Linear& h) {
  const Axis axis{h.column};
  const SizeRequest request = request_of(*node.element, c);
  const SizeLimits limits = limits_of(*node.element, c);
  // A requested width wider than the box may be keeps the children within the box all the same.
  float inner_w = nan_min(request.width.value_or(c.max_width), c.max_width) - h.padding_left - h.padding_right;
  float inner_h = request.height.value_or(c.max_height) - h.padding_top - h.padding_bottom;
  if (!h.column) {
    inner_w = nan_max(0.0f, inner_w);
    inner_h = nan_max(0.0f, inner_h);
  }
  const Size inner{inner_w, inner_h};
  const Size avail{finite_or(inner_w, c.available_width), finite_or(inner_h, c.available_height)};
  const float inner_main = axis.main(inner);
  const float inner_cross = axis.cross(inner);
  const float avail_main = axis.main(avail);
  const float avail_cross = axis.cross(avail);
  const float stretch_min = h.cross_align == CrossAlign::Stretch && std::isfinite(inner_cross) ? inner_cross : 0.0f;
  // Columns stretch the children of fixed size, rows the expanding ones.
  const float fixed_cross_min = h.column ? stretch_min : 0.0f;

  const std::vector<ChildRecord> records = child_records(tree, node, h.column);
  std::vector<const ChildRecord*> expanding;
  float total_grow = 0;
  float used = h.offset;
  float content_cross = 0;
  std::vector<Size> sizes(records.size());
  std::vector<Constraints> asked(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const ChildRecord& child = records[i];
    if (child.grow > 0) {
      expanding.push_back(&child);
      total_grow += child.grow;
      continue;
    }
    if (const auto skipped = h.column ? skip_offscreen_child(tree, child.slot, used) : std::nullopt) {
      used += skipped->height;
      content_cross = nan_max(content_cross, skipped->width);
      continue;
    }
    asked[i] =
        axis.constraints(avail_main, avail_cross, 0, child.loose_main ? inner_main : INF, fixed_cross_min, inner_cross);
    const Size s = tree.measure(child.slot, asked[i]);
    used += axis.main(s) + axis.main_margins(child.margin);
    content_cross = nan_max(content_cross, axis.cross(s) + axis.cross_margins(child.margin));
    sizes[i] = s;
  }

  const float gaps = total_gap(records.size(), h.gap);
  // A row too narrow for its children narrows those that set a min-width before it overflows.
  if (!h.column && std::isfinite(inner_main)) {
    const GivenUp given = fit_row(tree, records, sizes, asked, used + gaps - inner_main);
    used -= given.width;
    content_cross = nan_max(content_cross, given.height);
  }
  float content_main;
  if (!expanding.empty() && std::isfinite(inner_main)) {
    const float free = nan_max(0.0f, inner_main - used - gaps);
    for (const ChildRecord* child : expanding) {
      const float share = child->grow * free / total_grow;
      const Constraints grown = axis.constraints(h.column ? avail_main : share, avail_cross, share, share,
                                                 h.column ? 0.0f : stretch_min, inner_cross);
      content_cross = nan_max(content_cross, axis.cross(tree.measure(child->slot, grown)));
    }
    content_main = inner_main;
  } else {
    for (const ChildRecord* child : expanding) {
      const Size s =
          tree.measure(child->slot, axis.constraints(avail_main, avail_cross, 0, INF, fixed_cross_min, inner_cross));
      used += axis.main(s);
      content_cross = nan_max(content_cross, axis.cross(s));
    }
    content_main = gaps + used;
  }

  if (!h.column) node.element->measure(c);
  const Size content = h.column ? Size{content_cross, content_main} : Size{content_main, content_cross};
  const float pad_x = h.padding_left + h.padding_right;
  float width;
  if (request.width) {
    width = nan_min(*request.width, c.max_width);
  } else if (h.fill_width && std::isfinite(c.max_width)) {
    width = c.max_width;
  } else {
    width = nan_min(c.max_width, pad_x + (std::isfinite(content.width) ? content.width : 100.0f));
  }
  width = clamp_to(apply_limits(width, limits.min_width, limits.max_width), c.min_width, c.max_width);
  float height = request.height.value_or(h.padding_top + h.padding_bottom +
                                         (std::isfinite(content.height) ? content.height : 100.0f));
  height = nan_min(height, c.max_height);
  height = clamp_to(apply_limits(height, limits.min_height, limits.max_height), c.min_height, c.max_height);

  const Size size{width, height};
  if (tree.layout_state().log_enabled) {
    log(tree, linear_line(h.column ? "Column" : "Row", records.size(), expanding.size(), size));
  }
  return size;
}

Linear linear_of(const hint::Column& h) {
  return {.column = true, .gap = h.gap, .offset = 0, .cross_align = h.cross_align, .fill_width = h.expand,
          .padding_left = h.padding_left, .padding_top = h.padding_top, .padding_right = h.padding_right,
          .padding_bottom = h.padding_bottom};
}

Linear linear_of(const hint::Row& h) {
  return {.column = false, .gap = h.gap, .offset = h.offset_x, .cross_align = h.cross_align,
          .fill_width = h.main_align != MainAlign::Start, .padding_left = h.padding_left,
          .padding_top = h.padding_top, .padding_right = h.padding_right, .padding_bottom = h.padding_bottom};
}

namespace {

// Tabs wider together than their bar each give up the same share of their width, so every tab
// stays in the bar and reachable, its label cut, instead of the last ones running past its end.
void fit_tabs(WidgetTree& tree, const Node& node, float gap, Size bar) {
  if (!std::isfinite(bar.width) || node.child_slots.empty()) return;
  const float gaps = gap * static_cast<float>(node.child_slots.size() - 1);
  std::vector<Yielding> tabs;
  float total = 0;
  for (const std::uint32_t slot : node.child_slots) {
    tabs.push_back({slot, cached_size(tree, slot).width, 0});
    total += tabs.back().width;
  }
  give_up_width(tree, tabs, total - nan_max(0.0f, bar.width - gaps), bar.height, bar.height);
}

}  // namespace

Size measure_tab_bar(WidgetTree& tree, Node& node, const Constraints& c, const hint::TabBar& h) {
  const hint::Row as_row{.gap = h.gap, .cross_align = CrossAlign::Stretch, .main_align = MainAlign::Start};
  if (!h.equal_width) {
    const Size bar = measure_linear(tree, node, c, linear_of(as_row));
    fit_tabs(tree, node, h.gap, bar);
    return bar;
  }
  const SizeRequest request = request_of(*node.element, c);
  const float shared = request.width.value_or(c.max_width);
  if (!std::isfinite(shared)) return measure_linear(tree, node, c, linear_of(as_row));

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
