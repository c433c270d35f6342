/*
 * Checks the ids, slots, child lists and outside references that remain after nodes are inserted
 * and removed. Nothing is laid out or painted: input state, overlays, drop targets and cached
 * measures are written straight into the tree before the call under test.
 */
#include "qelt2/widget/tree/widget_tree.h"

#include <gtest/gtest.h>

#include "qelt2/widget/tree/testing/test_widgets.h"

namespace qelt2::widget::tree {
namespace {

using testing::Box;
using testing::Label;

// Uses `insert` rather than `mount` for a bare leaf. The label may die on return, since its
// element holds its own copy of the text.
NodeId add(WidgetTree& tree, std::optional<NodeId> parent) {
  const Label label;
  return tree.insert(label.build(), parent, widget_type_of(label), {});
}

TEST(WidgetTree, IdsRiseAndSlotsAreReusedLastFreedFirst) {
  WidgetTree tree;
  const NodeId root = add(tree, std::nullopt);
  const NodeId a = add(tree, root);
  const NodeId b = add(tree, root);
  EXPECT_EQ(root, 1u);
  EXPECT_EQ(tree.element(a)->id(), a);
  const std::uint32_t slot_a = *tree.nodes().slot_of(a);
  const std::uint32_t slot_b = *tree.nodes().slot_of(b);
  // The nodes have ids 1, 2 and 3. Freeing a and then b makes b's slot the first to be reused, so
  // c gets id 4 there and the next node gets a's slot.
  tree.remove_subtree(a);
  tree.remove_subtree(b);
  const NodeId c = add(tree, root);
  const NodeId d = add(tree, root);
  EXPECT_EQ(c, 4u);
  EXPECT_EQ(*tree.nodes().slot_of(c), slot_b);
  EXPECT_EQ(*tree.nodes().slot_of(d), slot_a);
  // The root, c and d.
  EXPECT_EQ(tree.nodes().live_count(), 3u);
  EXPECT_EQ(tree.node(root)->child_slots.size(), 4u);  // the caller empties the lists
}

TEST(WidgetTree, RootsAndMissingParents) {
  WidgetTree tree;
  add(tree, std::nullopt);
  const NodeId second = add(tree, std::nullopt);
  EXPECT_EQ(tree.root(), second);
  // No node has id 99, yet it is recorded as the parent, and the root stays as it was because a
  // parent was given.
  const NodeId orphan = add(tree, 99);
  EXPECT_EQ(tree.node(orphan)->parent, 99u);
  EXPECT_EQ(tree.root(), second);
}

TEST(WidgetTree, RemovingASubtreeClearsEveryReferenceToItsNodes) {
  WidgetTree tree;
  const NodeId root = testing::mount_root(tree, Box(Box(Label("x")), Label("y")));
  const NodeId inner = tree.node(root)->children[0];
  const NodeId leaf = tree.node(inner)->children[0];
  const NodeId sibling = tree.node(root)->children[1];
  // The references are split between the doomed subtree (inner, leaf) and the surviving sibling,
  // so the test sees both what is cleared and what is spared.
  tree.input().focused = leaf;
  tree.input().pressed = inner;
  tree.input().pointer_capture = sibling;
  tree.overlays() = {{.rect = {}, .node = leaf}, {.rect = {}, .node = sibling}, {.rect = {}, .node = inner}};
  tree.drop_targets() = {inner, sibling};
  // Every slot gets a real key, so the reset to NO_KEY shows.
  tree.layout_state().measure_cache.resize(tree.nodes().slot_count(), {.size = {5, 5}, .key = 7, .visible = true});
  // Read now, since the id is gone after the removal.
  const std::uint32_t leaf_slot = *tree.nodes().slot_of(leaf);

  tree.remove_subtree(inner);
  EXPECT_EQ(tree.node(leaf), nullptr);
  EXPECT_EQ(tree.input().focused, std::nullopt);
  EXPECT_EQ(tree.input().pressed, std::nullopt);
  EXPECT_EQ(tree.input().pointer_capture, sibling);
  ASSERT_EQ(tree.overlays().size(), 1u);
  EXPECT_EQ(tree.overlays()[0].node, sibling);
  EXPECT_EQ(tree.drop_targets(), std::vector<NodeId>{sibling});
  EXPECT_EQ(tree.layout_state().measure_cache[leaf_slot].key, layout::MeasureCacheEntry::NO_KEY);
  // The list still names inner, because emptying it is the caller's part.
  EXPECT_EQ(tree.node(root)->children.size(), 2u);

  // Meets the dead id of inner first, which is ignored, and then removes the sibling.
  tree.remove_children(root);
  EXPECT_TRUE(tree.node(root)->children.empty());
  EXPECT_EQ(tree.nodes().live_count(), 1u);
}

TEST(WidgetTree, MissingIdsAreIgnored) {
  WidgetTree tree;
  const NodeId root = add(tree, std::nullopt);
  tree.set_inline_style(42, {{"color", zss::StyleValue{}}});
  // Planted by hand. Refreshing drops the id from the other two sets but not from this one, and
  // `remove_subtree` returns early for an unknown node.
  tree.rebuild_roots().insert(42);
  tree.rebuild_pending().insert(42);
  tree.animating().insert(42);
  tree.refresh_node_sets(42);
  tree.remove_subtree(42);
  EXPECT_FALSE(tree.rebuild_pending().contains(42));
  EXPECT_FALSE(tree.animating().contains(42));
  EXPECT_TRUE(tree.rebuild_roots().contains(42));
  EXPECT_TRUE(tree.node(root)->inline_style.empty());
}

}  // namespace
}  // namespace qelt2::widget::tree
