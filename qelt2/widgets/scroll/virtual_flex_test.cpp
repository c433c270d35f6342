/*
 * Checks which rows a virtualised list builds around its viewport and when it builds them again.
 * The cases mount a list through Fixture, move it by wheel, key or scroll request, and read the
 * result from the element. built() is the range put in the tree by the last rebuild, while
 * window() is the range the current offset calls for, so the two may differ until a frame has run.
 * Windows read as first row, exclusive end row, columns.
 */
#include "qelt2/widgets/scroll/virtual_flex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "qelt2/widgets/scroll/grid.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/scroll/virtual_spacer.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::scroll {
namespace {

using testing::Block;
using widget::InputEvent;
using widget::KeyCode;
using widgets::testing::HarnessOptions;
using widgets::testing::WidgetHarness;
using Window = VirtualFlexElement::Window;

constexpr std::chrono::nanoseconds kFrame{16'666'667};

// Items of a fixed height that count how often the builder ran.
struct Fixture {
  explicit Fixture(float item_height, widget::tree::layout::Size viewport = {400, 250})
      : h(HarnessOptions{.viewport = viewport}), calls(std::make_shared<int>(0)) {
    // The lambda shares ownership of the counter, so any copy of the builder can still count after
    // the fixture's own pointer is gone.
    builder = item_builder([calls = calls, item_height](std::uint64_t) {
      ++*calls;
      return share_widget(Block(1000, item_height));
    });
  }
  VirtualFlexElement& flex() { return h.element<VirtualFlexElement>(VirtualFlexElement::TYPE_NAME); }
  // Needs a mounted grid; an empty list has none to find.
  std::size_t cells() { return h.tree.node(*h.find(GridElement::TYPE_NAME))->children.size(); }
  void mount(const VirtualFlex& widget) {
    h.mount(widget);
    h.frame();
  }
  bool wheel(float delta) { return h.send({InputEvent::MouseWheel{delta, 0, {100, 100}}}); }

