#include "qelt2/widgets/table/column_widths.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelt2::widgets::table {
namespace {

std::vector<float> widths_of(const std::vector<TableColumn>& columns, float available,
                             std::vector<std::optional<float>> overrides = {}, ColumnStyleWidths style = {},
                             TableBounds bounds = {}) {
  return compute_column_widths(columns, overrides, style, bounds, available);
}

TEST(ColumnWidths, FlexibleColumnsShareWhatTheFixedOnesLeave) {
  struct Case {
    std::vector<TableColumn> columns;
    float available;
    std::vector<float> expected;
  };
  const Case cases[] = {
      {{TableColumn::flexible("a", 2), TableColumn::flexible("b", 1), TableColumn::flexible("c", 1.5f),
        TableColumn::flexible("d", 2), TableColumn::flexible("e", 1)},
       750,
       {200, 100, 150, 200, 100}},
      {{TableColumn::fixed("date", 110), TableColumn::flexible("a", 1), TableColumn::flexible("b", 1)},
       510,
       {110, 200, 200}},
      // Below its minimum a flexible share is widened, even past the table's width.
      {{TableColumn::fixed("wide", 480), TableColumn::flexible("a", 1)}, 500, {480, 50}},
      // Fixed widths below the minimum and NaN widths take the minimum.
      {{TableColumn::fixed("thin", 20), TableColumn::fixed("nan", NAN)}, 500, {50, 50}},
      // No weight at all: a flexible column takes the whole rest.
      {{TableColumn::fixed("a", 100), TableColumn::flexible("b", 0)}, 400, {100, 300}},
  };
  for (const Case& c : cases) EXPECT_EQ(widths_of(c.columns, c.available), c.expected);
}

TEST(ColumnWidths, OverridesAndStyleWidthsComeBeforeTheColumnsOwn) {
  const std::vector<TableColumn> columns{TableColumn::flexible("a", 1), TableColumn::flexible("b", 1),
                                         TableColumn::fixed("c", 100)};
  std::vector<std::optional<float>> overrides{std::nullopt, 300.0f};
  ColumnStyleWidths style;
  style.width = {zss::StyleSize{30, zss::LengthUnit::Percent}};
  // 800: column 0 is 240 (30 %), column 1 its override; the rest goes to no flexible column.
  EXPECT_EQ(compute_column_widths(columns, overrides, style, {}, 800), (std::vector<float>{240, 300, 100}));
  EXPECT_EQ(overrides.size(), 3u);  // padded to the columns, never shortened
  // A percentage of an unbounded table counts as 0, then the minimum holds.
  EXPECT_EQ(compute_column_widths(columns, overrides, style, {}, INFINITY)[0], 50);
}

TEST(ColumnWidths, BoundsComeFromStyleTableAndColumnAndTheMaximumWins) {
  TableColumn capped = TableColumn::fixed("a", 500);
  capped.max_width = 200;
  TableColumn tall_min = TableColumn::fixed("b", 10);
  tall_min.min_width = 300;
  ColumnStyleWidths style;
  style.min_width = {std::nullopt, std::nullopt, zss::StyleSize{120}};
  const std::vector<TableColumn> columns{capped, tall_min, TableColumn::fixed("c", 80)};
  // Column 1: minimum 300 above the table maximum 250, so 250.
  EXPECT_EQ(widths_of(columns, 1000, {}, style, {.cell_min_width = 50, .cell_max_width = 250}),
            (std::vector<float>{200, 250, 120}));
}

TEST(ColumnWidths, AResizedColumnStaysWithinTheTableAndColumnBounds) {
  TableColumn column = TableColumn::fixed("a", 120);
  column.min_width = 80;
  EXPECT_EQ(resize_range(column, {}).lo, 80);
  column.max_width = NAN;  // a NaN bound leaves the table-wide one
  EXPECT_EQ(resize_range(column, {.cell_min_width = 50, .cell_max_width = 400}).hi, 400);
  column.min_width = 500;
  const WidthRange crossed = resize_range(column, {.cell_min_width = 50, .cell_max_width = 400});
  EXPECT_EQ(crossed.lo, 400);
  EXPECT_EQ(crossed.hi, 400);
}

}  // namespace
}  // namespace qelt2::widgets::table
