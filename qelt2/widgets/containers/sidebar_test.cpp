/*
 * Checks the Sidebar's place and child order, its painting and its answers in unbounded space. The
 * first two tests put it in a Row in a 1280x800 viewport and read results after a frame; the last
 * also calls measure and size_request directly with infinite sizes.
 */
#include "qelt2/widgets/containers/sidebar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::containers {
namespace {

using testing::HarnessOptions;
using testing::WidgetHarness;
using widgets::basic::Text;
using widgets::basic::TextElement;

TEST(Sidebar, IsAFullHeightColumnOfHeaderItemsAndFooter) {
  WidgetHarness h(HarnessOptions{.viewport = {1280, 800}});
  // The footer is set first and the header after an item on purpose: the order checked below must
  // come from children(), not from the order of the calls.
  h.mount(Row(Sidebar().with_footer(Text("foot")).item(Text("one")).with_header(Text("head")).item(Text("two"))));
  h.frame();
  // 240 is the unstyled default width and 800 the full viewport height.
  EXPECT_EQ(h.element<SidebarElement>("Sidebar").bounds(), (Rect{0, 0, 240, 800}));
  const char* order[] = {"head", "one", "two", "foot"};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(h.element<TextElement>("Text", i).shown_text(1000), order[i]);
  EXPECT_EQ(h.dump().find("rect"), std::string::npos);  // nothing of its own unstyled
}

TEST(Sidebar, PaintsBackgroundAndAOnePixelEdgeWhenStyled) {
  WidgetHarness h(HarnessOptions{.sheet = "Sidebar { background-color: #ffffff; border-color: #e5e7eb; }",
                                 .viewport = {1280, 800}});
  h.mount(Row(Sidebar()));
  h.frame();
  // The background is painted first and the edge over it, inside the bounds: 240 - 1 puts it at x
  // 239. Its width of 1 is the default, as the sheet sets no border width.
  EXPECT_EQ(h.dump(), "rect 0,0 240x800 #ffffffff\nrect 239,0 1x800 #e5e7ebff\n");
}

TEST(Sidebar, InUnboundedSpaceIsFourHundredHighAndAsksNoInfiniteHeight) {
  WidgetHarness h;
  h.mount(Column(Sidebar()));
  auto& sidebar = h.element<SidebarElement>("Sidebar");
  const widget::tree::layout::Constraints unbounded{INFINITY, INFINITY, 0, INFINITY, 0, INFINITY};
  EXPECT_EQ(sidebar.measure(unbounded).height, 400);
  // measure has to give a number and falls back to 400, while a request may stay empty; a finite
  // 700 is asked for in full.
  EXPECT_EQ(sidebar.size_request(INFINITY, INFINITY).height, std::nullopt);
  EXPECT_EQ(sidebar.size_request(500, 700).height, 700);
  h.frame();
  // The same holds through a real layout, with the Sidebar inside a Column.
  EXPECT_TRUE(std::isfinite(sidebar.bounds().height));
}

}  // namespace
}  // namespace qelt2::widgets::containers
