/*
 * Drives the widget tree with synthetic input and checks which probes hear an event, in what order
 * and in whose coordinates. A test sets up a small tree, gives some probes an on_event handler
 * whose return value says whether it took the event, sends events, then compares the probe log
 * with the expected lines. The log gathers entries across sends, so take_log is called first to
 * drop those of the setup steps. Capture, press, hover, focus, cursor and drag live in the tree's
 * input() and carry over from one send to the next, which makes the order of sends within a test
 * matter.
 */
#include <gtest/gtest.h>

#include "qelt2/widget/tree/testing/probe.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {
namespace {

using testing::Log;
using testing::Probe;
using testing::ProbeTree;
using E = InputEvent;

InputEvent move(float x, float y) { return {E::MouseMove{{x, y}}}; }
InputEvent down(float x, float y) { return {E::MouseDown{MouseButtonKind::Left, {x, y}}}; }
InputEvent up(float x, float y) { return {E::MouseUp{MouseButtonKind::Left, {x, y}}}; }
InputEvent key(KeyCode k) { return {E::KeyDown{k}}; }

// window (400 × 300) > row (pass-through, 400 × 100) > buttons a and b.
struct Buttons : ProbeTree {
  // The boxes leave a gap in the row between x 60 and x 100, so (80, 20) is inside the row but on
  // no button. Since b is added after a, it comes first wherever the last child goes first.
  Buttons() {
    add("window", {0, 0, 400, 300});
    Probe& r = add("row", {0, 0, 400, 100}, root);
    r.hit_transparent = true;
    row = r.id();
    a = add("a", {10, 10, 50, 30}, row).id();
    b = add("b", {100, 10, 50, 30}, row).id();
  }
  // True when some node took the event.
  bool send(const InputEvent& e) { return tree.dispatch_event(root, e); }
  NodeId row = 0, a = 0, b = 0;
};

TEST(HitPath, PassThroughContainersLeaveThePathWhenNoChildIsHit) {
  Buttons t;
  std::vector<NodeId> path;
  t.tree.hit_path(t.root, {20, 20}, path);
  EXPECT_EQ(path, (std::vector<NodeId>{t.root, t.row, t.a}));
  path.clear();
  // Between the buttons: a ends at x 60 and b starts at x 100. With no child hit, the row drops
  // out and only the window is left.
  t.tree.hit_path(t.root, {80, 20}, path);
  EXPECT_EQ(path, (std::vector<NodeId>{t.root}));
  path.clear();
  t.tree.hit_path(t.root, {400, 20}, path);  // right edge is outside
  EXPECT_TRUE(path.empty());
}

TEST(HitPath, PortalsAndHiddenNodesAreNeverTargets) {
  Buttons t;
  // Last child and as large as the window, so it would win at every point if portals could be hit.
  Probe& portal = t.add("portal", {0, 0, 400, 300}, t.root);
  t.set_hint(portal, layout::hint::Portal{});
  std::vector<NodeId> path;
  t.tree.hit_path(t.root, {200, 200}, path);
  EXPECT_EQ(path, (std::vector<NodeId>{t.root}));
  // With a hidden, the point meets only the pass-through row, which then leaves the path as well.
  t[t.a].visible = false;
  path.clear();
  t.tree.hit_path(t.root, {20, 20}, path);
  EXPECT_EQ(path, (std::vector<NodeId>{t.root}));
}

TEST(HitPath, TopmostChildWinsAndScrollOffsetsMoveThePoint) {
  Buttons t;
  // Same box as a but added later, so only the child order can decide between them.
  const NodeId over = t.add("over", {10, 10, 50, 30}, t.row).id();
  std::vector<NodeId> path;
  t.tree.hit_path(t.root, {20, 20}, path);
  EXPECT_EQ(path.back(), over);

  // Window point (20, 20) becomes (20, 220) for the row's children. The buttons span y 10 to 40,
  // so none is hit and the row leaves the path.
  t[t.row].scroll = {0, 200};  // the row's content is scrolled by 200
  path.clear();
  t.tree.hit_path(t.root, {20, 20}, path);
  EXPECT_EQ(path, (std::vector<NodeId>{t.root}));
  // Moved to y 210 to 240, both boxes contain the scrolled point 220 again, and the later child
  // still wins.
  t[t.a].bounds_.y = 210;
  t[over].bounds_.y = 210;
  path.clear();
  t.tree.hit_path(t.root, {20, 20}, path);
  EXPECT_EQ(path, (std::vector<NodeId>{t.root, t.row, over}));
}

TEST(Dispatch, ClickOnEmptyRowAreaReachesTheWindow) {
  Buttons t;
  t[t.root].on_event = ProbeTree::accept<E::MouseDown>();
  EXPECT_TRUE(t.send(down(80, 20)));
  EXPECT_EQ(t.take_log(), (Log{"window MouseDown { button: Left, position: (80.0, 20.0) }"}));
  // The node that took the press becomes both the pressed node and the capture holder, even when
  // it is the root.
  EXPECT_EQ(t.tree.input().pressed, t.root);
  EXPECT_EQ(t.tree.input().pointer_capture, t.root);
}

TEST(Dispatch, BubblesFromTheDeepestNodeAndStopsAtTheHandler) {
  Buttons t;
  // The button under the pointer declines the wheel and the row takes it, so the window must not
  // appear in the log.
  t[t.row].on_event = ProbeTree::accept<E::MouseWheel>();
  EXPECT_TRUE(t.send({E::MouseWheel{-40, 0, {20, 20}}}));
  const Log log = t.take_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].starts_with("a MouseWheel"));
  EXPECT_TRUE(log[1].starts_with("row MouseWheel"));
  EXPECT_FALSE(t.send({E::TouchStart{1, {390, 290}}}));  // nobody handles: false
}

