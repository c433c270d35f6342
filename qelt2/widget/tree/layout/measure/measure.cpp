/*
 * Measures one slot of the widget tree and caches the outcome. A visible node whose cached key
 * matches the constraints is answered from the cache. Otherwise a node with children goes through
 * KindRule to the rule of its kind, while a childless node or a vacant slot goes to measure_leaf.
 * Except on a cache hit, write_entry stores the size and stamps the slot with the current pass,
 * which is how placement tells freshly measured nodes from untouched ones. Layout state on the
 * tree (cache, marks, measured list, log depth) is shared by all these steps.
 */
#include <variant>

#include "qelt2/perf/counters.h"
#include "qelt2/widget/tree/layout/children.h"
#include "qelt2/widget/tree/layout/layout_log.h"
#include "qelt2/widget/tree/layout/measure/helpers.h"
#include "qelt2/widget/tree/layout/measure/kinds.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {
namespace {

using layout::Constraints;
using layout::LayoutHint;
using layout::MeasureCacheEntry;
using layout::Size;
namespace hint = layout::hint;
namespace m = layout::measure;

// For these kinds WidgetTree::measure decides whether there are children from child_slots; for the
// others it looks at children.
bool uses_slot_list(const LayoutHint& h) {
  return std::holds_alternative<hint::Column>(h) || std::holds_alternative<hint::Row>(h) ||
         std::holds_alternative<hint::TabBar>(h);
}

// Kinds that call the element's own measure themselves, so the frame makes no final one.
bool measures_itself(const LayoutHint& h) {
  // Portal and FloatingWindow return 0 by 0, so a final measure by the frame would hand their
  // element tight zero constraints after it had measured with the real ones.
  return std::holds_alternative<hint::AnimatedSize>(h) || std::holds_alternative<hint::Container>(h) ||
         std::holds_alternative<hint::Portal>(h) || std::holds_alternative<hint::FloatingWindow>(h) ||
         std::holds_alternative<hint::Tooltip>(h);
}

// Grows both vectors just far enough to hold the slot. Entries created on the way keep NO_KEY and
// so read as not measured.
void write_entry(WidgetTree& tree, std::uint32_t slot, Size size, std::uint64_t key, bool visible) {
  if (slot >= tree.layout_state().measure_cache.size()) tree.layout_state().measure_cache.resize(std::size_t{slot} + 1);
  if (slot >= tree.layout_state().placement_marks.size()) tree.layout_state().placement_marks.resize(std::size_t{slot} + 1);
  // The mark is stamped with the pass below, so a slot written twice in one pass is listed in
  // `measured` once.
  if (tree.layout_state().placement_marks[slot].layout_pass != tree.layout_state().pass) {
    tree.layout_state().measured.push_back(slot);
  }
  tree.layout_state().measure_cache[slot] = {size, key, visible};
  // Clearing the origin and the placed flag keeps the position pass from treating a node with a
  // new size as already placed.
  tree.layout_state().placement_marks[slot] = {tree.layout_state().pass, {}, false};
}

// Dispatches a node with children to the rule of its kind.
struct KindRule {
  WidgetTree& tree;
  Node& node;
  const Constraints& c;

