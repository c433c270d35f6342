/*
 * Runs whole layouts on a small tree and checks how much work each one does. The usual pattern is
 * to lay out once to fill the measure cache, note how often each element was measured, change
 * something, lay out again and compare. Positions and sizes are checked besides, since skipped
 * work must not leave old geometry behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "qelt2/widget/tree/layout/testing/layout_element.h"

namespace qelt2::widget::tree::layout {
namespace {

using testing::LayoutTree;

// root (column) > [a (column) > [leaf_a1, leaf_a2], b (column) > [leaf_b]]
struct SmallTree : LayoutTree {
  // With no gap or padding the columns simply stack: a is 20 high with its leaves at 0 and 10, and
  // b starts at 20 with a height of 10.
  SmallTree() {
    root = add(hint::Column{});
    a = add(hint::Column{}, {}, root);
    a1 = leaf(a, {10, 10});
    a2 = leaf(a, {10, 10});
    b = add(hint::Column{}, {}, root);
    b1 = leaf(b, {10, 10});
  }
  // The id must name a live node and a layout must have run, as neither the slot nor the cache
  // index is checked.
  bool has_entry(NodeId id) const {
    return tree.layout_state().measure_cache[*tree.nodes().slot_of(id)].key != MeasureCacheEntry::NO_KEY;
  }
  std::size_t measures(NodeId id) { return el(id).measured_with.size(); }
  // The nodes whose element measured itself again since `before` was taken.
  std::vector<NodeId> measured_since(const std::vector<std::size_t>& before) {
    // Results follow the order of all(), so expected lists must be written in that order. A node
    // appears once however often it was measured again.
    std::vector<NodeId> again;
    for (std::size_t i = 0; i < all().size(); ++i) {
      if (measures(all()[i]) != before[i]) again.push_back(all()[i]);
    }
    return again;
  }
  std::vector<std::size_t> measure_counts() {
    std::vector<std::size_t> counts;
    for (const NodeId id : all()) counts.push_back(measures(id));
    return counts;
  }
  std::vector<NodeId> all() const { return {root, a, a1, a2, b, b1}; }
  NodeId root, a, a1, a2, b, b1;
};

TEST(LayoutEntry, CleanLayoutMeasuresAndPositionsNothing) {
  SmallTree t;
  const Size first = t.layout(t.root, 800, 600);
  // Moves the leaf by hand as a probe: a position pass would put it back, so finding it at -5, -5
  // afterwards proves that none ran.
  t.el(t.a1).set_position(-5, -5);
  const std::size_t before = t.measures(t.root);
  EXPECT_EQ(t.layout(t.root, 800, 600), first);
  EXPECT_EQ(t.measures(t.root), before);
  EXPECT_EQ(t.at(t.a1), (Point{-5, -5}));
}

TEST(LayoutEntry, DirtyLeafEmptiesItsPathOnly) {
  SmallTree t;
  t.layout(t.root, 800, 600);
  // Emptying climbs from a2 through a to the root. Neither a1 nor b lies on that path, so their
  // entries still answer.
  t.el(t.a2).mark_dirty(DIRTY_LAYOUT);
  const std::size_t b_measures = t.measures(t.b1);
  const std::size_t a1_measures = t.measures(t.a1);
  t.layout(t.root, 800, 600);
  EXPECT_EQ(t.measures(t.b1), b_measures);
  EXPECT_EQ(t.measures(t.a1), a1_measures);
  EXPECT_GT(t.measures(t.a), 1u);
  EXPECT_FALSE(t.el(t.a2).is_dirty(DIRTY_LAYOUT));
  // The entry emptied at the start of the pass has been filled again by its end.
  EXPECT_TRUE(t.has_entry(t.a2));
}

TEST(LayoutEntry, CleanPassesMeasureNoElementAnywhere) {
  SmallTree t;
  t.layout(t.root, 800, 600);
  const std::vector<std::size_t> before = t.measure_counts();
  for (int pass = 0; pass < 3; ++pass) t.layout(t.root, 800, 600);
  EXPECT_EQ(t.measured_since(before), std::vector<NodeId>{});
  // The log is drained even when the layout returns early.
  EXPECT_TRUE(t.tree.layout_state().dirty_log->marked.empty());
}

TEST(LayoutEntry, WhatChangedIsMeasuredAgainAndNothingElse) {
  struct Case {
    const char* change;
    std::function<void(SmallTree&)> apply;
    std::function<std::vector<NodeId>(const SmallTree&)> measured;
  };
  // Each expected list is the changed node with its ancestors, since their entries are emptied
  // together. The hidden leaf is the exception: it is found without a mark by comparing its
  // visibility with the cached one, and its parent and the root are measured again but the leaf
  // itself is not.
  const std::vector<Case> cases = {
      {"a leaf marked", [](SmallTree& t) { t.el(t.a2).mark_dirty(DIRTY_LAYOUT); },
       [](const SmallTree& t) { return std::vector<NodeId>{t.root, t.a, t.a2}; }},
      {"a leaf that grows", [](SmallTree& t) {
         t.el(t.b1).own = {10, 30};
         t.el(t.b1).mark_dirty(DIRTY_LAYOUT);
       },
       [](const SmallTree& t) { return std::vector<NodeId>{t.root, t.b, t.b1}; }},
      {"two leaves marked twice", [](SmallTree& t) {
         // Repeated marks must not widen the work. The two paths also meet at the root, where the
         // second climb stops because the root was already emptied in this pass.
         for (int i = 0; i < 2; ++i) {
           t.el(t.a1).mark_dirty(DIRTY_LAYOUT);
           t.el(t.b1).mark_dirty(DIRTY_LAYOUT);
         }
       },
       [](const SmallTree& t) { return std::vector<NodeId>{t.root, t.a, t.a1, t.b, t.b1}; }},
      {"a column marked", [](SmallTree& t) { t.el(t.b).mark_dirty(DIRTY_LAYOUT); },
       [](const SmallTree& t) { return std::vector<NodeId>{t.root, t.b}; }},
      {"a leaf hidden", [](SmallTree& t) { t.el(t.a1).visible = false; },
       [](const SmallTree& t) { return std::vector<NodeId>{t.root, t.a}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // A fresh tree for each case keeps marks and cached sizes from leaking into the next.
    SmallTree t;
    t.layout(t.root, 800, 600);
    const std::vector<std::size_t> before = t.measure_counts();
    c.apply(t);
    t.layout(t.root, 800, 600);
    EXPECT_EQ(t.measured_since(before), c.measured(t));
    for (const NodeId id : t.all()) EXPECT_FALSE(t.el(id).is_dirty(DIRTY_LAYOUT));
  }
}

TEST(LayoutEntry, ANodeAddedOrRemovedAfterALayoutIsHandledThroughItsParentsMark) {
  SmallTree t;
  t.layout(t.root, 800, 600);
  const NodeId added = t.leaf(t.b, {10, 15});
  // The mark empties the entries of b and the root, so b is measured with its new child.
  t.el(t.b).mark_dirty(DIRTY_LAYOUT);
  const std::size_t a_measures = t.measures(t.a);
  t.layout(t.root, 800, 600);
  EXPECT_EQ(t.size(t.b).height, 25);
  // The 20 of a plus the 10 of b1 put the new leaf at 30, and b grows to 10 + 15 = 25.
  EXPECT_EQ(t.at(added), (Point{0, 30}));
  EXPECT_EQ(t.measures(t.a), a_measures);

  // A node marked and then removed leaves nothing for the next layout to trip on.
  t.el(added).mark_dirty(DIRTY_LAYOUT);
  // The log still holds the removed id; the layout looks it up, finds no slot and skips it.
  t.tree.remove_subtree(added);
  std::erase(t.tree.node(t.b)->children, added);
  // Removing the last slot matches the erased id because the added leaf was the last child; the
  // two lists must stay parallel.
  t.tree.node(t.b)->child_slots.pop_back();
  t.el(t.b).mark_dirty(DIRTY_LAYOUT);
  t.layout(t.root, 800, 600);
  EXPECT_EQ(t.size(t.b).height, 10);
}

TEST(LayoutEntry, SubtreeThatMovesIsPlacedAgainWithoutBeingMeasured) {
  SmallTree t;
  t.layout(t.root, 800, 600);
  EXPECT_EQ(t.at(t.b1), (Point{0, 20}));
  const std::size_t b1_measures = t.measures(t.b1);
  // Growing a2 from 10 to 30 makes a 40 high, which pushes b and its leaf from 20 down to 40. The
  // constraints of b1 do not change, so its cached size is still valid.
  t.el(t.a2).own = {10, 30};
  t.el(t.a2).mark_dirty(DIRTY_LAYOUT);
  t.layout(t.root, 800, 600);
  EXPECT_EQ(t.measures(t.b1), b1_measures);
  EXPECT_EQ(t.at(t.b1), (Point{0, 40}));
}

TEST(LayoutEntry, VisibilityChangeWithoutDirtyBitRemeasures) {
  SmallTree t;
  t.layout(t.root, 800, 600);
  EXPECT_EQ(t.size(t.b).height, 10);
  // No mark is set here; the layout must notice the change by itself.
  t.el(t.b1).visible = false;
  t.layout(t.root, 800, 600);
  EXPECT_EQ(t.size(t.b).height, 0);
  // Only the two leaves of a still count: 10 + 10.
  EXPECT_EQ(t.size(t.root).height, 20);
}

TEST(LayoutEntry, NewRootConstraintsEmptyEveryEntry) {
  SmallTree t;
  t.layout(t.root, 800, 600);
  const std::size_t before = t.measures(t.b1);
  // Nothing is marked, but one more pixel of height changes the key, and a layout with a new key
  // and no stale node empties the whole cache.
  t.layout(t.root, 800, 601);
  EXPECT_GT(t.measures(t.b1), before);
  EXPECT_EQ(t.tree.layout_state().viewport_size, (Size{800, 601}));
  EXPECT_EQ(t.tree.layout_state().last_layout_key, hash_measure_key({800, 601, 0, 800, 0, 601}));
}

TEST(LayoutEntry, PercentageChildFollowsTheAvailableSize) {
  // A child that asks for half the available width keeps up when only the available size changes.
  class HalfWidth : public testing::LayoutElement {
   public:
    HalfWidth() : LayoutElement(hint::Center{}, {}) {}
    SizeRequest size_request(float available_width, float) const override { return {available_width / 2, 10}; }
    // Reads the available width alone, so a cached size kept under the same bounds would be wrong
    // once that width changes.
    Size measure(const Constraints& c) override { return store_size({c.available_width / 2, 10}); }
  };
  LayoutTree t;
  const NodeId root = t.add(hint::Padding{});
  const NodeId half = t.tree.insert(std::make_unique<HalfWidth>(), root, typeid(HalfWidth), {});
  // The maximum width is infinite and stays so after padding is taken off, which leaves the
  // available width as the only part of the child's key that changes.
  const Constraints window{400, 100, 0, testing::INF, 0, 100};
  t.tree.layout(root, window);
  EXPECT_EQ(t.size(half).width, 200);
  // Only the padding node changes; its child keeps its bounds but gets less available width.
  t.tree.node(root)->layout_hint = hint::Padding{.left = 100};
  t.el(root).mark_dirty(DIRTY_LAYOUT);
  t.tree.layout(root, window);
  // 400 less the left padding of 100 leaves 300, and half of that is 150.
  EXPECT_EQ(t.size(half).width, 150);
}

TEST(LayoutEntry, RebuildRootsThatAnimateJoinTheSets) {
  class Animated : public testing::LayoutElement {
   public:
    Animated() : LayoutElement(hint::Center{}, {}) {}
    bool wants_frames() const override { return true; }
    bool needs_rebuild() const override { return true; }
  };
  LayoutTree t;
  const NodeId root = t.add(hint::Stack{});
  const NodeId node = t.tree.insert(std::make_unique<Animated>(), root, typeid(Animated), {});
  // Both sets are emptied so that whatever they hold at the end was put there by the layout.
  t.tree.animating().clear();
  t.tree.rebuild_pending().clear();
  t.tree.rebuild_roots().insert(node);
  t.layout(root, 100, 100);
  EXPECT_TRUE(t.tree.animating().contains(node));
  // The two sets are separate: wants_frames() is enough for the animating set, while
  // needs_rebuild() decides this one.
  EXPECT_TRUE(t.tree.rebuild_pending().contains(node));
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