TEST(Dispatch, SkippingNodeReceivesTheEventButItsDescendantsDoNot) {
  Buttons t;
  // The point is over a, but the path ends at the row. The row declines the press, which then
  // bubbles to the window as usual.
  t[t.row].skips = true;
  t.send(down(20, 20));
  const Log log = t.take_log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].starts_with("row MouseDown"));
  EXPECT_TRUE(log[1].starts_with("window MouseDown"));
}

// A list drops its hovered row on the leave move but does not take the move: the frame that
// shows the change must still be asked for, or the hover ring and tooltip stay on screen.
TEST(Hover, ALeaveThatOnlyChangesTheLookAsksForAFrame) {
  Buttons t;
  // Marks itself dirty yet returns false, so a repaint that depended only on the event being taken
  // would be missed.
  t[t.a].on_event = [](const InputEvent& e, EventCtx& ctx) {
    if (const auto* m = e.as<E::MouseMove>(); m && m->position.x > 60) ctx.dirty |= DIRTY_PAINT;
    return false;
  };
  t.send(move(20, 20));
  // Entering a may have asked for a frame already; clearing the flag lets the checks below see
  // only the later moves.
  t.tree.input().repaint = false;
  t.send(move(30, 20));  // still over a: nothing changed
  EXPECT_FALSE(t.tree.input().repaint);
  t.send(move(80, 20));  // onto the row's gap, where no widget takes the move
  EXPECT_TRUE(t.tree.input().repaint);
}

