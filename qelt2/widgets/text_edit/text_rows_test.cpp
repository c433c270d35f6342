/*
 * Checks line splitting, wrapping and row lookup against a fixed measurer, whose call count also
 * shows how much work the wrap cache saves. The expected breaks agree with ten units a character.
 */
#include "qelt2/widgets/text_edit/text_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qelt2/widgets/text_edit/testing/fixed_measurer.h"

namespace qelt2::widgets::text_edit {
namespace {

using testing::FixedMeasurer;

TEST(TextLines, SplitsAtNewlinesAndMapsOffsetsToColumns) {
  TextLines lines;
  lines.assign("a\n");
  EXPECT_EQ(lines.count(), 2u);
  EXPECT_EQ(lines.line(1), "");
  lines.assign("");
  EXPECT_EQ(lines.count(), 1u);

  const std::string text = "ещё\nраз";
  lines.assign(text);
  EXPECT_EQ(lines.chars(0), 3u);
  // Each Cyrillic letter takes two bytes: the second line starts at 6 + 1 = 7, and two letters
  // more give 11.
  EXPECT_EQ(lines.byte_of(1, 2), 11u);
  EXPECT_EQ(lines.byte_of(0, 99), 6u);
  EXPECT_EQ(lines.position_of(11), (std::pair<std::size_t, std::size_t>{1, 2}));
  EXPECT_EQ(lines.position_of(3), (std::pair<std::size_t, std::size_t>{0, 1}));  // inside "щ": its start
  EXPECT_EQ(lines.position_of(6), (std::pair<std::size_t, std::size_t>{0, 3}));
  // The offset is clamped to the text's 13 bytes, which is the end of the second line.
  EXPECT_EQ(lines.position_of(999), (std::pair<std::size_t, std::size_t>{1, 3}));
}

TEST(WrapLine, BreaksAfterTheLastSpaceOrBeforeTheOverflowingCharacter) {
  struct Case {
    std::string line;
    float width;
    std::vector<std::size_t> breaks;
  };
  const std::vector<Case> cases{
      {"aaaa bbbb", 55, {5}},         // "aaaa " fits, "aaaa b" does not
      {"abcdefgh", 35, {3, 6}},       // one word: before the first character that overflows
      {"abc", 30, {}},                // fits whole
      {"abc", 5, {1, 2}},             // a character wider than the row stays alone
      {"ab    cd", 35, {4, 6}},       // an overflowing space stays at the end of its row
      {"ещё раз да", 45, {4, 8}},
  };
  // In "ab    cd" at 35 the fourth character overflows and is itself a space, so the break falls
  // after it, at 4; the next row then breaks after its own last space, at 6.
  for (const Case& c : cases) {
    FixedMeasurer measurer;
    EXPECT_EQ(wrap_line(c.line, c.width, measurer), c.breaks) << c.line << " at " << c.width;
  }
}

TEST(TextRows, AColumnAtABreakBelongsToTheLaterRow) {
  FixedMeasurer measurer;
  TextLines lines;
  const std::string text = "x\naaaa bbbb\n";
  lines.assign(text);
  TextRows rows;
  rows.wrap(lines, 55, &measurer);
  // The rows are "x", "aaaa ", "bbbb" and the empty line after the final newline.
  EXPECT_EQ(rows.count(), 4u);
  EXPECT_EQ(rows.row_of(1, 4), 1u);
  EXPECT_EQ(rows.row_of(1, 5), 2u);
  EXPECT_EQ(rows.row_of(2, 0), 3u);
  EXPECT_EQ(rows.range(1, lines), (RowRange{1, 0, 5}));
  EXPECT_EQ(rows.range(2, lines), (RowRange{1, 5, 9}));
  EXPECT_EQ(rows.range(3, lines), (RowRange{2, 0, 0}));
  EXPECT_EQ(rows.range(9, lines), (RowRange{2, 0, 0}));

  // A width of 0 or a null measurer turns wrapping off, which leaves one row for each of the three
  // lines.
  rows.wrap(lines, 0, &measurer);
  EXPECT_EQ(rows.count(), 3u);
  rows.wrap(lines, 55, nullptr);
  EXPECT_EQ(rows.count(), 3u);
}

TEST(TextRows, AnAppendedLineIsTheOnlyOneMeasuredAgain) {
  FixedMeasurer measurer;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + " of the log\n";
  TextLines lines;
  lines.assign(text);
  TextRows rows;
  rows.wrap(lines, 60, &measurer);
  const std::size_t first = measurer.calls;
  text += "one more line";
  lines.assign(text);
  rows.wrap(lines, 60, &measurer);
  // The new line has 13 characters: one measure of the whole and one for each prefix step make 14
  // calls. The other lines come from the cache.
  EXPECT_LT(measurer.calls - first, 20u);
  // "one mor" overflows at seven characters and breaks after the space at 3; "more li" breaks
  // after the space at 8.
  EXPECT_EQ(rows.breaks().back(), (std::vector<std::size_t>{4, 9}));
  rows.wrap(lines, 80, &measurer);  // a new width measures everything again
  // The text now has 51 lines, and even a line that fits costs one measure.
  EXPECT_GT(measurer.calls - first, 50u);
}

}  // namespace
}  // namespace qelt2::widgets::text_edit
