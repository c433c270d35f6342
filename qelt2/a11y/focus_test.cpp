/*
 * Checks the semantic tree and the focus order on small probe trees, first separately and then
 * together. The recording adapter exposes what the semantic tree reports, and Focusables supplies
 * one shared layout for the focus tests. The final scenario links both with the input state of the
 * widget tree, so a Tab step can be followed through events, flags and key delivery.
 */
#include "qelt2/a11y/focus.h"

#include <gtest/gtest.h>

#include "qelt2/a11y/a11y_tree.h"
#include "qelt2/widget/tree/testing/probe.h"

namespace qelt2::a11y {
namespace {

using widget::tree::testing::Probe;
using widget::tree::testing::ProbeTree;

// Builds a record with just a role and, if given, a name; a null name leaves the field at its
// default.
A11yInfo role(A11yRole r, const char* name = nullptr) {
  A11yInfo info;
  info.role = r;
  if (name) info.name = name;
  return info;
}

// Keeps the sizes from the last tree update but appends each focus change, so a test can count the
// notifications.
class RecordingAdapter : public A11yAdapter {
 public:
  void tree_updated(const A11yNodes& nodes, std::size_t root_count, std::optional<A11yId>) override {
    last_size = nodes.size();
    last_root_count = root_count;
  }
  void focus_changed(A11yId id) override { focus_changes.push_back(id); }
  std::size_t last_size = 0;
  std::size_t last_root_count = 0;
  std::vector<A11yId> focus_changes;
};

// The window has no record, so the only label becomes the root itself. Adding a second label
// leaves two top nodes, which forces the synthetic root.
TEST(A11yTree, SingleExposedNodeIsTheRootAndSeveralGetASyntheticOne) {
  ProbeTree t;
  t.add("window", {0, 0, 100, 100});
  Probe& text = t.add("text", {0, 0, 10, 10}, t.root);
  text.info = role(A11yRole::Label, "Привет");
  A11yTree tree;
  tree.rebuild(t.tree, t.root);
  ASSERT_TRUE(tree.root);
  EXPECT_EQ(tree.nodes.at(*tree.root).node, text.id());
  EXPECT_EQ(tree.nodes.at(*tree.root).info.name, "Привет");

  t.add("other", {20, 0, 10, 10}, t.root).info = role(A11yRole::Label);
  tree.rebuild(t.tree, t.root);
  const A11yNode& root = tree.nodes.at(*tree.root);
  EXPECT_EQ(root.info.role, A11yRole::Root);
  EXPECT_EQ(root.node, t.root);
  ASSERT_EQ(root.children.size(), 2u);
  // The walk gave both labels no parent; the link to the synthetic root is written afterwards,
  // which is what this checks.
  for (const A11yId child : root.children) EXPECT_EQ(tree.nodes.at(child).parent, root.id);
}

// The row has no record, so its two buttons must appear directly under the card, in their original
// order.
TEST(A11yTree, UnexposedNodesHandTheirChildrenUp) {
  ProbeTree t;
  t.add("window", {});
  Probe& card = t.add("card", {0, 0, 50, 50}, t.root);
  card.info = role(A11yRole::Group);
  const NodeId row = t.add("row", {}, card.id()).id();
  t.add("ok", {1, 2, 3, 4}, row).info = role(A11yRole::Button, "OK");
  t.add("cancel", {}, row).info = role(A11yRole::Button, "Отмена");
  t.add("divider", {}, card.id()).info = role(A11yRole::Decoration);
  Probe& hidden = t.add("hidden", {}, t.root);
  hidden.visible = false;
  t.add("inside-hidden", {}, hidden.id()).info = role(A11yRole::Button);

  auto adapter = std::make_unique<RecordingAdapter>();
  // The reference is taken before the adapter is moved into the tree. The object itself stays
  // where it is, so the reference holds as long as the tree lives.
  RecordingAdapter& seen = *adapter;
  A11yTree tree(std::move(adapter));
  tree.rebuild(t.tree, t.root);
  // Three nodes remain: the card, OK and cancel. The divider has an unexposed role, and the button
  // under the hidden probe is cut off with its parent.
  ASSERT_EQ(tree.nodes.size(), 3u);
  const A11yNode& card_node = tree.nodes.at(*tree.root);
  EXPECT_EQ(card_node.node, card.id());
  ASSERT_EQ(card_node.children.size(), 2u);
  const A11yNode& ok = tree.nodes.at(card_node.children[0]);
  EXPECT_EQ(ok.info.name, "OK");
  EXPECT_EQ(ok.bounds, (widget::tree::layout::Rect{1, 2, 3, 4}));
  EXPECT_EQ(ok.parent, card_node.id);
  EXPECT_EQ(seen.last_size, 3u);
  EXPECT_EQ(seen.last_root_count, 1u);
}

TEST(A11yTree, FocusMarkFollowsSetFocusAndDropsOnRebuild) {
  ProbeTree t;
  t.add("window", {});
  const NodeId a = t.add("a", {}, t.root).id();
  t[a].info = role(A11yRole::Button);
  const NodeId b = t.add("b", {}, t.root).id();
  t[b].info = role(A11yRole::Button);
  auto adapter = std::make_unique<RecordingAdapter>();
  RecordingAdapter& seen = *adapter;
  A11yTree tree(std::move(adapter));
  tree.rebuild(t.tree, t.root);
  tree.set_focus(a);
  tree.set_focus(b);
  EXPECT_FALSE(tree.nodes.at(tree.node_ids.at(a)).info.focused);
  EXPECT_TRUE(tree.nodes.at(tree.node_ids.at(b)).info.focused);
  // Both calls found an exposed node, so both were reported, including the one that replaced an
  // earlier focus.
  EXPECT_EQ(seen.focus_changes.size(), 2u);

  tree.set_focus(t.root);  // not exposed: b loses its flag, the id stays
  EXPECT_FALSE(tree.nodes.at(tree.node_ids.at(b)).info.focused);
  EXPECT_EQ(tree.focused, tree.node_ids.at(b));

  tree.rebuild(t.tree, t.root);
  EXPECT_FALSE(tree.focused);
}

// A window holding three focusable nodes, a, b and c, among nodes that fail for different reasons:
// a disabled button, a button below an invisible parent and a label, whose role takes no focus.
// The group around a is hidden in its record only, so a still counts.
struct Focusables : ProbeTree {
  Focusables() {
    add("window", {});
    Probe& group = add("group", {}, root);
    A11yInfo hidden_group = role(A11yRole::Group);
    hidden_group.hidden = true;
    group.info = hidden_group;
    a = add("a", {}, group.id()).id();
    (*this)[a].info = role(A11yRole::Button);
    A11yInfo disabled = role(A11yRole::Button);
    disabled.disabled = true;
    add("disabled", {}, root).info = disabled;
    b = add("b", {}, root).id();
    (*this)[b].info = role(A11yRole::TextInput);
    Probe& invisible = add("invisible", {}, root);
    invisible.visible = false;
    add("under-invisible", {}, invisible.id()).info = role(A11yRole::Button);
    c = add("c", {}, root).id();
    (*this)[c].info = role(A11yRole::ComboBox);
    add("label", {}, root).info = role(A11yRole::Label);
  }
  NodeId a = 0, b = 0, c = 0;
};

TEST(FocusOrder, CollectsVisibleEnabledFocusableNodesInPreOrder) {
  Focusables t;
  FocusOrder order;
  order.refresh(t.tree, t.root);
  EXPECT_EQ(order.order, (std::vector<NodeId>{t.a, t.b, t.c}));
}

TEST(FocusOrder, TabAndShiftTabWrap) {
  Focusables t;
  FocusOrder order;
  order.refresh(t.tree, t.root);
  EXPECT_EQ(order.focus_next(), t.a);
  // From a, the wrap would lead to c as well, so the index is reset to make this call test the
  // case without focus.
  order.current_index.reset();
  EXPECT_EQ(order.focus_prev(), t.c);
  EXPECT_EQ(order.focus_next(), t.a);  // from c, Tab wraps
  EXPECT_EQ(order.focus_prev(), t.c);  // from a, Shift+Tab wraps
  EXPECT_EQ(order.focus_prev(), t.b);
  EXPECT_EQ(order.current(), t.b);

  FocusOrder empty;
  EXPECT_FALSE(empty.focus_next());
  EXPECT_FALSE(empty.focus_prev());
  EXPECT_FALSE(empty.current_index);
}

TEST(FocusOrder, FocusSurvivesARefreshAsItsNode) {
  Focusables t;
  FocusOrder order;
  order.refresh(t.tree, t.root);
  order.focus_next();
  order.focus_next();
  ASSERT_EQ(order.current(), t.b);
  // Hiding a moves b from index 1 to index 0, so keeping the old index would have put the focus on
  // c.
  t[t.a].visible = false;  // an entry before the focus leaves the order
  order.refresh(t.tree, t.root);
  EXPECT_EQ(order.order, (std::vector<NodeId>{t.b, t.c}));
  EXPECT_EQ(order.current(), t.b);

  t[t.b].visible = false;  // the focused node itself leaves
  order.refresh(t.tree, t.root);
  EXPECT_FALSE(order.current_index);
  // With no focus left, stepping forward starts at index 0 of the remaining order, which holds
  // only c.
  EXPECT_EQ(order.focus_next(), t.c);
}

// What the application runtime does on Tab and Shift+Tab, driven through the real tree.
struct TabScenario : Focusables {
  // Moves the order first, then tells the old node, the new node and the semantic tree. An empty
  // order changes nothing.
  void tab(bool forward) {
    const auto next = forward ? order.focus_next() : order.focus_prev();
    if (!next) return;
    std::optional<NodeId>& focused = tree.input().focused;
    // With a single entry, the step wraps onto the focused node itself, and it must not get a
    // FocusLost.
    if (focused && focused != next) tree.deliver_event(*focused, {widget::InputEvent::FocusLost{}});
    tree.deliver_event(*next, {widget::InputEvent::FocusGained{}});
    focused = next;
    a11y.set_focus(*next);
  }
  FocusOrder order;
  A11yTree a11y;
};

TEST(FocusOrder, TabScenarioMovesFocusEventsAndKeys) {
  TabScenario t;
  t.order.refresh(t.tree, t.root);
  // The semantic tree has to be built before the first tab, because set_focus looks the node up in
  // it.
  t.a11y.rebuild(t.tree, t.root);
  t.tab(true);
  t.tab(true);
  // The first step has no previous node, so FocusLost appears only in the second one.
  EXPECT_EQ(t.take_log(), (std::vector<std::string>{"a FocusGained", "a FocusLost", "b FocusGained"}));
  EXPECT_TRUE(t.a11y.nodes.at(t.a11y.node_ids.at(t.b)).info.focused);

  t.tab(false);
  t.tab(false);  // from a, Shift+Tab wraps to c
  EXPECT_EQ(t.tree.input().focused, t.c);
  // Discards the focus events of the two backward steps, so that the next check sees the key
  // events alone.
  t.take_log();
  t.tree.dispatch_event(t.root, {widget::InputEvent::KeyDown{widget::KeyCode::Space}});
  // The event is dispatched at the root yet reaches the focused c first and then its parent, the
  // window.
  EXPECT_EQ(t.take_log(), (std::vector<std::string>{"c KeyDown(Space)", "window KeyDown(Space)"}));
  t.tab(true);  // from c, Tab wraps to a
  EXPECT_EQ(t.tree.input().focused, t.a);
}

}  // namespace
}  // namespace qelt2::a11y