TEST(Hover, MovingBetweenButtonsSendsOneMoveToEachNode) {
  Buttons t;
  t.send(move(20, 20));
  EXPECT_EQ(t.tree.input().hovered, (std::vector<NodeId>{t.root, t.row, t.a}));
  t.take_log();
  // The node being left hears the move first, with the real position, then the new path is told
  // from the window down. The window and the row are in both the old and new path but get the move
  // once.
  t.send(move(110, 20));
  EXPECT_EQ(t.take_log(), (Log{"a MouseMove((110.0, 20.0))", "window MouseMove((110.0, 20.0))",
                               "row MouseMove((110.0, 20.0))", "b MouseMove((110.0, 20.0))"}));
  EXPECT_EQ(t.tree.input().hovered, (std::vector<NodeId>{t.root, t.row, t.b}));

  // The new path is empty, so the three entries are the old path, window, row and b, being told of
  // the leave.
  t.send(move(-1, -1));  // the pointer left the window
  EXPECT_TRUE(t.tree.input().hovered.empty());
  EXPECT_EQ(t.take_log().size(), 3u);
}

TEST(Hover, ScrolledContentSeesPointsInItsOwnCoordinates) {
  Buttons t;
  // The window's own scroll does not shift the point it sees, only the point its descendants see:
  // y 20 becomes 120 for the row and for a.
  t[t.root].scroll = {0, 100};
  t[t.a].bounds_.y = 110;  // content coordinates
  // At its first height of 100 the row would not contain the scrolled y of 120, and a could not be
  // reached.
  t[t.row].bounds_.height = 300;
  t.send(move(20, 20));
  EXPECT_EQ(t.take_log(), (Log{"window MouseMove((20.0, 20.0))", "row MouseMove((20.0, 120.0))",
                               "a MouseMove((20.0, 120.0))"}));
  // The sum covers the ancestors' scrolls and leaves out the node's own, so a gets 100 from the
  // window while the window itself gets 0.
  EXPECT_EQ(t.tree.ancestor_scroll_offset(t.a), (Point{0, 100}));
  EXPECT_EQ(t.tree.ancestor_scroll_offset(t.root), (Point{0, 0}));
}

TEST(Capture, DragOverASliderKeepsReachingItUntilRelease) {
  Buttons t;
  // Takes presses and moves but not releases, so the end of the capture cannot depend on the
  // release being taken.
  t[t.a].on_event = [](const InputEvent& e, EventCtx&) { return e.is<E::MouseDown>() || e.is<E::MouseMove>(); };
  EXPECT_TRUE(t.send(down(20, 20)));
  EXPECT_EQ(t.tree.input().pointer_capture, t.a);
  t.send(move(20, 20));
  t.take_log();

  // Still hovered from the move before, a could get this one merely as a leave, so it takes the
  // second move to show that the capture delivers it.
  t.send(move(300, 250));  // far outside the slider
  const Log outside = t.take_log();
  EXPECT_NE(std::find(outside.begin(), outside.end(), "a MouseMove((300.0, 250.0))"), outside.end());
  t.send(move(310, 250));  // a is no longer hovered, but captured
  const Log again = t.take_log();
  EXPECT_NE(std::find(again.begin(), again.end(), "a MouseMove((310.0, 250.0))"), again.end());

  t.send(up(300, 250));  // reaches the capture first; it ignores the release
  const Log release = t.take_log();
  ASSERT_FALSE(release.empty());
  EXPECT_TRUE(release[0].starts_with("a MouseUp"));
  EXPECT_FALSE(t.tree.input().pointer_capture);
  EXPECT_EQ(t.tree.input().pressed, t.a);  // kept for a double click
}

TEST(Capture, OutcomeTellsTheCapturingNodeFromAHandledEvent) {
  Buttons t;
  t[t.a].on_event = [](const InputEvent& e, EventCtx&) { return e.is<E::MouseDown>() || e.is<E::MouseUp>(); };
  t[t.root].on_event = ProbeTree::accept<E::KeyDown>();
  // Below the row, only the window is hit, and it takes nothing but keys. No press is taken, so no
  // capture starts.
  EXPECT_EQ(t.tree.dispatch_with_outcome(t.root, down(300, 250)), DispatchOutcome::Ignored);
  EXPECT_EQ(t.tree.dispatch_with_outcome(t.root, down(20, 20)), DispatchOutcome::Captured);
  // The capture is gone after this release, yet the outcome is Captured because it was held when
  // the dispatch began.
  EXPECT_EQ(t.tree.dispatch_with_outcome(t.root, up(20, 20)), DispatchOutcome::Captured);
  // Focus sends the key to the window, and with no capture before or after, a taken event is plain
  // Handled.
  t.tree.input().focused = t.root;
  EXPECT_EQ(t.tree.dispatch_with_outcome(t.root, key(KeyCode::Enter)), DispatchOutcome::Handled);
  EXPECT_EQ(outcome_name(DispatchOutcome::Handled), "Handled");
}

