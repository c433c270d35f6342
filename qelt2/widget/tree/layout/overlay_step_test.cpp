/*
 * Runs layout_overlays repeatedly on one tree and checks how the overlay list follows changing
 * reports: entries kept, added, updated in place, taken over and removed.
 */
#include "qelt2/widget/tree/layout/overlay_step.h"

#include <gtest/gtest.h>

#include "qelt2/widget/tree/layout/testing/layout_element.h"

namespace qelt2::widget::tree::layout {
namespace {

using testing::LayoutTree;

TEST(OverlayStep, FollowsWhatElementsReport) {
  LayoutTree t;
  const NodeId root = t.add(hint::Stack{});
  const NodeId dialog = t.leaf(root, {});
  const NodeId menu = t.leaf(root, {});
  const NodeId panel = t.leaf(root, {});
  // The last field, from_layout, is false, so this entry outlives the next step although the
  // dialog reports nothing.
  t.tree.overlays().push_back({{0, 0, 10, 10}, dialog, true, false});
  layout_overlays(t.tree);
  EXPECT_EQ(t.tree.overlays().size(), 1u);

  t.el(panel).overlay = OverlayPlacement{{5, 5, 50, 50}, false};
  t.el(menu).overlay = OverlayPlacement{{1, 2, 3, 4}, false};
  layout_overlays(t.tree);
  t.el(menu).overlay = OverlayPlacement{{9, 9, 9, 9}, true};
  layout_overlays(t.tree);
  // The menu comes before the panel although the panel's overlay was set first, and its changed
  // rectangle did not move it.
  EXPECT_EQ(t.tree.overlays(), (std::vector<OverlayEntry>{{{0, 0, 10, 10}, dialog, true, false},
                                                       {{9, 9, 9, 9}, menu, true, true},
                                                       {{5, 5, 50, 50}, panel, false, true}}));

  t.el(menu).overlay.reset();
  // The reported placement takes over the hand-registered entry: it keeps its place in the list
  // but gets the new rectangle, the new modal flag and from_layout set.
  t.el(dialog).overlay = OverlayPlacement{{7, 7, 7, 7}, false};
  layout_overlays(t.tree);
  EXPECT_EQ(t.tree.overlays(), (std::vector<OverlayEntry>{{{7, 7, 7, 7}, dialog, false, true},
                                                       {{5, 5, 50, 50}, panel, false, true}}));
}

}  // namespace
}  // namespace qelt2::widget::tree::layout
