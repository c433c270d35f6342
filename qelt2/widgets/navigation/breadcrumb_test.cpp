/*
 * Tests the breadcrumb, first by calling measure on a bare element and then through a harness that
 * mounts it, runs a frame and sends pointer events. Most positions below follow from one layout,
 * the trail that path() builds: crumbs at 0 to 50, 78.1 to 147.1 and 175.2 to 234.7, with
 * separators between them. A frame has to run after mounting, since hits are tested against the
 * rectangles layout leaves behind.
 */
#include "qelt2/widgets/navigation/breadcrumb.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::navigation {
namespace {

using containers::Column;
using testing::WidgetHarness;

constexpr float inf = std::numeric_limits<float>::infinity();
const std::string kChevron = "\ue5cc";

Breadcrumb path() { return Breadcrumb({{"Home", {}}, {"Meters", {}}, {"Flows", {}}}).with_separator_icon(kChevron); }

// The callback holds a pointer to this object, so a copy of Clicks would still log into the
// original. Declare it before the harness so that it outlives the mounted widget.
struct Clicks {
  std::vector<std::size_t> log;
  Callback<std::size_t> on_click{[this](std::size_t i) { log.push_back(i); }};
};

TEST(Breadcrumb, LaysCrumbsOutFromTheirEstimatedWidths) {
  BreadcrumbElement e(path());
  // No upper limit on either side, so the trail takes its natural size.
  const auto size = e.measure({inf, inf, 0, inf, 0, inf});
  EXPECT_FLOAT_EQ(size.width, 234.7f);
  EXPECT_FLOAT_EQ(size.height, 24.1f);
  const std::vector<Rect>& r = e.item_rects();
  ASSERT_EQ(r.size(), 3u);
  // At 9.5 per character plus 12 of padding, "Home" is 4 × 9.5 + 12 = 50 wide. Each separator
  // takes 28.1, so the second crumb starts at 50 + 28.1 = 78.1 and the third at 78.1 + 69 + 28.1 =
  // 175.2.
  const float xs[] = {0, 78.1f, 175.2f};
  const float widths[] = {50, 69, 59.5f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(r[i].x, xs[i]) << i;
    EXPECT_FLOAT_EQ(r[i].width, widths[i]) << i;
  }
  BreadcrumbElement empty(Breadcrumb({}));
  // With no crumbs the width falls back to the minimum of 30.
  EXPECT_EQ(empty.measure({inf, inf, 30, inf, 0, inf}).width, 30);
}

TEST(Breadcrumb, HoverFollowsTheCrumbsAndClearsOverSeparators) {
  WidgetHarness h({.measurer = false});
  h.mount(Column().child(path()));
  h.frame();
  auto& e = h.element<BreadcrumbElement>("Breadcrumb");
  EXPECT_TRUE(h.move_to(10, 10));
  EXPECT_EQ(e.hovered_index(), 0u);
  EXPECT_FALSE(h.move_to(12, 10));  // the same crumb again
  EXPECT_TRUE(h.move_to(80, 10));   // straight onto the next
  EXPECT_EQ(e.hovered_index(), 1u);
  // 160 lies between the second crumb's end at 147.1 and the third's start at 175.2. Leaving a
  // crumb counts as a change, while the move to 165 stays in the same gap and reports none.
  EXPECT_TRUE(h.move_to(160, 10));  // the separator
  EXPECT_EQ(e.hovered_index(), std::nullopt);
  EXPECT_FALSE(h.move_to(165, 10));
}

TEST(Breadcrumb, PressesReportEveryCrumbButTheLast) {
  Clicks c;
  WidgetHarness h({.measurer = false});
  h.mount(Column().child(path().with_on_click(c.on_click)));
  h.frame();
  EXPECT_TRUE(h.press(80, 10));
  EXPECT_TRUE(h.press(200, 10));  // the last: handled, not reported
  EXPECT_FALSE(h.press(160, 10));
  EXPECT_EQ(c.log, (std::vector<std::size_t>{1}));
}

TEST(Breadcrumb, PaintsTheHoveredCrumbAndTheCurrentPlaceInBold) {
  WidgetHarness h({.sheet = "Breadcrumb { font-weight: 700; }", .measurer = false});
  h.mount(Column().child(Breadcrumb({{"Home", {}}, {"Flows", {}}})));
  h.frame();
  // The hover changes only what the next frame paints, hence the second frame before the dump.
  h.move_to(5, 5);
  h.frame();
  // Bold widths are estimated alike: 4 × 9.5 + 12 = 50, then the ">" and 12 of space.
  EXPECT_EQ(h.dump(),
            "rect 0,0 50x24.1 #f3f4f6ff r=4\n"
            "text \"Home\" 6,0 38x24.1 #3b82f6ff size=14 weight=700\n"
            "text \">\" 56,0 9.5x24.1 #9ca3afff size=14 weight=700\n"
            "text \"Flows\" 77.5,0 47.5x24.1 #111827ff size=14 weight=700\n");
}

TEST(Breadcrumb, ATrailWiderThanItsBoxCutsOnlyTheCurrentPlaceWithAnEllipsis) {
  WidgetHarness h;
  h.mount(Column().child(styled(containers::DecoratedBox(Breadcrumb({{"Home", {}}, {"Meters", {}}, {"A long name of the current place", {}}})))
                             .style("max-width", zss::StyleValue::Length{200})));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("text \"Home\" "), std::string::npos) << dump;
  EXPECT_NE(dump.find("text \"Meters\" "), std::string::npos) << dump;
  EXPECT_NE(dump.find("text \"…\" "), std::string::npos) << dump;
  EXPECT_EQ(dump.find("current place"), std::string::npos) << dump;
  const auto& rects = h.element<BreadcrumbElement>(BreadcrumbElement::TYPE_NAME).item_rects();
  ASSERT_EQ(rects.size(), 3u);
  // The cut shows in the rectangle too, so the last crumb's hit area ends inside the 200 limit
  // along with its text.
  EXPECT_LE(rects.back().x + rects.back().width, 200.0f);
}

}  // namespace
}  // namespace qelt2::widgets::navigation