TEST(Capture, CapturedNodeThatTakesTheReleaseEndsTheDispatch) {
  Buttons t;
  // With a scroll of 10, the press at y 20 is y 30 in content coordinates, inside a's new box of
  // 20 to 50. The release at y 250 is logged as 260 for the same reason.
  t[t.root].scroll = {0, 10};
  t[t.a].bounds_.y = 20;
  t[t.a].on_event = [](const InputEvent& e, EventCtx&) { return e.is<E::MouseDown>() || e.is<E::MouseUp>(); };
  // The window would take the release too, so a log with a single line shows that dispatch ended
  // at the capture holder.
  t[t.root].on_event = ProbeTree::accept<E::MouseUp>();
  t.send(down(20, 20));
  t.take_log();
  EXPECT_TRUE(t.send(up(300, 250)));
  EXPECT_EQ(t.take_log(), (Log{"a MouseUp { button: Left, position: (300.0, 260.0) }"}));
  EXPECT_FALSE(t.tree.input().pointer_capture);

  // A release taken by an overlay still ends the capture.
  t.send(down(20, 20));
  // Added between press and release, so a already holds the capture when the modal entry covers
  // the whole window.
  const NodeId sheet = t.add("sheet", {0, 0, 400, 300}, t.root).id();
  t.tree.overlays().push_back({.rect = {0, 0, 400, 300}, .node = sheet, .modal = true});
  t.send(up(20, 20));
  EXPECT_FALSE(t.tree.input().pointer_capture);
}

TEST(DoubleClick, GoesToThePressedNodeAndItsAncestorsOrToTheWholeTree) {
  Buttons t;
  // An untaken press leaves no pressed node, so the double click below has no target and is
  // offered to the whole tree.
  t.send(down(20, 20));  // nobody handles the press
  t.take_log();
  t.send({E::DoubleClick{MouseButtonKind::Left, {20, 20}}});
  EXPECT_EQ(t.take_log().size(), 4u);  // b, a, row, window: depth first, last child first

  t[t.b].on_event = ProbeTree::accept<E::MouseDown>();
  // Now b is the pressed node, and the double click follows its ancestors without being offered to
  // a.
  t.send(down(110, 20));
  t.take_log();
  t.send({E::DoubleClick{MouseButtonKind::Left, {110, 20}}});
  // Ignored by the pressed node, it goes up its ancestors until one takes it.
  EXPECT_EQ(t.take_log(), (Log{"b DoubleClick { button: Left, position: (110.0, 20.0) }",
                               "row DoubleClick { button: Left, position: (110.0, 20.0) }",
                               "window DoubleClick { button: Left, position: (110.0, 20.0) }"}));
  t[t.row].on_event = ProbeTree::accept<E::DoubleClick>();
  // No new press is needed: b is still the pressed node. The row now takes the event, so the
  // window is not reached.
  t.send({E::DoubleClick{MouseButtonKind::Left, {110, 20}}});
  EXPECT_EQ(t.take_log(), (Log{"b DoubleClick { button: Left, position: (110.0, 20.0) }",
                               "row DoubleClick { button: Left, position: (110.0, 20.0) }"}));
}

