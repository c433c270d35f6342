/*
 * Turns measured sizes into absolute positions, walking down from the node given to
 * WidgetTree::position. place reads the cached size, positions the element and visits
 * KindPlacement with a cleaned copy of the hint; the chosen overload works out child origins,
 * itself or through a place_ helper, and place_child leads back to place. Measuring has to come
 * first, because sizes are only read here. Placement marks, indexed by slot, let a later pass stop
 * at a subtree that was neither measured nor moved.
 */
#include <variant>

#include "qelt2/core/saturating.h"
#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/layout_log.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/position/kinds.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree::layout::position {
namespace {

// Kinds whose element learns its content size elsewhere.
bool keeps_content_size(const LayoutHint& h) {
  return std::holds_alternative<hint::Scroll>(h) || std::holds_alternative<hint::AnimatedSize>(h) ||
         std::holds_alternative<hint::Container>(h) || std::holds_alternative<hint::Portal>(h) ||
         std::holds_alternative<hint::FloatingWindow>(h) || std::holds_alternative<hint::Tooltip>(h);
}

// The children share one origin, so several of them lie on top of each other.
void place_all_at(WidgetTree& tree, const Node& node, float x, float y) {
  for (std::size_t i = 0; i < node.children.size(); ++i) place_child(tree, child_at(tree, node, i), x, y);
}

// Visitor with an overload for each hint kind; std::visit does not compile if a kind has none. It
// holds references, so it must not outlive the visit in place.
struct KindPlacement {
  WidgetTree& tree;
  Node& node;
  const Frame& f;

  void operator()(const hint::Center&) const {
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      const Child c = child_at(tree, node, i);
      // Half the spare space goes before the child: 20 by 40 in a 100 by 100 frame lands at (40,
      // 30). A child larger than the frame gets a negative offset and sticks out equally on both
      // sides.
      place_child(tree, c, f.x + (f.width - c.size.width) * 0.5f, f.y + (f.height - c.size.height) * 0.5f);
    }
  }
  void operator()(const hint::Column& h) const { place_linear(tree, node, line_in(h, 0, true)); }
  void operator()(const hint::Row& h) const { place_linear(tree, node, line_in(h, h.offset_x, false)); }
  // Padding moves the content origin and shrinks the inner size, which stops at 0: a height of 100
  // with 10 above and below leaves 80, a height of 15 leaves 0 and not -5.
  template <class Hint>
  Line line_in(const Hint& h, float offset, bool column) const {
    return {.column = column,
            .content = {f.x + h.padding_left, f.y + h.padding_top},
            .inner = {nan_max(f.width - h.padding_left - h.padding_right, 0.0f),
                      nan_max(f.height - h.padding_top - h.padding_bottom, 0.0f)},
            .gap = h.gap,
            .offset = offset,
            .main_align = h.main_align,
            .cross_align = h.cross_align};
  }
  void operator()(const hint::Stack&) const { place_all_at(tree, node, f.x, f.y); }
  void operator()(const hint::AnimatedSize&) const { place_all_at(tree, node, f.x, f.y); }
  void operator()(const hint::Loose&) const { place_all_at(tree, node, f.x, f.y); }
  void operator()(const hint::Padding& h) const { place_all_at(tree, node, f.x + h.left, f.y + h.top); }
  void operator()(const hint::Container& h) const { place_all_at(tree, node, f.x + h.left, f.y + h.top); }
  void operator()(const hint::Grid& h) const { place_grid(tree, node, f, h); }
  void operator()(const hint::Scroll& h) const {
    place_all_at(tree, node, f.x + h.left, f.y + h.top);
    // Has to follow the placement above, because it reads the bounds the grandchildren have just
    // been given.
    place_scroll_rows(tree, node);
  }
  void operator()(const hint::HorizontalPages&) const {
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      const Child c = child_at(tree, node, i);
      // Page i starts i frame widths to the right and centres its child there: with a frame 100
      // wide and a child 50 wide, page 1 puts it at 100 + 25 = 125.
      place_child(tree, c, f.x + static_cast<float>(i) * f.width + (f.width - c.size.width) * 0.5f,
                  f.y + (f.height - c.size.height) * 0.5f);
    }
  }
  void operator()(const hint::Split& h) const { place_split(tree, node, f, h); }
  void operator()(const hint::Portal& h) const { place_portal(tree, node, h); }
  void operator()(const hint::FloatingWindow& h) const { place_floating_window(tree, node, h); }
  void operator()(const hint::Flex& h) const { place_flex(tree, node, f, h); }
  void operator()(const hint::Tooltip& h) const { place_tooltip(tree, node, f, h); }
  void operator()(const hint::TabBar& h) const {
    place_linear(tree, node,
                 {.column = false, .content = {f.x, f.y}, .inner = {f.width, f.height}, .gap = h.gap,
                  .main_align = MainAlign::Start, .cross_align = CrossAlign::Stretch});
  }
};

