// A scrolled grid and a page scrolled to its end, rendered offscreen and checked by probes.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/grid.h"
#include "qelt2/widgets/scroll/page.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/render_png.h"

namespace qelt2::widgets::scroll {
namespace {

using containers::DecoratedBox;
using containers::Row;
using testing::Block;
using widget::InputEvent;
using widgets::testing::WidgetHarness;

constexpr std::string_view kSheet = R"(
.pane { width: 250px; height: 280px; }
Page { background-color: #f1f5f9; padding-left: 16px; padding-right: 16px; padding-top: 16px; padding-bottom: 16px; }
)";

const Color kRows[] = {Color::from_hex("#ef4444"), Color::from_hex("#22c55e"), Color::from_hex("#3b82f6")};

bool near(const std::array<int, 4>& p, int r, int g, int b, int tolerance = 8) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

// Ten rows of three cells, 60 px high with 6 px gaps, coloured by row.
Grid cell_grid() {
  Grid grid = Grid(3).with_gap(6);
  for (int i = 0; i < 30; ++i) grid.add(share_widget(Block(1000, 60, kRows[(i / 3) % 3])));
  return grid;
}

containers::Column page_content() {
  containers::Column column;
  for (int i = 0; i < 6; ++i) column.child(Block(1000, 100, kRows[i % 3]));
  return column;
}

TEST(ScrollGallery, AScrolledGridAndAPageAtItsEndRender) {
  WidgetHarness h({.sheet = kSheet, .viewport = {520, 300}});
  h.mount(Row(Styled(DecoratedBox(ScrollView(cell_grid()))).class_("pane"),
              Styled(DecoratedBox(Page(page_content()))).class_("pane"))
              .with_gap(20));
  h.frame();
  h.send({InputEvent::MouseWheel{-100, 0, {100, 100}}});
  h.tree.deliver_event(*h.find(PageElement::TYPE_NAME), {InputEvent::KeyDown{widget::KeyCode::End}});
  for (int i = 0; i < 30; ++i) h.tree.tick_animations(std::chrono::milliseconds(16));
  const auto image = widgets::testing::render_frame(h);
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = widgets::testing::write_png_if_asked(*image, "scroll_gallery")) std::cout << "wrote " << *path << "\n";
  const auto at = [&](std::uint32_t x, std::uint32_t y) { return widgets::testing::pixel_at(*image, x, y); };

  // The grid coasted on from 100 px: the top of the view shows a row of the second colour or later.
  const float scrolled = h.element<ScrollViewElement>(ScrollViewElement::TYPE_NAME).scroll_offset().y;
  ASSERT_GT(scrolled, 100);
  const auto row_at = [&](float y) { return static_cast<int>((scrolled + y) / 66) % 3; };
  const auto hex = [](const Color& c) { return widgets::testing::dump_detail::color(c); };
  for (const float y : {10.0f, 150.0f, 270.0f}) {
    if (static_cast<int>(scrolled + y) % 66 >= 60) continue;  // in a gap
    const std::string expected = hex(kRows[row_at(y)]);
    const auto p = at(20, static_cast<std::uint32_t>(y));
    EXPECT_TRUE(near(p, std::stoi(expected.substr(1, 2), nullptr, 16), std::stoi(expected.substr(3, 2), nullptr, 16),
                     std::stoi(expected.substr(5, 2), nullptr, 16)))
        << y << ": " << p[0] << "," << p[1] << "," << p[2];
  }
  // Nothing of the grid spills below its pane.
  EXPECT_TRUE(near(at(20, 290), 255, 255, 255));
  // The page's padding shows its background; its content is at the end: block 4 sits at 150.
  EXPECT_TRUE(near(at(272, 150), 0xf1, 0xf5, 0xf9));
  EXPECT_TRUE(near(at(300, 150), 0x22, 0xc5, 0x5e));
}

}  // namespace
}  // namespace qelt2::widgets::scroll