TEST(Keys, WithoutFocusTheWholeTreeIsOfferedDescendantsFirst) {
  Buttons t;
  // The last child b is asked first and declines, then a takes the key, so the row and the window
  // see nothing.
  t[t.a].on_event = ProbeTree::accept<E::KeyDown>();
  EXPECT_TRUE(t.send(key(KeyCode::Enter)));
  EXPECT_EQ(t.take_log(), (Log{"b KeyDown(Enter)", "a KeyDown(Enter)"}));
}

TEST(Keys, FocusedNodeThenItsAncestors) {
  Buttons t;
  // With a focus, the key climbs from a through its ancestors; the sibling b is not asked.
  t.tree.input().focused = t.a;
  t[t.root].on_event = ProbeTree::accept<E::KeyDown>();
  EXPECT_TRUE(t.send(key(KeyCode::Escape)));
  EXPECT_EQ(t.take_log(), (Log{"a KeyDown(Escape)", "row KeyDown(Escape)", "window KeyDown(Escape)"}));
}

TEST(Keys, ModalOverlayKeepsTheKeyboard) {
  Buttons t;
  const NodeId dialog = t.add("dialog", {50, 50, 200, 150}, t.root).id();
  const NodeId field = t.add("field", {60, 60, 100, 20}, dialog).id();
  t.tree.overlays().push_back({.rect = {50, 50, 200, 150}, .node = dialog, .modal = true});
  // The focused node lies outside the modal, so the key is offered to the modal's subtree, field
  // before dialog, and a hears nothing.
  t.tree.input().focused = t.a;
  t.send(key(KeyCode::Tab));
  EXPECT_EQ(t.take_log(), (Log{"field KeyDown(Tab)", "dialog KeyDown(Tab)"}));

  // Clicks anywhere go to the modal too.
  t.send(down(390, 290));
  // The press at (390, 290) is outside the dialog's box, but the two entries are its field and
  // itself; the window is kept out.
  EXPECT_EQ(t.take_log().size(), 2u);

  // Typed text reaches only a focused node inside the modal.
  EXPECT_FALSE(t.send({E::CharInput{U'я'}}));
  EXPECT_TRUE(t.take_log().empty());
  // Focus inside the modal lets the text through. It bubbles up to the dialog and stops there,
  // short of the window.
  t.tree.input().focused = field;
  t.send({E::CharInput{U'я'}});
  EXPECT_EQ(t.take_log(), (Log{"field CharInput('я')", "dialog CharInput('я')"}));
}

TEST(Keys, UnfocusedTextFieldDoesNotTakeTypedText) {
  Buttons t;
  // Ready to take text, but unlike a key press, typed or committed text is not offered around the
  // tree when nothing has focus.
  t[t.a].on_event = ProbeTree::accept<E::CharInput>();
  EXPECT_FALSE(t.send({E::CharInput{U'x'}}));
  EXPECT_FALSE(t.send({E::ImeCommit{"слово"}}));
  EXPECT_TRUE(t.take_log().empty());
  t.tree.input().focused = t.a;
  EXPECT_TRUE(t.send({E::CharInput{U'x'}}));
}

