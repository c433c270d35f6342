#include <gtest/gtest.h>

#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/table/testing/table_harness.h"
#include "qelt2/widgets/testing/render_png.h"

namespace qelt2::widgets::table {
namespace {

using testing::numbered_rows;
using testing::TableHarness;
using widget::KeyCode;

TEST(TableViewRender, ASortedScrolledTableWithAnOpenEdit) {
  std::vector<TableColumn> columns{TableColumn::fixed("Date", 110), TableColumn::flexible("Reading", 2),
                                   TableColumn::flexible("Status", 1)};
  columns[2].align = ColumnAlign::Right;
  TableHarness h({.viewport = {480, 324}});
  h.mount(TableView(std::move(columns), static_rows(numbered_rows(60, 3)))
              .with_sortable(true)
              .with_editable(true));
  h.frame();
  h.press(150, 20);  // sorted by "Reading", ascending
  h.wheel(-80, 200, 200);
  h.press(150, 44 + 3 * 40 + 20);  // row 5 (scrolled by two rows), column 1: selected
  h.focus();
  h.key(KeyCode::Enter);
  h.type(" edited");
  const auto image = widgets::testing::render_frame(h);
  if (!image) GTEST_SKIP() << "no EGL display";
  widgets::testing::write_png_if_asked(*image, "table_sorted_scrolled_edit");

  using widgets::testing::pixel_at;
  const auto header = pixel_at(*image, 60, 5);
  EXPECT_NEAR(header[0], 250, 3);
  EXPECT_EQ(header[0], header[2]);
  // The edit frame: 2 px of accent at the left of the edited cell (x 110).
  const auto frame = pixel_at(*image, 111, 44 + 3 * 40 + 20);
  EXPECT_GT(frame[2], 200);
  EXPECT_LT(frame[0], 120);
  // Inside the edit box: the white background, not the selected fill of its row.
  const auto inside = pixel_at(*image, 300, 44 + 3 * 40 + 36);
  EXPECT_GT(inside[0], 245);
  // The same row outside the edited cell: the pale accent of the selection.
  const auto selected = pixel_at(*image, 60, 44 + 3 * 40 + 36);
  EXPECT_GT(selected[2], selected[0] + 10);
  // The thumb near the top of the track, darker than the body.
  const auto thumb = pixel_at(*image, 476, 70);
  EXPECT_LT(thumb[0], 235);
}

}  // namespace
}  // namespace qelt2::widgets::table
