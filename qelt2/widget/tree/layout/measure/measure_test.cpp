/*
 * Checks the measure pass on small trees: cache hits, hidden nodes, vacant slots, clamping and
 * style values that are not finite. The test element records the constraints of each measure in
 * measured_with, so the length of that list tells a cache hit from a fresh measure. Some tests
 * read the layout state directly to see the entries left behind.
 */
#include <gtest/gtest.h>

#include "qelt2/widget/tree/layout/testing/layout_element.h"

namespace qelt2::widget::tree::layout {
namespace {

using testing::INF;
using testing::LayoutTree;
using testing::loose;

TEST(MeasureFrame, SecondMeasureWithSameConstraintsIsACacheHit) {
  LayoutTree t;
  const NodeId root = t.add(hint::Stack{});
  const NodeId child = t.leaf(root, {30, 20});
  EXPECT_EQ(t.measure(root, loose(100, 100)), (Size{30, 20}));
  // Taken after the first measure, so an equal count later proves that the child's element was not
  // called again.
  const std::size_t child_measures = t.el(child).measured_with.size();
  EXPECT_EQ(t.measure(root, loose(100, 100)), (Size{30, 20}));
  EXPECT_EQ(t.el(child).measured_with.size(), child_measures);
}

TEST(MeasureFrame, ChangedAvailableSizeMeasuresAgain) {
  LayoutTree t;
  const NodeId leaf = t.add(hint::Center{}, {10, 10});
  // With no children this takes the leaf path, which measures the element once per call. Only the
  // available width differs between the calls, so the cache key has to cover it.
  t.measure(leaf, {100, 100, 0, INF, 0, INF});
  t.measure(leaf, {200, 100, 0, INF, 0, INF});
  EXPECT_EQ(t.el(leaf).measured_with.size(), 2u);
  EXPECT_EQ(t.el(leaf).measured_with.back().available_width, 200);
}

TEST(MeasureFrame, HiddenNodeIsZeroAndMeasuredAfreshWhenShown) {
  LayoutTree t;
  const NodeId leaf = t.add(hint::Center{}, {10, 10});
  t.el(leaf).visible = false;
  EXPECT_EQ(t.measure(leaf, loose(100, 100)), (Size{}));
  // A hidden element that does not want the viewport is not measured at all.
  EXPECT_TRUE(t.el(leaf).measured_with.empty());
  const auto& entry = t.tree.layout_state().measure_cache[*t.tree.nodes().slot_of(leaf)];
  EXPECT_FALSE(entry.visible);
  // The entry has a real key, so its visible flag alone prevents a hit when the node is shown and
  // measured with the same constraints.
  EXPECT_NE(entry.key, MeasureCacheEntry::NO_KEY);
  t.el(leaf).visible = true;
  EXPECT_EQ(t.measure(leaf, loose(100, 100)), (Size{10, 10}));
}

TEST(MeasureFrame, HiddenElementThatWantsTheViewportStillMeasuresItself) {
  LayoutTree t;
  const NodeId portal = t.add(hint::Portal{});
  t.el(portal).visible = false;
  t.el(portal).wants_viewport = true;
  t.tree.layout_state().viewport_size = {640, 480};
  t.measure(portal, loose(100, 100));
  EXPECT_EQ(t.el(portal).viewport, (Size{640, 480}));
  // The single measure comes from the hidden branch, which returns before any layout rule runs.
  EXPECT_EQ(t.el(portal).measured_with.size(), 1u);
}

TEST(MeasureFrame, CacheGrowsWithEmptyEntriesUpToTheWrittenSlot) {
  LayoutTree t;
  std::vector<NodeId> ids;
  ids.push_back(t.add(hint::Stack{}));
  for (int i = 0; i < 9; ++i) ids.push_back(t.leaf(ids[0], {1, 1}));
  // Slot 7 is written first, taking the cache from empty to eight entries in one step; the seven
  // before it keep the default key.
  t.measure(ids[7], loose(10, 10));
  ASSERT_EQ(t.tree.layout_state().measure_cache.size(), 8u);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(t.tree.layout_state().measure_cache[i].key, MeasureCacheEntry::NO_KEY);
}

TEST(MeasureFrame, VacantSlotMeasuresAsTheMinimum) {
  LayoutTree t;
  t.add(hint::Center{});
  // Slot 5 holds no node, so the result is the minimum width 7 and height 3. It is cached like any
  // other, which grows the cache to six entries.
  EXPECT_EQ(t.tree.measure(5, {0, 0, 7, 100, 3, 100}), (Size{7, 3}));
  EXPECT_EQ(t.tree.layout_state().measure_cache.size(), 6u);
}

TEST(MeasureFrame, ElementRecordsItsFinalSizeWithTightConstraints) {
  LayoutTree t;
  const NodeId root = t.add(hint::Padding{.left = 5, .top = 5, .right = 5, .bottom = 5});
  t.leaf(root, {10, 10});
  t.measure(root, loose(100, 100));
  // The child's 10 plus 5 of padding on each side makes 20, passed to the element in its last
  // measure.
  EXPECT_EQ(t.el(root).measured_with.back(), tight({20, 20}));
}

TEST(LeafRule, RequestedAxisIsNotClamped) {
  LayoutTree t;
  const NodeId leaf = t.add(hint::Center{}, {500, 500});
  // Only the width is requested, so the height alone is cut to 300.
  t.el(leaf).request = SizeRequest{500, {}};
  EXPECT_EQ(t.measure(leaf, loose(300, 300)), (Size{500, 300}));
}

TEST(StyleSanitizing, SizesFromStylesThatAreNotFiniteNeverReachAClamp) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  LayoutTree t;
  const NodeId column = t.add(hint::Column{.gap = nan, .padding_left = nan});
  t.el(column).request = {.width = nan, .height = INF};
  t.el(column).limits = {.min_width = nan, .max_width = INF, .min_height = -INF, .max_height = nan};
  const NodeId child = t.leaf(column, {10, 10});
  t.tree.node(child)->flex_grow = INF;
  t.tree.node(child)->style_margin = {nan, nan, INF, INF};
  t.tree.node(child)->has_style_margin = true;
  const NodeId grid = t.add(hint::Grid{.columns = 2, .col_gap = nan}, {}, column);
  t.leaf(grid, {5, 5});
  // The height is the leaf's 10 plus 5 from the grid's child: the NaN gap, the margins and the
  // infinite flex_grow add nothing.
  EXPECT_EQ(t.layout(column, 200, 100), (Size{200, 15}));
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