TEST(Overlays, PopupTakesPointsInsideAndSeesPressesOutside) {
  Buttons t;
  const NodeId popup = t.add("popup", {200, 100, 100, 100}, t.root).id();
  t.tree.overlays().push_back({.rect = {200, 100, 100, 100}, .node = popup, .modal = false});
  // Takes everything it is offered, yet the outside press below still goes on to a, which becomes
  // the pressed node.
  t[popup].on_event = ProbeTree::accept();
  t[t.a].on_event = ProbeTree::accept<E::MouseDown>();

  EXPECT_TRUE(t.send(down(20, 20)));  // outside: offered to the pop-up, then to a
  EXPECT_EQ(t.take_log(), (Log{"popup MouseDown { button: Left, position: (20.0, 20.0) }",
                               "a MouseDown { button: Left, position: (20.0, 20.0) }"}));
  EXPECT_EQ(t.tree.input().pressed, t.a);

  // The pop-up covers x from 200 up to but not including 300, the same rule that hit_path follows.
  t.send(up(300, 150));  // exactly on the right edge: outside the pop-up
  const Log edge = t.take_log();
  EXPECT_TRUE(std::none_of(edge.begin(), edge.end(), [](const std::string& s) { return s.starts_with("popup"); }));

  t.send(move(20, 20));
  t.take_log();
  // The un-hover moves carry (-1, -1), where a move between buttons carries the real position.
  // Nodes of the pop-up are not put in the hovered list, so it ends up empty.
  t.send(move(250, 150));  // into the pop-up: everything hovered is un-hovered first
  EXPECT_EQ(t.take_log(), (Log{"window MouseMove((-1.0, -1.0))", "row MouseMove((-1.0, -1.0))",
                               "a MouseMove((-1.0, -1.0))", "popup MouseMove((250.0, 150.0))"}));
  EXPECT_TRUE(t.tree.input().hovered.empty());
}

TEST(Requests, AppliedRightAfterTheCall) {
  Buttons t;
  // Scroll 40 puts a's content y of 50 at window y 10, so the press at y 20 lands on it as y 60.
  // The requested overlay box is converted the same way: 60 - 40 = 20.
  t[t.root].scroll = {0, 40};
  t[t.a].on_event = [&](const InputEvent&, EventCtx& ctx) {
    ctx.cursor = CursorIcon::Pointer;
    ctx.dirty = DIRTY_LAYOUT;
    ctx.overlay = EventCtx::OverlayRequest{{10, 60, 80, 40}, false};
    ctx.toggle_fullscreen = true;
    return true;
  };
  t[t.a].bounds_.y = 50;  // content coordinates: window y 10
  t[t.row].bounds_.height = 300;
  // An entry for a already exists, with a tiny box far from the press, so the request has
  // something to replace.
  t.tree.overlays().push_back({.rect = {390, 290, 1, 1}, .node = t.a, .modal = false});
  t.send(down(20, 20));
  EXPECT_EQ(t.tree.input().pressed, t.a);
  EXPECT_EQ(t.tree.input().cursor, CursorIcon::Pointer);
  EXPECT_TRUE(t[t.a].is_dirty(DIRTY_LAYOUT));
  ASSERT_EQ(t.tree.overlays().size(), 1u);  // the old entry was replaced
  EXPECT_EQ(t.tree.overlays()[0].rect, (layout::Rect{10, 20, 80, 40}));
  EXPECT_TRUE(t.tree.input().window_requests.toggle_fullscreen);

  // Focus goes to b so that a's handler does not run again and set the cursor once more.
  t.tree.input().focused = t.b;
  t.send(key(KeyCode::A));  // a new dispatch starts without a cursor
  EXPECT_FALSE(t.tree.input().cursor);
}

TEST(Requests, DeepestMoveHandlerCursorWins) {
  Buttons t;
  auto with_cursor = [](CursorIcon icon) {
    return [icon](const InputEvent&, EventCtx& ctx) {
      ctx.cursor = icon;
      return true;
    };
  };
  // The overlay's node is the root itself, so the move passes through the overlay route and still
  // reaches a. Both handlers take it and name a cursor.
  t.tree.overlays().push_back({.rect = {0, 0, 400, 300}, .node = t.root, .modal = false});
  t[t.root].on_event = with_cursor(CursorIcon::Default);
  t[t.a].on_event = with_cursor(CursorIcon::Text);
  t.send(move(20, 20));
  EXPECT_EQ(t.tree.input().cursor, CursorIcon::Text);
}