// True when neither the node nor anything below it was measured in this layout and the node
// keeps its origin: every placement below would repeat the last one.
bool unchanged(const WidgetTree& tree, std::uint32_t slot, Point origin) {
  // With logging on nothing is skipped, so the log lists the whole walk. A slot beyond the marks
  // has no earlier placement to compare with.
  if (tree.layout_state().log_enabled || slot >= tree.layout_state().placement_marks.size()) return false;
  const PlacementMark& mark = tree.layout_state().placement_marks[slot];
  return mark.placed && mark.layout_pass != tree.layout_state().pass && mark.origin == origin;
}

}  // namespace

void join_animating_set(WidgetTree& tree, const Node& node) {
  // Sizes handed over by layout may start an animation (AnimatedSize, a clamped scroll).
  if (node.element->is_animating() || node.element->wants_frames()) tree.animating().insert(node.id);
}

void place(WidgetTree& tree, std::uint32_t slot, float x, float y) {
  Node* node = tree.nodes().at_slot(slot);
  // Returning here leaves out the whole subtree, not just this node, and happens before log_depth
  // is raised.
  if (!node || unchanged(tree, slot, {x, y})) return;
  prefetch_ahead(tree, slot);
  const Size size = cached_size(tree, slot);
  if (tree.layout_state().log_enabled) {
    layout_log(tree.layout_state().log_depth,
               "[POSITION] Element " + std::to_string(node->id) + " at (" + log_length(x) + ", " + log_length(y) + ")");
  }
  ++tree.layout_state().log_depth;
  const LayoutHint kind = sanitized(node->layout_hint);
  node->element->set_position(x, y);
  // For the excluded kinds the node's own size would overwrite the content size, such as the 10 by
  // 32 of a column inside a Scroll.
  if (!keeps_content_size(kind)) node->element->set_content_size(size.width, size.height);
  std::visit(KindPlacement{tree, *node, {x, y, size.width, size.height}}, kind);
  if (slot < tree.layout_state().placement_marks.size()) {
    PlacementMark& mark = tree.layout_state().placement_marks[slot];
    mark.origin = {x, y};
    mark.placed = true;
    mark.placed_in_pass = tree.layout_state().pass;
  }
  // Runs after the visit, when the element has received its sizes and any row data.
  join_animating_set(tree, *node);
  --tree.layout_state().log_depth;
}

// A child without a slot still yields an entry, with an empty slot and a zero size, so indices
// stay in step with parent.children.
Child child_at(const WidgetTree& tree, const Node& parent, std::size_t i) {
  const auto slot = child_slot(tree, parent, i);
  return {slot, slot ? cached_size(tree, *slot) : Size{}};
}

void place_child(WidgetTree& tree, const Child& child, float x, float y) {
  if (child.slot) place(tree, *child.slot, x, y);
}

// A slot that is present must belong to a live node, since it is dereferenced without a check.
Margins child_margins(const WidgetTree& tree, const Child& child) {
  return child.slot ? measure::margins_of(*tree.nodes().at_slot(*child.slot)) : Margins{};
}

}  // namespace qelt2::widget::tree::layout::position

namespace qelt2::widget::tree {

// An id that is not in the tree does nothing.
void WidgetTree::position(NodeId id, float x, float y) {
  if (const auto slot = nodes_.slot_of(id)) layout::position::place(*this, *slot, x, y);
}

}  // namespace qelt2::widget::tree