  // There is one overload per kind and no catch-all, so std::visit does not compile if a hint
  // alternative has no rule.
  Size operator()(const hint::Center&) const { return m::measure_center(tree, node, c); }
  Size operator()(const hint::Column& h) const { return m::measure_linear(tree, node, c, m::linear_of(h)); }
  Size operator()(const hint::Row& h) const { return m::measure_linear(tree, node, c, m::linear_of(h)); }
  Size operator()(const hint::Stack&) const { return m::measure_stack(tree, node, c); }
  Size operator()(const hint::Padding& h) const { return m::measure_padding(tree, node, c, h); }
  Size operator()(const hint::Grid& h) const { return m::measure_grid(tree, node, c, h); }
  Size operator()(const hint::Scroll& h) const { return m::measure_scroll(tree, node, c, h); }
  Size operator()(const hint::HorizontalPages&) const { return m::measure_pages(tree, node, c); }
  Size operator()(const hint::Split& h) const { return m::measure_split(tree, node, c, h); }
  Size operator()(const hint::AnimatedSize&) const { return m::measure_animated_size(tree, node, c); }
  Size operator()(const hint::Container& h) const { return m::measure_container(tree, node, c, h); }
  Size operator()(const hint::Loose&) const { return m::measure_loose(tree, node, c); }
  Size operator()(const hint::Portal&) const { return m::measure_portal(tree, node, c); }
  Size operator()(const hint::FloatingWindow&) const { return m::measure_floating_window(tree, node, c); }
  Size operator()(const hint::Flex& h) const { return m::measure_flex(tree, node, c, h); }
  Size operator()(const hint::Tooltip&) const { return m::measure_tooltip(tree, node, c); }
  Size operator()(const hint::TabBar& h) const { return m::measure_tab_bar(tree, node, c, h); }
};

// A null node stands for a vacant slot: its own size stays 0 by 0 with no request, so only the
// constraints shape the result. Minimums of 7 and 3 give 7 by 3.
Size measure_leaf(const WidgetTree& tree, Node* node, const Constraints& c) {
  Size own;
  layout::SizeRequest request;
  if (node) {
    // A leaf that places itself against the window (a pop-up menu) learns the window first.
    if (node->element->wants_viewport_size()) {
      node->element->set_viewport_size(tree.layout_state().viewport_size.width, tree.layout_state().viewport_size.height);
    }
    own = node->element->measure(c);
    request = m::request_of(*node->element, c);
  }
  // An axis the element requested keeps its size and the other is clamped: 500 by 500 under a 300
  // by 300 maximum, with a width request of 500, gives 500 by 300.
  const Size result = layout::constrain_unrequested(c, request, own.width, own.height);
  if (tree.layout_state().log_enabled) m::log(tree, "leaf: " + m::log_size(own) + " -> clamped: " + m::log_size(result));
  return result;
}

}  // namespace

Size WidgetTree::measure(std::uint32_t slot, const Constraints& c) {
  if (perf::enabled()) perf::incr(perf::Counter::measure_visits);
  Node* n = nodes_.at_slot(slot);
  const std::uint64_t key = layout::hash_measure_key(c);
  // Visibility is tested before the cache, so a node hidden since its last measure yields zero and
  // not its old size.
  if (n && !n->element->is_visible()) {
    if (n->element->wants_viewport_size()) {
      n->element->set_viewport_size(layout_.viewport_size.width, layout_.viewport_size.height);
      // The size returned here is dropped; the call lets the element do its own work with the
      // window size while it takes no space.
      n->element->measure(c);
    }
    // Storing visible as false keeps this zero from being served when the node is shown again
    // under the same key.
    write_entry(*this, slot, {}, key, false);
    return {};
  }
  // The bounds test comes first because the cache grows on writes only, so a slot may lie past its
  // end.
  if (slot < layout_.measure_cache.size() && layout_.measure_cache[slot].key == key && layout_.measure_cache[slot].visible) {
    if (perf::enabled()) perf::incr(perf::Counter::cache_hit);
    return layout_.measure_cache[slot].size;
  }

  layout::prefetch_ahead(*this, slot);
  // This is a copy, so the rule reads stable values even when it replaces node.layout_hint during
  // the visit, as measure_floating_window does.
  const LayoutHint kind = n ? layout::sanitized(n->layout_hint) : LayoutHint{};
  // False for a null node, which is what makes the unchecked uses of n further down valid.
  const bool has_children = n && !(uses_slot_list(kind) ? n->child_slots.empty() : n->children.empty());
  if (layout_.log_enabled) {
    m::log(*this, "[MEASURE] Element " + std::to_string(n ? n->id : 0) + " - hint: " +
                      layout::hint_text(n ? n->layout_hint : kind));
  }
  // Both early returns come before this line, so the decrement at the end balances it.
  ++layout_.log_depth;
  if (layout_.log_enabled) {
    m::log(*this, "constraints: min=" + m::log_size({c.min_width, c.min_height}) +
                      " max=" + m::log_size({c.max_width, c.max_height}));
  }

  const Size result = has_children ? std::visit(KindRule{*this, *n, c}, kind) : measure_leaf(*this, n, c);
  if (layout_.log_enabled) m::log(*this, "-> measured: " + m::log_size(result));
  // The children have settled the size by now, and the element learns it as tight constraints.
  if (has_children && !measures_itself(kind)) n->element->measure(layout::tight(result));

  write_entry(*this, slot, result, key, true);
  --layout_.log_depth;
  return result;
}

}  // namespace qelt2::widget::tree