TEST(Requests, ScrollIntoViewAsksTheNearestScrollContainer) {
  Buttons t;
  t[t.root].scroll_container = true;
  t[t.a].on_event = [](const InputEvent&, EventCtx& ctx) {
    ctx.scroll_into_view = true;
    return true;
  };
  t.tree.input().focused = t.a;
  t.send(key(KeyCode::Down));
  // Only y and height come from a's box; x and width are zero, so the request is purely vertical.
  EXPECT_EQ(t[t.root].scrolled_to, (layout::Rect{0, 10, 0, 30}));
}

TEST(DragAndDrop, StartMoveDropAndEnd) {
  Buttons t;
  const NodeId target = t.add("target", {200, 150, 100, 100}, t.root).id();
  const NodeId second = t.add("second", {0, 200, 50, 50}, t.root).id();
  // 999 matches no node and stands for a target that went away without being taken off the list.
  t.tree.drop_targets() = {target, second, 999};
  t[t.a].on_event = [&](const InputEvent& e, EventCtx& ctx) {
    if (!e.is<E::MouseDown>()) return false;
    // The press position fixes the grab offset: (25, 15) minus a's corner (10, 10) gives (15, 5).
    ctx.drag = EventCtx::DragRequest{{"device", "17", t.a, "Счётчик"}, *e.position()};
    return true;
  };
  t[target].on_event = [](const InputEvent& e, EventCtx& ctx) {
    ctx.dirty = DIRTY_PAINT;
    ctx.cursor = CursorIcon::Grabbing;  // discarded in a broadcast
    return e.is<E::Drop>();
  };
  t.send(down(25, 15));
  ASSERT_TRUE(t.tree.input().drag);
  EXPECT_EQ(t.tree.input().drag->grab_offset, (Point{15, 5}));
  EXPECT_EQ(t.tree.input().drag->source_bounds, (layout::Rect{10, 10, 50, 30}));
  EXPECT_EQ(t.tree.input().drag->current, (Point{25, 15}));
  t.take_log();

  const DragData data = t.tree.input().drag->data;
  // Cursor and dirty bit are cleared so that the checks below see only what the broadcast itself
  // causes.
  t.tree.input().cursor.reset();
  t[target].clear_dirty(DIRTY_PAINT);
  // False because target takes only drops, yet its dirty request is applied while its cursor is
  // thrown away.
  EXPECT_FALSE(t.tree.send_to_drop_targets({E::DragMove{{250, 200}, data}}));
  EXPECT_TRUE(t[target].is_dirty(DIRTY_PAINT));
  EXPECT_FALSE(t.tree.input().cursor);
  // A drop taken by target does not stop the broadcast: second is told as well.
  EXPECT_TRUE(t.tree.send_to_drop_targets({E::Drop{{250, 200}, data}}));
  const Log log = t.take_log();
  ASSERT_EQ(log.size(), 4u);  // both targets see both events; the stale id is skipped
  EXPECT_TRUE(log[2].starts_with("target Drop"));
  EXPECT_TRUE(log[3].starts_with("second Drop"));
}

TEST(Dispatch, RemovedNodesAreSkipped) {
  Buttons t;
  // Makes a both hovered and focused, so its id is still held by the input state when the node
  // goes away.
  t.send(move(20, 20));
  t.tree.input().focused = t.a;
  t.tree.remove_subtree(t.a);
  // The test unlinks a from the row by hand. It is the first child, so the first slot is erased
  // too, keeping children and child_slots in step.
  std::erase(t.tree.node(t.row)->children, t.a);
  t.tree.node(t.row)->child_slots.erase(t.tree.node(t.row)->child_slots.begin());
  EXPECT_FALSE(t.tree.input().focused);
  t.take_log();
  // The hovered list was built with a in it, but no leave is logged for the removed node.
  t.send(move(110, 20));
  EXPECT_EQ(t.take_log().size(), 3u);  // window, row, b
  EXPECT_FALSE(t.tree.deliver_event(t.a, key(KeyCode::A)));
}

}  // namespace
}  // namespace qelt2::widget::tree
