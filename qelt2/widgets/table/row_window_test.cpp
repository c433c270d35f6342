/*
 * Checks the range arithmetic with exact numbers, then takes one cache through three refreshes
 * with a provider that logs each row it is asked for. The range tests vary a copied window field
 * by field. The cache test depends on the order of its refreshes, since each is compared with the
 * window the one before left behind.
 */
#include "qelt2/widgets/table/row_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace qelt2::widgets::table {
namespace {

TEST(RowWindow, VisibleRangeCoversTheBodyPlusOverscan) {
  const ScrollWindow top{.scroll = 0, .body_height = 400, .row_height = 40, .overscan = 10, .row_count = 1000};
  // 400 / 40 = 10 rows, plus 2 for partial rows, plus 10 overscan; the lower end saturates at 0.
  EXPECT_EQ(visible_row_range(top, {}), (RowRange{0, 22}));
  ScrollWindow scrolled = top;
  scrolled.scroll = 2000;
  // Row 50 is first, so the band runs from 50 - 10 to 50 + 10 + 2 + 10.
  EXPECT_EQ(visible_row_range(scrolled, {}), (RowRange{40, 72}));
  scrolled.row_count = 45;
  EXPECT_EQ(visible_row_range(scrolled, {}), (RowRange{40, 45}));
}

TEST(RowWindow, BeforeLayoutAnExistingRangeStaysElseTheFirstRowsAreBuilt) {
  const ScrollWindow unlaid{.scroll = 0, .body_height = 0, .row_height = 40, .overscan = 5, .row_count = 100};
  // Twice the overscan of 5 plus the 10 first rows.
  EXPECT_EQ(visible_row_range(unlaid, {}), (RowRange{0, 20}));
  EXPECT_EQ(visible_row_range(unlaid, {30, 60}), (RowRange{30, 60}));
  ScrollWindow shrunk = unlaid;
  shrunk.row_count = 40;
  EXPECT_EQ(visible_row_range(shrunk, {30, 60}), (RowRange{30, 40}));
  shrunk.row_count = 0;
  EXPECT_EQ(visible_row_range(shrunk, {30, 60}), (RowRange{}));
}

TEST(RowWindow, TheCacheFetchesOnlyMissingRowsAndDropsThoseFarAway) {
  std::vector<std::uint64_t> asked;
  const RowProvider fetch = std::make_shared<const std::function<TableRow(std::uint64_t)>>([&](std::uint64_t row) {
    asked.push_back(row);
    return TableRow{std::to_string(row)};
  });
  RowCache cache;
  ScrollWindow w{.scroll = 0, .body_height = 440, .row_height = 40, .overscan = 10, .row_count = 1000};
  cache.refresh(fetch_window(w), fetch);
  // 440 / 40 + 1 = 12 rows, plus 10 overscan; the keep window adds 10 more.
  EXPECT_EQ(asked.size(), 22u);
  EXPECT_EQ(asked.front(), 0u);
  EXPECT_EQ(asked.back(), 21u);
  EXPECT_EQ(cache.window(), (RowRange{0, 32}));

  asked.clear();
  cache.refresh(fetch_window(w), fetch);  // inside the last window: nothing
  EXPECT_TRUE(asked.empty());

  w.scroll = 4000;
  cache.refresh(fetch_window(w), fetch);
  // The first row is 100 and the end 4440 / 40 + 1 = 112, widened by 10 to 90 and 122.
  EXPECT_EQ(asked.size(), 32u);
  EXPECT_EQ(asked.front(), 90u);
  EXPECT_EQ(asked.back(), 121u);
  EXPECT_EQ(cache.window(), (RowRange{80, 132}));
  EXPECT_EQ(cache.size(), 32u);  // the rows near the top were dropped
  EXPECT_EQ(cache.find(0), nullptr);
  EXPECT_EQ(*cache.find(100), TableRow{"100"});
}

}  // namespace
}  // namespace qelt2::widgets::table