  WidgetHarness h;
  std::shared_ptr<int> calls;
  ItemBuilder builder;
};

TEST(VirtualFlex, BuildsTheVisibleRowsWithThreeAboveAndFourBelow) {
  Fixture f(50);
  f.mount(VirtualFlex(100, 50, f.builder));
  EXPECT_EQ(f.flex().built(), (Window{0, 9, 1}));
  EXPECT_EQ(f.cells(), 9u);
  EXPECT_EQ(f.flex().bounds().height, 250);

  EXPECT_TRUE(f.wheel(-500));  // to row 10 of 100, 5 rows visible
  f.h.frame();
  // Row 10 less 3 is 7, and 10 + 5 + 4 is the exclusive end 19, which leaves 7 rows to the first
  // spacer and 81 to the second.
  EXPECT_EQ(f.flex().built(), (Window{7, 19, 1}));
  EXPECT_EQ(f.h.element<VirtualSpacerElement>(VirtualSpacerElement::TYPE_NAME, 0).bounds().height, 350);
  EXPECT_EQ(f.h.element<VirtualSpacerElement>(VirtualSpacerElement::TYPE_NAME, 1).bounds().height, 81 * 50);
  // Each built item is where its row is: row 7 starts below the spacer.
  EXPECT_EQ(f.h.element<widget::Element>("Block", 0).bounds().y, 350);
}

TEST(VirtualFlex, TheFirstFrameBuildsTheGridForItsRealSize) {
  Fixture f(50, {400, 250});
  f.mount(VirtualFlex(100, 50, f.builder).with_item_width(120).with_gap(10));
  // 400 px minus the bar's 8 take three columns of 120 with gaps of 10; 5 rows show, 4 below.
  EXPECT_EQ(f.flex().built(), (Window{0, 9, 3}));
  EXPECT_EQ(f.cells(), 27u);
  EXPECT_FALSE(f.flex().wants_frames());
}

TEST(VirtualFlex, TheWindowTable) {
  // Both ends are clamped: offset 100 is row 2, where 2 - 3 becomes 0, and 4750 is row 95, where
  // 95 + 5 + 4 stops at 100. Offset 520 still counts as row 10, and zero columns act as one.
  const struct {
    std::uint64_t count;
    std::uint64_t columns;
    float scroll;
    Window window;
  } table[] = {
      {0, 1, 0, {0, 0, 1}},       {10, 3, 0, {0, 4, 3}},  {100, 1, 500, {7, 19, 1}},
      {100, 1, 520, {7, 19, 1}},  {100, 1, 100, {0, 11, 1}}, {100, 0, 0, {0, 9, 1}},
      {100, 1, 4750, {92, 100, 1}},
  };
  for (const auto& c : table) {
    Fixture f(50);
    f.mount(VirtualFlex(c.count, 50, f.builder).with_columns(c.columns));
    f.wheel(-c.scroll);
    // window() follows the offset at once, so no frame is needed after the wheel.
    EXPECT_EQ(f.flex().window(), c.window) << c.count << " items, " << c.columns << " columns, at " << c.scroll;
  }
}

TEST(VirtualFlex, APartialLastRowHoldsTheRemainingItems) {
  Fixture f(50);
  f.mount(VirtualFlex(10, 50, f.builder).with_columns(3).with_gap(4));
  EXPECT_EQ(f.cells(), 10u);
  EXPECT_EQ(f.h.find(VirtualSpacerElement::TYPE_NAME), std::nullopt);
  const auto& grid = f.h.element<GridElement>(GridElement::TYPE_NAME);
  // Ten items in three columns make four rows, and row_tops holds one entry more than there are
  // rows.
  EXPECT_EQ(grid.grid_layout()->row_tops.size(), 5u);
}

TEST(VirtualFlex, ScrollingWithinARowStrideBuildsNothingAndCrossingARowMovesTheWindow) {
  Fixture f(50);
  f.mount(VirtualFlex(100, 50, f.builder));
  // Offset 200 is row 4, and 220 and 240 stay in it, so the window remains rows 1 to 13.
  f.wheel(-200);
  f.h.frame();
  const int before = *f.calls;
  f.wheel(-20);
  f.h.frame();
  f.wheel(-20);
  f.h.frame();
  EXPECT_EQ(*f.calls, before);
  f.wheel(-20);  // 260: row 5
  f.h.frame();
  EXPECT_EQ(f.flex().built(), (Window{2, 14, 1}));
  EXPECT_GT(*f.calls, before);
}

TEST(VirtualFlex, OnlyANewBuilderObjectForcesARebuild) {
  Fixture f(50);
  f.mount(VirtualFlex(30, 50, f.builder));
  const int before = *f.calls;
  f.h.tree.reconcile(*f.h.tree.root(), VirtualFlex(30, 50, f.builder));
  f.h.frame();
  EXPECT_EQ(*f.calls, before);
  int others = 0;
  const ItemBuilder other = item_builder([&others](std::uint64_t) {
    ++others;
    return share_widget(Block(10, 50));
  });
  f.h.tree.reconcile(*f.h.tree.root(), VirtualFlex(30, 50, other));
  f.h.frame();
  EXPECT_EQ(*f.calls, before);
  // The new builder makes the whole window of nine rows; the old one is not asked again.
  EXPECT_EQ(others, 9);
}

TEST(VirtualFlex, ColumnsFollowTheItemWidthAndNeverDropBelowOne) {
  Fixture f(230, {1280, 800});
  f.mount(VirtualFlex(100, 230, f.builder).with_item_width(300.0f).with_gap(16));
  // The bar's 8 px are reserved: floor((1272 + 16) / 316) = 4.
  EXPECT_EQ(f.flex().built().columns, 4u);
  Fixture narrow(50, {200, 300});
  narrow.mount(VirtualFlex(5, 50, narrow.builder).with_item_width(500.0f));
  // Beside the bar 192 px remain, and floor(192 / 500) is 0, which is raised to one column.
  EXPECT_EQ(narrow.flex().built().columns, 1u);
}

TEST(VirtualFlex, TheRowEstimateFollowsMeasurementsWithinTenToFiveThousandPixels) {
  Fixture f(60);  // five rows: all built, no spacers
  f.mount(VirtualFlex(5, 50, f.builder));
  EXPECT_GT(f.flex().item_height(), 50);  // drawn towards the measured 60
  const float estimate = f.flex().item_height();
  // 40 px over five rows is 8 each, under the lower limit of 10, so the measurement is ignored.
  f.flex().set_content_size(400, 8 * 5);
  EXPECT_EQ(f.flex().item_height(), estimate);
  f.flex().set_content_size(400, 6000 * 5);
  EXPECT_EQ(f.flex().item_height(), estimate);
  f.flex().set_content_size(400, 100 * 5);
  // An accepted row height of 100 weighs 0.7 and the old estimate 0.3: an estimate of 57 would
  // become 17.1 + 70 = 87.1.
  EXPECT_FLOAT_EQ(f.flex().item_height(), 0.3f * estimate + 70);
}

TEST(VirtualFlex, AFocusedItemScrolledIntoViewMovesTheWindow) {
  Fixture f(50);
  f.mount(VirtualFlex(100, 50, f.builder));
  // The last built item (row 8) is below the view: the view moves so that 20 px remain below it.
  f.h.tree.scroll_into_view(*f.h.find("Block", 8));
  EXPECT_EQ(f.flex().scroll_offset().y, 9 * 50 + 20 - 250);
  // Offset 220 is row 4, so the window starts at row 1; the rebuild may be waiting or already
  // done.
  EXPECT_TRUE(f.h.tree.rebuild_pending().contains(*f.h.tree.root()) || f.flex().built() == f.flex().window());
  f.h.frame();
  EXPECT_EQ(f.flex().built(), f.flex().window());
}

TEST(VirtualFlex, EmptyListsTakeNoWheelAndKeysStayAtZero) {
  Fixture f(50);
  f.mount(VirtualFlex(0, 50, f.builder));
  EXPECT_FALSE(f.wheel(-50));
  EXPECT_TRUE(f.h.tree.deliver_event(*f.h.tree.root(), {InputEvent::KeyDown{KeyCode::End}}));
  EXPECT_EQ(f.flex().scroll_offset().y, 0);
  EXPECT_TRUE(f.h.tree.node(*f.h.tree.root())->children.empty());
}

TEST(VirtualFlex, InertiaAndBarsSettleAndTheTreeIdles) {
  Fixture f(50);
  f.mount(VirtualFlex(100, 50, f.builder));
  f.wheel(-100);
  float t = 0;
  // Ticks run until nothing animates; the bound on t ends the loop if that never happens.
  while (t < 10 && f.h.tree.tick_animations(kFrame)) {
    t += 1.0f / 60;
    f.h.frame();
  }
  EXPECT_GT(f.flex().scroll_offset().y, 100);
  EXPECT_EQ(f.flex().opacity(), 0);
  EXPECT_TRUE(f.h.tree.animating().empty());
  EXPECT_LT(t, 5);
  EXPECT_EQ(f.flex().built(), f.flex().window());
}

}  // namespace
}  // namespace qelt2::widgets::scroll
