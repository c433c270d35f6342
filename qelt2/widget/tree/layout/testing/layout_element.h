/*
 * LayoutElement answers the layout passes from public fields and records what they hand back, so a
 * test sets fields, runs a pass and reads the results. LayoutTree owns the widget tree and reaches
 * its elements by id. The usual order is add or leaf, then changes through el, then measure and
 * position, then at or the recorded fields.
 */
#pragma once

// A configurable element and a small tree builder for the layout passes' own tests.

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

#include "qelt2/widget/element_base.h"
#include "qelt2/widget/tree/layout/grid_layout.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree::layout::testing {

inline constexpr float INF = std::numeric_limits<float>::infinity();

class LayoutElement : public ElementBase, public GridLayoutTarget {
 public:
  LayoutElement(LayoutHint hint, Size own) : hint(hint), own(own) {}

  void update(const Widget&, UpdateCtx&) override {}
  // Returns the fixed own size whatever the constraints are, and keeps each set of constraints in
  // call order for tests to inspect.
  Size measure(const Constraints& c) override {
    measured_with.push_back(c);
    return store_size(own);
  }
  std::string_view type_name() const override { return "LayoutElement"; }
  LayoutHint layout_hint() const override { return hint; }
  SizeRequest size_request(float, float) const override { return request; }
  SizeLimits size_limits(float, float) const override { return limits; }
  Margins margin() const override { return margins; }
  bool is_visible() const override { return visible; }
  bool polled_by_layout() const override { return true; }
  bool wants_viewport_size() const override { return wants_viewport; }
  void set_viewport_size(float w, float h) override { viewport = Size{w, h}; }
  void set_content_size(float w, float h) override { content = Size{w, h}; }
  Point scroll_offset() const override { return scroll; }
  std::size_t max_visible_children() const override { return max_visible; }
  std::optional<OverlayPlacement> overlay_placement() const override { return overlay; }
  void set_layout_data(std::vector<RowSpan> spans) override { rows = std::move(spans); }
  // Null unless the test sets grid_target, even though the class is a GridLayoutTarget.
  Element* as_any_mut() override { return grid_target ? this : nullptr; }
  void set_grid_layout(std::optional<GridLayout> layout) override { grid = std::move(layout); }
  float least_column_width() const override { return least_grid_column; }

  LayoutHint hint;
  Size own;
  SizeRequest request;
  SizeLimits limits;
  Margins margins;
  bool visible = true;
  bool wants_viewport = false;
  Point scroll;
  // The default sets no practical limit on the number of children.
  std::size_t max_visible = std::numeric_limits<std::size_t>::max();
  std::optional<OverlayPlacement> overlay;
  bool grid_target = false;
  float least_grid_column = 0;

  std::vector<Constraints> measured_with;
  // Empty until the matching setter is called, which tells "never handed over" from a zero size.
  std::optional<Size> viewport;
  std::optional<Size> content;
  std::vector<RowSpan> rows;
  std::optional<GridLayout> grid;
};

// Builds trees of LayoutElements and lays them out.
struct LayoutTree {
  NodeId add(LayoutHint hint, Size own = {}, std::optional<NodeId> parent = std::nullopt) {
    return tree.insert(std::make_unique<LayoutElement>(hint, own), parent, typeid(LayoutElement), {});
  }
  // The Center hint has no effect on a node without children, so a leaf is just a box of the given
  // size.
  NodeId leaf(NodeId parent, Size own) { return add(hint::Center{}, own, parent); }
  // The id must be in the tree. The reference cast throws if the element is not a LayoutElement,
  // which cannot happen for nodes made by add.
  LayoutElement& el(NodeId id) { return dynamic_cast<LayoutElement&>(*tree.element(id)); }
  // Reads the cached result, so the node has to be measured first.
  Size size(NodeId id) const { return tree.layout_state().measure_cache[*tree.nodes().slot_of(id)].size; }
  Point at(NodeId id) {
    const Rect b = el(id).bounds();
    return {b.x, b.y};
  }
  Size measure(NodeId id, const Constraints& c) { return tree.measure(*tree.nodes().slot_of(id), c); }
  Size layout(NodeId root, float w, float h) { return tree.layout(root, {w, h, 0, w, 0, h}); }
  // Measures, then positions the node at (x, y), as a full layout does below the root.
  void measure_and_place(NodeId id, const Constraints& c, float x = 0, float y = 0) {
    measure(id, c);
    tree.position(id, x, y);
  }

  WidgetTree tree;
};

// Minimums are 0 and the given sizes are the maximums; INF leaves a side unbounded, as in
// loose(100, INF) for content that may grow downwards.
inline Constraints loose(float max_w, float max_h) { return {max_w, max_h, 0, max_w, 0, max_h}; }

}  // namespace qelt2::widget::tree::layout::testing
