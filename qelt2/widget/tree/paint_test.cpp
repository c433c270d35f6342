/*
 * Checks what the tree records when it paints nodes, copies from an earlier display list or draws
 * a drag preview, and which nodes its animation tick keeps. Paint tests give probes fixed bounds,
 * build a list and compare it as the text lines made by summary. The probes' own log tells which
 * nodes really painted, which the list can't show once commands are copied. Flags that make a
 * probe animate are set after it is added, so those tests call refresh_node_sets before they paint
 * or tick. Drag tests fill the input state by hand and read the preview from the list's layers.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>

#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/tree/testing/probe.h"
#include "qelt2/widget/tree/widget_tree.h"

namespace qelt2::widget::tree {
namespace {

namespace dl = render::display_list;
using testing::Log;
using testing::Probe;
using testing::ProbeTree;
using namespace std::chrono_literals;

std::string rect_text(const dl::Rect& r) { return fmt::format("{},{},{},{}", r.x, r.y, r.width, r.height); }

// One line per command: what a paint walk recorded, in order.
std::vector<std::string> summary(std::span<const dl::DrawCommand> commands) {
  // Commands are flattened to strings so that a whole walk can be compared at once, and a mismatch
  // prints as readable text.
  std::vector<std::string> out;
  for (const auto& c : commands) {
    std::visit(
        [&](const auto& k) {
          using T = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<T, dl::DrawCommand::Text>) {
            out.push_back("text " + std::string(k.text.view()) + " " + rect_text(k.box));
          } else if constexpr (std::is_same_v<T, dl::DrawCommand::PushClip>) {
            // The line leaves out the clip's corner radii, so a test that cares about them has to
            // read a command's own clip.
            out.push_back("clip " + rect_text(k.box));
          } else if constexpr (std::is_same_v<T, dl::DrawCommand::PopClip>) {
            out.push_back("end-clip");
          } else if constexpr (std::is_same_v<T, dl::DrawCommand::Barrier>) {
            out.push_back("break");
          } else if constexpr (std::is_same_v<T, dl::DrawCommand::PushOpacity>) {
            out.push_back(fmt::format("opacity {}", k.factor));
          } else if constexpr (std::is_same_v<T, dl::DrawCommand::PopOpacity>) {
            out.push_back("pop-opacity");
          } else if constexpr (std::is_same_v<T, dl::DrawCommand::RoundedRect>) {
            // A border alone decides between "box" and "rect". Only the top left radius is
            // printed, so unequal corners would not show here.
            out.push_back(fmt::format("{} {} r{}", k.border ? "box" : "rect", rect_text(k.rect), k.radii.top_left));
          } else {
            // Kinds without a branch still give a line, so an unexpected command fails the
            // comparison instead of going unnoticed.
            out.push_back("other");
          }
        },
        c.kind);
  }
  return out;
}

// A probe tree with one list that is reused: after paint returns, a test can still look at the
// list's commands and at the log of that walk.
struct Painted : ProbeTree {
  // The default clip equals the bounds most tests here give their root, so a node beyond 400 × 300
  // is out of view unless the walk treats it as overlay content.
  std::vector<std::string> paint(layout::Rect clip = {0, 0, 400, 300}) {
    list.clear();
    // Drops what earlier steps logged, so the log holds this walk alone.
    take_log();
    tree.build_display_list(root, list, clip);
    return summary(list.commands());
  }
  dl::DisplayList list;
};

// Covers scrolling, culling and rounded clips in one walk. The expected list has no line for row0
// and row5, and each clip is closed before the next sibling paints.
TEST(PaintWalk, ClipsScrollsAndCullsChildren) {
  Painted t;
  t.add("root", {0, 0, 400, 300});
  Probe& view = t.add("view", {0, 0, 200, 100}, t.root);
  view.clips = true;
  // Children are culled against the visible area moved by the offset, y 120 to 220 here. row0 ends
  // at 50 and is out, row3 spans 150 to 200 and is in, row5 starts at exactly 220 and is out.
  view.scroll = {0, 120};
  t.add("row0", {0, 0, 200, 50}, view.id());      // scrolled out above
  Probe& row3 = t.add("row3", {0, 150, 200, 50}, view.id());  // in view after the offset
  t.add("row5", {0, 220, 200, 50}, view.id());    // touches the visible bottom edge: culled
  t.add("empty", {900, 900, 0, 10}, view.id());  // no area: never culled
  Probe& rounded = t.add("rounded", {250, 0, 100, 100}, t.root);
  rounded.clips = true;
  // Two corners are rounded and two are square, so the check below also catches corners that get
  // mixed up.
  rounded.radii = {6, 6, 0, 0};
  t.add("inner", {250, 0, 100, 100}, rounded.id());

  EXPECT_EQ(t.paint(), (std::vector<std::string>{"text root 0,0,400,300", "text view 0,0,200,100", "clip 0,0,200,100",
                                                 "text row3 0,150,200,50", "text empty 900,900,0,10", "end-clip",
                                                 "text rounded 250,0,100,100", "clip 250,0,100,100",
                                                 "text inner 250,0,100,100", "end-clip"}));
  // Command 8 is the text of "inner", counted from 0 in the list above. It carries the radii of
  // the clip it was recorded under.
  const auto& inner = std::get<dl::DrawCommand::Text>(t.list.commands()[8].kind);
  EXPECT_EQ(inner.clip.radii, (dl::CornerRadii{6, 6, 0, 0}));
  // One level is left after the walk: the clips pushed for "view" and "rounded" were both popped.
  EXPECT_EQ(t.list.clip_depth(), 1u);
  // The clip handed to the children is not moved by the scroll offset.
  ASSERT_EQ(row3.painted_clips.size(), 1u);
  EXPECT_EQ(row3.painted_clips[0], (layout::Rect{0, 0, 200, 100}));
  // The root's overlay step comes after all its descendants have painted.
  EXPECT_EQ(t.log->back(), "overlay root");
}

// Hiding a node cuts off its whole subtree: neither "hidden" nor "child" logs a paint or an
// overlay step, though both lie in view.
TEST(PaintWalk, InvisibleNodePaintsNothingNotEvenItsOverlay) {
  Painted t;
  t.add("root", {0, 0, 400, 300});
  Probe& hidden = t.add("hidden", {0, 0, 100, 100}, t.root);
  hidden.visible = false;
  t.add("child", {0, 0, 10, 10}, hidden.id());
  t.paint();
  EXPECT_EQ(*t.log, (Log{"paint root", "overlay root"}));
}

// Stack children overlap, so a break stands between each two that paint. Three painted children
// give two breaks, with none before the first or after the last.
TEST(PaintWalk, StackChildrenAreSeparatedByBatchBreaks) {
  Painted t;
  t.add("root", {0, 0, 400, 300});
  Probe& stack = t.add("stack", {0, 0, 100, 100}, t.root);
  t.set_hint(stack, layout::hint::Stack{});
  t.add("a", {0, 0, 100, 100}, stack.id());
  t.add("b", {0, 0, 100, 100}, stack.id());
  t.add("c", {0, 0, 100, 100}, stack.id());
  // Lies outside the 400 × 300 clip. A break recorded before the cull check would leave a stray
  // one at the end of the list.
  t.add("away", {500, 500, 10, 10}, stack.id());  // culled: no break
  EXPECT_EQ(t.paint(), (std::vector<std::string>{"text root 0,0,400,300", "text stack 0,0,100,100",
                                                 "text a 0,0,100,100", "break", "text b 0,0,100,100", "break",
                                                 "text c 0,0,100,100"}));
}

// A portal's child and a tooltip's second child paint although they lie outside the root's clip,
// at x 1000 and x 900. Both keep their place in the walk's order.
TEST(PaintWalk, OverlayContentIsPaintedOutsideItsParent) {
  Painted t;
  t.add("root", {0, 0, 400, 300});
  // The portal has no area of its own, yet it paints and its child is reached.
  Probe& portal = t.add("portal", {0, 0, 0, 0}, t.root);
  t.set_hint(portal, layout::hint::Portal{});
  Probe& menu = t.add("menu", {1000, 1000, 50, 50}, portal.id());
  // A tooltip paints its anchor first, then itself, then the bubble, so its own text comes between
  // its two children.
  Probe& tip = t.add("tip", {10, 10, 20, 20}, t.root);
  t.set_hint(tip, layout::hint::Tooltip{});
  t.add("anchor", {10, 10, 20, 20}, tip.id());
  t.add("bubble", {900, 10, 80, 30}, tip.id());
  // With an anchor but no bubble the tooltip records nothing for itself, so only "lone-anchor"
  // shows up below.
  Probe& lone = t.add("lone-tip", {40, 10, 20, 20}, t.root);
  t.set_hint(lone, layout::hint::Tooltip{});
  t.add("lone-anchor", {40, 10, 20, 20}, lone.id());

  const auto painted = t.paint();
  EXPECT_EQ(painted, (std::vector<std::string>{"text root 0,0,400,300", "text portal 0,0,0,0",
                                               "text menu 1000,1000,50,50", "text anchor 10,10,20,20",
                                               "text tip 10,10,20,20", "text bubble 900,10,80,30",
                                               "text lone-anchor 40,10,20,20"}));
  // Overlay content gets its own bounds as the clip.
  ASSERT_EQ(menu.painted_clips.size(), 1u);
  EXPECT_EQ(menu.painted_clips[0], (layout::Rect{1000, 1000, 50, 50}));
}

// When a node's filter returns true, its answer picks the children and their order: 3 paints
// before 1, and index 4 is dropped because the limit of 4 allows only 0 to 3.
TEST(PaintWalk, ChildFilterNamesTheChildrenInView) {
  Painted t;
  t.add("root", {0, 0, 400, 300});
  Probe& grid = t.add("grid", {0, 0, 400, 300}, t.root);
  for (int i = 0; i < 5; ++i) t.add(fmt::format("cell{}", i), {0, i * 10.0f, 10, 10}, grid.id());
  grid.child_limit = 4;
  // Keeps the rect the walk passed to the filter, which is checked at the end.
  layout::Rect asked;
  grid.filter = [&](const layout::Rect& cull, std::vector<std::size_t>& out) {
    asked = cull;
    out = {3, 1, 4};  // 4 is beyond the child limit
    return true;
  };
  EXPECT_EQ(t.paint(), (std::vector<std::string>{"text root 0,0,400,300", "text grid 0,0,400,300",
                                                 "text cell3 0,30,10,10", "text cell1 0,10,10,10"}));
  // Without scrolling the filter is asked about the full visible area.
  EXPECT_EQ(asked, (layout::Rect{0, 0, 400, 300}));
}

// Collects the numbers of the drawable commands only; clips, breaks and the like that are not
// drawable are skipped.
std::vector<std::uint32_t> sequences(std::span<const dl::DrawCommand> commands) {
  std::vector<std::uint32_t> out;
  for (const auto& c : commands) {
    std::visit(
        [&](const auto& k) {
          if constexpr (dl::Drawable<std::decay_t<decltype(k)>>) out.push_back(k.sequence);
        },
        c.kind);
  }
  return out;
}

// In a frame that running animations alone asked for, an animating node and its ancestors paint
// again; the rest, the animating node's children too, is copied from the last list while it lies,
// is clipped and culled as then.
TEST(PaintWalk, AFrameOfAnimationsCopiesWhatDoesNotAnimateFromTheLastList) {
  // Uses ProbeTree directly because each step needs its own target list and its own list to copy
  // from.
  ProbeTree t;
  t.add("root", {0, 0, 400, 300});
  Probe& card = t.add("card", {0, 0, 200, 100}, t.root);
  card.clips = true;
  t.add("title", {0, 0, 200, 20}, card.id());
  Probe& map = t.add("map", {200, 0, 200, 300}, t.root);
  t.add("marker", {210, 10, 10, 10}, map.id());
  Probe& row = t.add("row", {0, 100, 200, 20}, t.root);
  // Only "map" animates. The set is refreshed by hand because the flag changed after the node was
  // added.
  map.frames = true;
  t.tree.refresh_node_sets(map.id());

  // Three lists take turns as target and source, so that a copy of a copy and a source that is out
  // of date can both be tried.
  dl::DisplayList first, second, third;
  const auto paint = [&](dl::DisplayList& list, const dl::DisplayList* last) {
    list.clear();
    t.take_log();
    t.tree.build_display_list(t.root, list, {0, 0, 400, 300}, last);
    return summary(list.commands());
  };
  // Names the nodes that painted in the last walk, in order. It takes the log, so a second call
  // without a paint in between gives nothing.
  const auto painted = [&] {
    std::vector<std::string> out;
    for (const std::string& line : t.take_log())
      if (line.starts_with("paint ")) out.push_back(line.substr(6));
    return out;
  };
  const auto all = paint(first, nullptr);
  // The copied frame has to match the full one command for command, while only the root and the
  // map paint.
  EXPECT_EQ(paint(second, &first), all);
  EXPECT_EQ(painted(), (std::vector<std::string>{"root", "map"}));
  // Copied commands must be numbered anew along with the fresh ones: the sequence runs 0, 1, 2 and
  // so on without gaps or repeats.
  const std::vector<std::uint32_t> numbered = sequences(second.commands());
  for (std::size_t i = 0; i < numbered.size(); ++i) EXPECT_EQ(numbered[i], i);

  // Moved, the row paints again; the card is copied from what was itself copied.
  row.bounds_.y = 120;
  paint(third, &second);
  EXPECT_EQ(painted(), (std::vector<std::string>{"root", "map", "row"}));
  // The row now lies where it did in the last list, so it is copied again at its new position.
  paint(first, &third);
  EXPECT_EQ(painted(), (std::vector<std::string>{"root", "map"}));
  EXPECT_EQ(summary(first.commands()), summary(third.commands()));
  // From another list than the last, everything paints.
  paint(second, &third);
  EXPECT_EQ(painted(), (std::vector<std::string>{"root", "card", "title", "map", "marker", "row"}));
}

// No measurer is set here, so the width is an estimate: characters × font size 14 × 0.6, plus 24
// of padding. Counting bytes would make the Cyrillic label about twice as wide as it should be.
TEST(DragPreview, FallbackLabelWidthCountsCharacters) {
  struct Case {
    std::optional<std::string> label;
    std::string payload;
    layout::Rect source;
    float width;
    float height;
  };
  const Case cases[] = {
      {"Meter", "x", {}, 66, 32},                      // 5 × 14 × 0.6 + 24
      {"Счётчик", "x", {}, 7 * 8.4f + 24, 32},        // 7 characters in 14 bytes
      {std::nullopt, "abc", {}, 3 * 8.4f + 24, 32},    // no label: the payload
      {"Meter", "x", {0, 0, 120, 48}, 120, 48},        // a larger source wins
  };
  for (const auto& c : cases) {
    WidgetTree tree;
    // The preview's corner is the pointer less the grab offset: 50 - 10 = 40 and 60 - 20 = 40,
    // whatever the size of the box.
    tree.input().drag = DragState{.data = {"t", c.payload, 0, c.label}, .start = {}, .current = {50, 60},
                          .grab_offset = {10, 20}, .source_bounds = c.source};
    dl::DisplayList list;
    tree.paint_drag_preview(list);
    ASSERT_EQ(list.layers().size(), 1u);
    const auto& layer = list.layers()[0];
    ASSERT_EQ(layer.size(), 5u);
    // Index 2 is the bordered box. It follows the opacity command and the plain rect underneath,
    // and the text and the opacity's end come after it.
    const auto& box = std::get<dl::DrawCommand::RoundedRect>(layer[2].kind);
    EXPECT_FLOAT_EQ(box.rect.width, c.width) << c.payload;
    EXPECT_FLOAT_EQ(box.rect.height, c.height);
    EXPECT_EQ(box.rect.x, 40);
    EXPECT_EQ(box.rect.y, 40);
  }
}

// Gives a width that the estimate can't produce: 10 times the font size, whatever the text.
class FixedMeasurer : public text::TextMeasurer {
 public:
  float measure(std::string_view, size_t, float font_size) override { return font_size * 10; }
  // Returns 0 so that a preview measured through this method would come out 24 wide and fail the
  // test.
  float measure_with_font(std::string_view, size_t, bool, std::optional<std::string_view>, float) override { return 0; }
  size_t index_at_x(std::string_view, float, float) override { return 0; }
  size_t index_at_x_with_font(std::string_view, std::optional<std::string_view>, float, float) override { return 0; }
};

TEST(DragPreview, MeasuresTheLabelWithTheTreesMeasurer) {
  WidgetTree tree;
  tree.set_services({.text_measurer = std::make_shared<FixedMeasurer>()});
  tree.input().drag = DragState{.data = {"t", "p", 0, "Meter"}, .start = {}, .current = {}, .grab_offset = {},
                        .source_bounds = {}};
  dl::DisplayList list;
  tree.paint_drag_preview(list);
  // 14 × 10 from the measurer plus 24 of padding; the estimate for "Meter" would give 66.
  EXPECT_EQ(std::get<dl::DrawCommand::RoundedRect>(list.layers()[0][2].kind).rect.width, 140 + 24);
}

// Pins the whole preview: the order of its commands, their places and colours, and that the layer
// it opens is closed again.
TEST(DragPreview, RecordedSequence) {
  WidgetTree tree;
  dl::DisplayList list;
  tree.paint_drag_preview(list);  // no drag: nothing
  EXPECT_TRUE(list.commands().empty());
  EXPECT_EQ(list.depth(), 0u);

  tree.input().drag = DragState{.data = {"t", "p", 0, "Meter"}, .start = {}, .current = {10, 10}, .grab_offset = {},
                        .source_bounds = {}};
  tree.paint_drag_preview(list);
  // The plain rect is the box moved by 2 both ways and recorded first, so it lies beneath. The
  // text starts 12 inside the box and is 66 - 24 = 42 wide.
  EXPECT_EQ(summary(list.layers()[0]), (std::vector<std::string>{"opacity 0.85", "rect 12,12,66,32 r8",
                                                                 "box 10,10,66,32 r8", "text Meter 22,10,42,32",
                                                                 "pop-opacity"}));
  EXPECT_EQ(list.depth(), 0u);
  const auto& box = std::get<dl::DrawCommand::RoundedRect>(list.layers()[0][2].kind);
  EXPECT_EQ(box.fill, Color::from_hex("#2B2D31"));
  EXPECT_EQ(box.border, (dl::Border{Color::from_hex("#00B4D8"), 2}));
  EXPECT_EQ(std::get<dl::DrawCommand::RoundedRect>(list.layers()[0][1].kind).fill, (Color{0, 0, 0, 0.4f}));
}

// Follows three animating nodes through the ticks: one that ends, one that is hidden and one that
// goes on until it is told to stop.
TEST(AnimationTick, FinishedAnimationsLeaveTheSetAndInvisibleOnesStay) {
  ProbeTree t;
  t.add("root", {});
  Probe& ending = t.add("ending", {}, t.root);
  ending.ticks_left = 1;
  Probe& hidden = t.add("hidden", {}, t.root);
  hidden.ticks_left = 5;
  hidden.visible = false;
  Probe& blinking = t.add("blink", {}, t.root);
  blinking.frames = true;
  blinking.tick_result = true;
  t.tree.refresh_node_sets(ending.id());
  t.tree.refresh_node_sets(hidden.id());
  t.tree.refresh_node_sets(blinking.id());
  // The root is not in the set, as nothing made it animate.
  ASSERT_EQ(t.tree.animating().size(), 3u);

  EXPECT_TRUE(t.tree.tick_animations(16ms));
  EXPECT_FALSE(t.tree.animating().contains(ending.id()));
  EXPECT_TRUE(t.tree.animating().contains(hidden.id()));
  EXPECT_TRUE(t.tree.animating().contains(blinking.id()));
  // The hidden node kept its place without being ticked, so its animation has not moved on while
  // out of sight.
  EXPECT_EQ(hidden.ticks, 0);
  EXPECT_EQ(t[t.root].ticks, 0);  // idle nodes are not visited

  blinking.tick_result = false;
  blinking.frames = false;
  EXPECT_FALSE(t.tree.tick_animations(-5ms));  // a clock that went back gives dt 0
  EXPECT_EQ(t.tree.animating().size(), 1u);        // blink stopped: only the hidden one stays
  EXPECT_FALSE(t.tree.tick_animations(16ms));  // a hidden animation asks for no frames
}

// The node's last animation tick is also the one that finds it stale. The result has to be true
// even so, or no frame would come to rebuild it.
TEST(AnimationTick, NodesThatNeedARebuildAskForAFrame) {
  ProbeTree t;
  t.add("root", {});
  Probe& stale = t.add("stale", {}, t.root);
  stale.ticks_left = 1;
  t.tree.refresh_node_sets(stale.id());
  // Set after the refresh, so the tick itself has to notice it and put the node among the pending
  // ones.
  stale.rebuild = true;
  EXPECT_TRUE(t.tree.tick_animations(16ms));
  EXPECT_TRUE(t.tree.rebuild_pending().contains(stale.id()));
}

}  // namespace
}  // namespace qelt2::widget::tree
