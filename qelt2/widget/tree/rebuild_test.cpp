/*
 * Tests how signal writes and new widget lists change the tree: which nodes survive, which are
 * replaced, and what gets marked for styling, layout and paint. Most tests mount a small tree,
 * note its node ids, then write a signal and call apply_signal_changes, or pass new widgets to
 * rebuild_subtree. An equal id afterwards proves that the node was reused; the elements' counters
 * tell how often it was updated or rebuilt.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "qelt2/signal/effect.h"
#include "qelt2/signal/signal.h"
#include "qelt2/signal/tracking.h"
#include "qelt2/widget/tree/testing/test_widgets.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {
namespace {

using signal::Signal;
using testing::Box;
using testing::Builder;
using testing::element_as;
using testing::Label;
using testing::LabelElement;
using testing::Reactive;
using testing::ReactiveElement;
using testing::widgets;

std::shared_ptr<Builder> builder(Builder f) { return std::make_shared<Builder>(std::move(f)); }

// Gives each test a fresh tree, while the signal state outside the tree is shared between them.
class Rebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // Dirty marks are kept outside the tree, so those left by an earlier test would otherwise
    // reach this one's tree.
    for (NodeId n : signal::dirty_nodes()) signal::clear_node_dirty(n);
  }
  // Mounts the root and lets it build, as start-up does.
  NodeId start(const Widget& root) {
    const NodeId id = testing::mount_root(tree, root);
    tree.apply_signal_changes();
    return id;
  }
  // Refers to the node's live vector, so a test that compares with the state before a rebuild has
  // to copy it. The node must exist.
  const std::vector<NodeId>& children(NodeId id) { return tree.node(id)->children; }

  WidgetTree tree;
};

// Two readers of two signals sit side by side, and only the one whose signal is written may build
// again.
TEST_F(Rebuild, ASignalWriteRebuildsOnlyTheNodesThatReadIt) {
  Signal<int> count(1), other(0);
  const NodeId root = start(Box(Reactive(builder([count] {
                                  if (count.get() == 1) return widgets(Label("a"), Box(Label("b")), Label("c"));
                                  return widgets(Label("a2"), Label("b2"), Label("c2"));
                                })),
                                Reactive(builder([other] {
                                  other.get();
                                  return widgets(Label("z"));
                                }))));
  const NodeId first = children(root)[0];
  const NodeId second = children(root)[1];
  const std::vector<NodeId> before = children(first);

  count.set(2);
  EXPECT_TRUE(tree.apply_signal_changes());
  // One build from start and one from the write; the neighbour stays at the first.
  EXPECT_EQ(element_as<ReactiveElement>(tree, first).rebuilds, 2);
  EXPECT_EQ(element_as<ReactiveElement>(tree, second).rebuilds, 1);
  const std::vector<NodeId>& after = children(first);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);  // the type changed at this position only
  EXPECT_EQ(after[2], before[2]);
  EXPECT_EQ(tree.node(before[1]), nullptr);
  EXPECT_EQ(element_as<LabelElement>(tree, after[0]).text, "a2");
  EXPECT_EQ(element_as<LabelElement>(tree, after[2]).updates, 1);
  EXPECT_EQ(tree.node(first)->child_slots.size(), 3u);
  // The replaced middle child must have its new slot at the same index as its id.
  EXPECT_EQ(tree.node(first)->child_slots[1], *tree.nodes().slot_of(after[1]));
  EXPECT_FALSE(signal::has_dirty_nodes());
  // Nothing was written since, so a second call has no work.
  EXPECT_FALSE(tree.apply_signal_changes());
}

// A shorter list keeps the matching front and removes the rest with all their descendants.
TEST_F(Rebuild, FewerWidgetsRemoveTheSurplusSubtrees) {
  Signal<bool> many(true);
  const NodeId root = start(Reactive(builder([many] {
    if (many.get()) return widgets(Label("a"), Box(Label("b")));
    return widgets(Label("a"));
  })));
  const NodeId removed = children(root)[1];
  const NodeId grandchild = children(removed)[0];
  many.set(false);
  tree.apply_signal_changes();
  EXPECT_EQ(children(root).size(), 1u);
  EXPECT_EQ(tree.node(removed), nullptr);
  EXPECT_EQ(tree.node(grandchild), nullptr);
  // The reactive root and the label "a" are left.
  EXPECT_EQ(tree.nodes().live_count(), 2u);
}

// Unlike a node's own rebuild, one differing type here replaces every child of the node.
TEST_F(Rebuild, RebuildSubtreeReusesAllOrNothing) {
  const NodeId root = testing::mount_root(tree, Box(Label("a"), Label("b")));
  const std::vector<NodeId> before = children(root);

  tree.rebuild_subtree(root, Box(Label("a"), Label("c")).children());
  EXPECT_EQ(children(root), before);
  EXPECT_EQ(element_as<LabelElement>(tree, before[0]).updates, 1);
  EXPECT_EQ(element_as<LabelElement>(tree, before[1]).text, "c");

  tree.rebuild_subtree(root, Box(Label("a"), Box()).children());
  ASSERT_EQ(children(root).size(), 2u);
  EXPECT_NE(children(root)[0], before[0]);  // same type, still replaced
  // The root, the new label and the empty box; the two old labels are gone.
  EXPECT_EQ(tree.nodes().live_count(), 3u);
}

// The outer build makes a new Reactive widget each time, but its node is kept and updated. The
// walk stops there, so the inner builder does not run again and the leaf keeps its id.
TEST_F(Rebuild, AChildRebuildRootIsReconciledButBuildsItsOwnChildren) {
  Signal<int> outer(0);
  int inner_builds = 0;
  const auto inner = builder([&] {
    ++inner_builds;
    return widgets(Label("inner"));
  });
  const NodeId root = start(Reactive(builder([outer, inner] {
    outer.get();
    return widgets(Reactive(inner));
  })));
  const NodeId child = children(root)[0];
  const NodeId leaf = children(child)[0];
  outer.set(1);
  tree.apply_signal_changes();
  EXPECT_EQ(children(root)[0], child);
  EXPECT_EQ(element_as<ReactiveElement>(tree, child).updates, 1);
  EXPECT_EQ(children(child)[0], leaf);
  EXPECT_EQ(inner_builds, 1);
}

// Goes from no change to new classes to a new declaration, to show which marks each of them
// causes.
TEST_F(Rebuild, OnlyChangedClassesOrDeclarationsRestyle) {
  const NodeId root = testing::mount_root(tree, Box(Label("a")));
  const NodeId leaf = children(root)[0];
  Element& e = *tree.element(leaf);
  // Clears the marks between steps, so each check sees only what its own rebuild set.
  const auto settle = [&] {
    tree.node(leaf)->style_dirty = false;
    e.clear_dirty(DIRTY_LAYOUT | DIRTY_PAINT);
  };
  settle();
  tree.rebuild_subtree(root, Box(Label("a")).children());
  EXPECT_FALSE(tree.node(leaf)->style_dirty);
  EXPECT_TRUE(e.is_dirty(DIRTY_PAINT));  // what the label's update asked for
  EXPECT_FALSE(e.is_dirty(DIRTY_LAYOUT));

  settle();
  tree.rebuild_subtree(root, Box(Label("a").with_classes({"t-muted"})).children());
  EXPECT_TRUE(tree.node(leaf)->style_dirty);
  EXPECT_TRUE(e.is_dirty(DIRTY_LAYOUT | DIRTY_PAINT));
  EXPECT_EQ(e.classes(), std::vector<std::string>{"t-muted"});

  settle();
  // The classes are the same as in the step before, so the inline declaration alone must cause the
  // marks.
  tree.rebuild_subtree(root,
                       Box(Label("a").with_classes({"t-muted"}).with_style({{"color", zss::StyleValue{}}})).children());
  EXPECT_TRUE(tree.node(leaf)->style_dirty);
  EXPECT_TRUE(e.is_dirty(DIRTY_LAYOUT | DIRTY_PAINT));
  EXPECT_EQ(tree.node(leaf)->inline_style.size(), 1u);
}

// The leaf lies two levels below the root, so its classes and style have to come through the
// nested mounting of children.
TEST_F(Rebuild, AGrandchildKeepsItsClassesAndDeclarationsFromItsFirstMount) {
  const NodeId root = testing::mount_root(
      tree, Box(Box(Label("a").with_classes({"danger"}).with_style({{"color", zss::StyleValue{}}}), Label("b")),
                Label("c")));
  ASSERT_EQ(children(root).size(), 2u);
  ASSERT_EQ(children(children(root)[0]).size(), 2u);
  const NodeId leaf = children(children(root)[0])[0];
  EXPECT_EQ(tree.element(leaf)->classes(), std::vector<std::string>{"danger"});
  EXPECT_EQ(tree.node(leaf)->inline_style.size(), 1u);
}

// The element asks for a rebuild without end, so each pass puts it back among the pending nodes
// until the limit stops the loop.
TEST_F(Rebuild, StopsAfterEightPassesAndKeepsTheRestPending) {
  struct Restless : testing::CountingElement {
    void update(const Widget&, UpdateCtx&) override {}
    bool needs_rebuild() const override { return true; }
    std::vector<std::unique_ptr<Widget>> rebuild_children() override {
      ++rebuilds;
      return {};
    }
    int rebuilds = 0;
  };
  // Inserted directly, without a widget. That alone makes it pending, as no signal is written
  // here.
  const NodeId id = tree.insert(std::make_unique<Restless>(), std::nullopt, typeid(Restless), {});
  EXPECT_TRUE(tree.apply_signal_changes());
  EXPECT_EQ(dynamic_cast<Restless&>(*tree.element(id)).rebuilds, 8);
  EXPECT_TRUE(tree.rebuild_pending().contains(id));
}

// The node is subscribed by hand and then removed, so the write marks an id that no longer has a
// node. The mark has to be cleared, not turned into a rebuild.
TEST_F(Rebuild, ADirtyIdOfARemovedNodeIsIgnored) {
  Signal<int> s(0);
  const NodeId root = start(Box(Label("x")));
  const NodeId gone = children(root)[0];
  s.subscribe_node(gone);
  tree.remove_children(root);
  s.set(1);
  EXPECT_FALSE(tree.apply_signal_changes());
  EXPECT_FALSE(tree.rebuild_pending().contains(gone));
  EXPECT_FALSE(signal::has_dirty_nodes());
}

// Counts runs and cleanups to show that an effect ends with the build that made it, or with its
// node.
TEST_F(Rebuild, EffectsLiveAsLongAsTheBuildAndTheNodeThatMadeThem) {
  Signal<bool> shown(true);
  Signal<int> watched(0);
  int loads = 0;
  int cleanups = 0;
  const auto panel = builder([&, watched] {
    // Created inside the builder, so each build makes a new effect; the first one has already run
    // when start returns.
    signal::create_effect(signal::EffectBody([&, watched]() -> std::optional<signal::EffectCleanup> {
      watched.get();
      ++loads;
      return signal::EffectCleanup([&] { ++cleanups; });
    }));
    return widgets(Label(std::to_string(watched.get())));
  });
  start(Reactive(builder([shown, panel] {
    if (shown.get()) return widgets(Reactive(panel));
    return widgets(Label("hidden"));
  })));
  EXPECT_EQ(loads, 1);

  // the panel reads `watched` too, so each write rebuilds it: its old effect goes first
  for (int i = 1; i <= 3; ++i) {
    watched.set(i);
    // Rebuilding first disposes of the old effect before pending ones run. Otherwise a write would
    // count twice, once for the old effect and once for the new.
    tree.apply_signal_changes();
    signal::run_pending_effects();
  }
  // One load from start and three from the writes; each write also cleaned up the effect before
  // it.
  EXPECT_EQ(loads, 4);
  EXPECT_EQ(cleanups, 3);

  shown.set(false);
  tree.apply_signal_changes();
  // Removing the panel's node ends its last effect, so the write below has nothing left to run.
  EXPECT_EQ(cleanups, 4);
  watched.set(10);
  signal::run_pending_effects();
  EXPECT_EQ(loads, 4);
}

}  // namespace
}  // namespace qelt2::widget::tree
