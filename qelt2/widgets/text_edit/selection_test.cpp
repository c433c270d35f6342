/*
 * Checks the shared selection logic on plain strings, with no widget or tree involved. Each test
 * sets an anchor and a caret by hand, calls one or two operations and compares the text, the caret
 * and what is left of the selection. Cyrillic letters of two bytes each show up any mix of byte
 * and character counts.
 */
#include "qelt2/widgets/text_edit/selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qelt2::widgets::text_edit {
namespace {

TEST(Selection, AnAnchorAtTheCaretSelectsNothingAndIsDroppedByDelete) {
  std::string text = "abc";
  std::size_t caret = 1;
  Selection s{.anchor = 1};
  EXPECT_EQ(s.selected_text(text, caret), std::nullopt);
  EXPECT_FALSE(s.delete_selected(text, caret));
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(caret, 1u);
  EXPECT_EQ(s.anchor, std::nullopt);
}

// The caret lies before the anchor, as after selecting leftwards; the range is ordered first, so
// "ab" goes and the caret ends after "X". Replacing also ends the drag.
TEST(Selection, ReplaceTakesTheSelectedRangeWhicheverWayItWasDrawn) {
  std::string text = "abc";
  std::size_t caret = 0;
  Selection s{.anchor = 2, .dragging = true};
  EXPECT_EQ(s.selected_text(text, caret), "ab");
  s.replace(text, caret, "X");
  EXPECT_EQ(text, "Xc");
  EXPECT_EQ(caret, 1u);
  EXPECT_EQ(s.anchor, std::nullopt);
  EXPECT_FALSE(s.dragging);
}

// Two insertions are needed: were the anchor kept at 1, the second would replace the "a" and give
// "xby".
TEST(Selection, InsertedTextIsNeverLeftSelected) {
  std::string text = "xy";
  std::size_t caret = 1;
  Selection s{.anchor = 1};
  s.replace(text, caret, "a");
  s.replace(text, caret, "b");
  EXPECT_EQ(text, "xaby");
  EXPECT_EQ(caret, 3u);
  EXPECT_FALSE(s.active(caret));
}

TEST(Selection, DeletesCyrillicSelectionsByTheirBytes) {
  std::string text = "ещё раз";  // е щ ё are two bytes each
  std::size_t caret = 6;
  // Bytes 2 to 6 hold "щё"; removing them puts the caret at the start of the gap, 2.
  Selection s{.anchor = 2};
  EXPECT_EQ(s.selected_text(text, caret), "щё");
  EXPECT_TRUE(s.delete_selected(text, caret));
  EXPECT_EQ(text, "е раз");
  EXPECT_EQ(caret, 2u);
}

// In "aщb" the boundaries are 0, 1, 3 and 4, so Left from 3 gives 1. With a selection from 0 to 3,
// plain Left gives 0, while extending Left goes on from the caret to 1.
TEST(Selection, StepsOverWholeCharactersOrCollapsesToTheNearEndOfTheSelection) {
  struct Case {
    std::optional<std::size_t> anchor;
    std::size_t caret;
    bool left;
    bool extend;
    std::size_t to;
  };
  const std::string text = "aщb";  // щ is two bytes
  const Case cases[] = {
      {std::nullopt, 3, true, false, 1}, {std::nullopt, 1, false, false, 3}, {std::nullopt, 0, true, false, 0},
      {std::nullopt, 4, false, false, 4}, {0, 3, true, false, 0},           {0, 3, false, false, 3},
      {0, 3, true, true, 1},              {4, 1, false, false, 4},          {1, 1, true, false, 0},
  };
  for (const Case& c : cases) {
    const Selection s{.anchor = c.anchor};
    // The message prints 99 where there is no anchor, a value that lies outside the text.
    EXPECT_EQ(s.step(text, c.caret, c.left, c.extend), c.to)
        << c.anchor.value_or(99) << " " << c.caret << (c.left ? " left" : " right") << (c.extend ? " extending" : "");
  }
}

// With the anchor at the caret, {1, 1}, nothing is selected, so Delete takes the "щ" after it. At
// either end of the text nothing is removed and the result is false.
TEST(Selection, EraseTakesTheSelectionElseOneWholeCharacterBesideTheCaret) {
  struct Case {
    std::optional<std::size_t> anchor;
    std::size_t caret;
    bool backward;
    bool erased;
    std::string text;
    std::size_t caret_after;
  };
  const Case cases[] = {
      {std::nullopt, 3, true, true, "ab", 1},  {std::nullopt, 1, false, true, "ab", 1},
      {std::nullopt, 0, true, false, "aщb", 0}, {std::nullopt, 4, false, false, "aщb", 4},
      {4, 1, true, true, "a", 1},               {1, 1, false, true, "ab", 1},
  };
  for (const Case& c : cases) {
    std::string text = "aщb";
    std::size_t caret = c.caret;
    Selection s{.anchor = c.anchor};
    EXPECT_EQ(s.erase(text, caret, c.backward), c.erased) << c.caret;
    EXPECT_EQ(text, c.text) << c.caret;
    EXPECT_EQ(caret, c.caret_after) << c.caret;
    EXPECT_FALSE(s.active(caret)) << c.caret;
  }
}

// The second end_drag returns false because the first has already ended the drag. A drag from 0 to
// 3 keeps its anchor, so the selection outlives the release.
TEST(Selection, ADragThatSelectedNothingLeavesNoAnchorAndOnlyADragEnds) {
  Selection s{.anchor = 2, .dragging = true};
  EXPECT_TRUE(s.end_drag(2));
  EXPECT_EQ(s.anchor, std::nullopt);
  EXPECT_FALSE(s.end_drag(2));
  s = {.anchor = 0, .dragging = true};
  EXPECT_TRUE(s.end_drag(3));
  EXPECT_EQ(s.range(3), (std::pair<std::size_t, std::size_t>{0, 3}));
}

// Byte 1 is the second half of "е", and inserting there would break the encoding.
TEST(SelectionDeathTest, AnOffsetInsideACharacterStopsTheProgram) {
  std::string text = "ещё";
  std::size_t caret = 1;
  EXPECT_DEATH(Selection{}.replace(text, caret, "x"), "inside a character");
}

// Index 7 is the space and stands alone as {7, 8}. Index 11 is the end of the text and gives its
// last character, {10, 11}; so does 99 after clamping.
TEST(WordRange, FindsWordsSingleCharactersAndTheLastCharacter) {
  struct Case {
    std::string text;
    std::size_t index;
    std::pair<std::size_t, std::size_t> range;
  };
  const std::vector<Case> cases{
      {"foo_bar baz", 2, {0, 7}},   {"foo_bar baz", 7, {7, 8}},  {"foo_bar baz", 11, {10, 11}},
      {"", 5, {0, 0}},              {"ещё раз", 2, {0, 6}},      {"ещё раз", 3, {0, 6}},  // inside "щ": back to its start
      {"a1 22", 3, {3, 5}},         {"hello world", 99, {10, 11}}, {"ещё", 6, {4, 6}},
  };
  for (const Case& c : cases) EXPECT_EQ(word_range_at(c.text, c.index), c.range) << c.text << " at " << c.index;
}

}  // namespace
}  // namespace qelt2::widgets::text_edit
