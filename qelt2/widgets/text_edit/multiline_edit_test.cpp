/*
 * Mounts a multiline editor in a widget tree, feeds it input and checks its text, caret, scroll
 * position and painted output. Editor joins the widget to a 10 px measurer and an in-memory
 * clipboard; its helpers send events through the tree, and the tests read the result from the
 * element, the recorded changes or the harness dump. Rows are 20 px high inside an 8 px inset, so
 * expected coordinates can be worked out by hand. A dump taken after a change needs a frame()
 * first, because it shows what was painted.
 */
#include "qelt2/widgets/text_edit/multiline_edit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/testing/fixed_measurer.h"
#include "qelt2/widgets/text_edit/testing/memory_clipboard.h"

namespace qelt2::widgets::text_edit {
namespace {

using widgets::testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// Numbers joined by newlines with none at the end, so the text has exactly `count` lines: 3 gives
// "1\n2\n3". Row r, counted from zero, then reads r + 1. A count of zero gives an empty text.
std::string numbered_lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? "\n" : "") + std::to_string(i);
  return text;
}

// The editor as the root of a tree whose viewport is as high as `rows` rows; every character
// is 10 px wide.
struct Editor {
  // The height is the rows at 20 px plus 8 px above and below: six rows make 136.
  explicit Editor(MultilineTextEdit edit, std::size_t rows = 6, float width = 400)
      : h({.viewport = {width, static_cast<float>(rows) * 20 + 16}, .measurer = false}) {
    // Services go in before the mount, so the element already finds this measurer and clipboard
    // when it is attached.
    h.tree.set_services({.text_measurer = measurer, .clipboard = clipboard});
    // The callback captures `this`, so an Editor has to stay at the address where it was
    // constructed; copying or moving one would leave the callback writing to the old object.
    const MultilineTextEdit configured = std::move(edit).with_rows(rows).with_on_change(
        Callback<const std::string&>([this](const std::string& t) { changes.push_back(t); }));
    // The id is needed by e() and focus(), and the frame after the mount lays the editor out
    // before a test asks for rows or positions.
    id = h.mount(configured);
    h.frame();
  }
  MultilineTextEditElement& e() { return h.element<MultilineTextEditElement>(id); }
  // Focus lives in two places, the tree's input state and the element itself. Both are set here,
  // so that keys sent through the tree reach an element that believes it is focused.
  void focus() {
    h.tree.input().focused = id;
    h.tree.deliver_event(id, {InputEvent::FocusGained{}});
  }
  // The modifiers hold for this one key press and are reset afterwards, so a Ctrl or Shift cannot
  // leak into the next event. The result tells whether the widget took the key, which is not the
  // same as whether it changed anything.
  bool key(KeyCode code, widget::Modifiers mods = {}) {
    h.tree.input().modifiers = mods;
    const bool handled = h.send({InputEvent::KeyDown{code}});
    h.tree.input().modifiers = {};
    return handled;
  }
  // Sent at a point inside the default 136 px viewport. A negative delta scrolls towards the end
  // of the text, a positive one towards the start.
  bool wheel(float delta) { return h.send({InputEvent::MouseWheel{delta, 0, {100, 50}}}); }
  // Line and column, both counted from zero; the column counts characters, not bytes.
  std::pair<std::size_t, std::size_t> caret() { return {e().caret_line(), e().caret_column()}; }

  // `h` is declared after the services and `changes`, so it is destroyed before them and the
  // mounted callback never outlives the vector it writes to.
  std::shared_ptr<testing::FixedMeasurer> measurer = std::make_shared<testing::FixedMeasurer>();
  std::shared_ptr<testing::MemoryClipboard> clipboard = std::make_shared<testing::MemoryClipboard>();
  std::vector<std::string> changes;
  WidgetHarness h;
  NodeId id = 0;
};

using Position = std::pair<std::size_t, std::size_t>;

// With no height limit the editor asks for its six rows, 6 * 20 + 16 = 136. Given 300 px it takes
// them all, and (300 - 16) / 20 = 14.2 leaves 14 whole rows. The caret starts at the end of the
// text, here on the empty line after the newline.
TEST(MultilineTextEdit, IsRowsHighUnboundedAndFillsABoundedHeight) {
  Editor ed(MultilineTextEdit("a\n"));
  EXPECT_EQ(ed.caret(), (Position{1, 0}));
  auto& e = ed.e();
  EXPECT_EQ(e.measure({.max_width = 300, .max_height = INFINITY}).height, 136);
  EXPECT_EQ(e.measure({.max_width = 300, .max_height = 300}).height, 300);
  EXPECT_EQ(e.visible_rows(), 14u);
}

// Ten lines with six in view leave four rows to scroll. A delta of -3 still moves one row, so the
// size of the delta does not count. At an end the event is refused, which leaves it free for
// something else to scroll.
TEST(MultilineTextEdit, TheWheelScrollsOneRowAndGivesUpAtEitherEnd) {
  Editor ed(MultilineTextEdit(numbered_lines(10)));
  EXPECT_EQ(ed.e().visible_rows(), 6u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ed.wheel(-3));
  EXPECT_FALSE(ed.wheel(-1));
  EXPECT_EQ(ed.e().scroll_top(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(ed.wheel(1));
  EXPECT_FALSE(ed.wheel(1));
  EXPECT_EQ(ed.e().scroll_top(), 0u);
  // y = 500 lies below the 136 px viewport, so the editor does not take the event although it
  // could scroll.
  EXPECT_FALSE(ed.h.send({InputEvent::MouseWheel{-1, 0, {100, 500}}}));
}

// Sixty lines, six in view: a 20 px thumb over a 120 px track at x 391..397, 54 rows to scroll.
TEST(MultilineTextEdit, TheThumbDragsByWholeRowsAndATrackPressJumpsThereWithoutDragging) {
  Editor ed(MultilineTextEdit(numbered_lines(60)));
  ed.h.frame();
  EXPECT_NE(ed.h.dump().find("rect 391,8 6x20 #9ca3af66 r=3"), std::string::npos) << ed.h.dump();
  EXPECT_EQ(ed.h.dump().find("6x120"), std::string::npos) << "no track at rest";
  // Hovering near the bar is enough to show the track and to paint the thumb more opaque.
  ed.h.move_to(388, 100);  // within the zone's 4 px before the track
  ed.h.frame();
  EXPECT_NE(ed.h.dump().find("rect 391,8 6x120 #80808033 r=3"), std::string::npos) << ed.h.dump();
  EXPECT_NE(ed.h.dump().find("rect 391,8 6x20 #9ca3afb3 r=3"), std::string::npos) << ed.h.dump();
  // The press lands 10 px into the thumb, and the drag keeps that grip: 50 px of movement over 120
  // - 20 = 100 px of free travel gives 50 / 100 * 54 = 27 rows. The thumb is then painted at 8 +
  // 50 = 58.
  EXPECT_TRUE(ed.h.press(394, 18));
  EXPECT_TRUE(ed.h.move_to(394, 68));  // half way down the free travel
  EXPECT_EQ(ed.e().scroll_top(), 27u);
  ed.h.frame();
  EXPECT_NE(ed.h.dump().find("rect 391,58 6x20 #858b95e"), std::string::npos) << ed.h.dump();
  // Far below the track the drag stops at the last scroll position instead of running past it.
  EXPECT_TRUE(ed.h.move_to(394, 500));
  EXPECT_EQ(ed.e().scroll_top(), 54u);
  EXPECT_TRUE(ed.h.release(394, 500));
  EXPECT_FALSE(ed.e().focused());  // the bar is no place for the caret
  // Beside the thumb: round((y - 8) / 120 * 54), and the pointer then moves nothing.
  EXPECT_TRUE(ed.h.press(394, 68));
  EXPECT_EQ(ed.e().scroll_top(), 27u);
  ed.h.move_to(394, 100);
  EXPECT_EQ(ed.e().scroll_top(), 27u);
  ed.h.release(394, 100);
  EXPECT_TRUE(ed.h.press(388, 20));
  EXPECT_EQ(ed.e().scroll_top(), 5u);  // 5.4 rounds down
  ed.h.release(388, 20);
  // Nothing in the tree is left animating once the pointer has let go.
  EXPECT_TRUE(ed.h.tree.animating().empty());
}

// The scroll position sits at the end first: 12 lines give 12 - 6 = 6. One wheel step up leaves it
// at 5, and two more lines do not move it. Three steps down reach 8, the end for 14 lines, so the
// next update follows to 16 - 6 = 10.
TEST(MultilineTextEdit, AReadOnlyLogStopsFollowingWhileTheUserHasScrolledUp) {
  Editor ed(MultilineTextEdit(numbered_lines(10)).with_read_only(true));
  EXPECT_EQ(ed.e().scroll_top(), 4u);
  const auto lines = [&](int n) {
    ed.h.update(MultilineTextEdit(numbered_lines(n)).with_read_only(true).with_rows(6));
    ed.h.frame();
  };
  lines(12);
  EXPECT_EQ(ed.e().scroll_top(), 6u);
  ed.wheel(1);
  lines(14);
  EXPECT_EQ(ed.e().scroll_top(), 5u) << "the user's place is kept";
  for (int i = 0; i < 3; ++i) ed.wheel(-1);
  lines(16);
  EXPECT_EQ(ed.e().scroll_top(), 10u) << "back at the end it follows again";
}

// The editor starts with one line and is reconciled to ten, and it must already stand at the end,
// 10 - 6 = 4, with no frame in between. Editing keys and Escape are refused, while moving,
// selecting and copying still work.
TEST(MultilineTextEdit, AReadOnlyLogFollowsItsEndAndRefusesEdits) {
  Editor ed(MultilineTextEdit("1").with_read_only(true).with_line_numbers(true).with_wrap(true));
  ed.h.tree.reconcile(ed.id, MultilineTextEdit(numbered_lines(10)).with_read_only(true).with_rows(6));
  EXPECT_EQ(ed.e().scroll_top(), 4u);
  ed.focus();
  for (const KeyCode k : {KeyCode::Enter, KeyCode::Backspace, KeyCode::Delete, KeyCode::Escape}) {
    EXPECT_FALSE(ed.key(k)) << static_cast<int>(k);
  }
  EXPECT_FALSE(ed.key(KeyCode::X, {.ctrl = true}));
  EXPECT_FALSE(ed.key(KeyCode::V, {.ctrl = true}));
  EXPECT_FALSE(ed.h.send({InputEvent::CharInput{U'z'}}));
  EXPECT_TRUE(ed.key(KeyCode::Up));
  EXPECT_TRUE(ed.key(KeyCode::Home));
  EXPECT_TRUE(ed.key(KeyCode::A, {.ctrl = true}));
  EXPECT_TRUE(ed.key(KeyCode::C, {.ctrl = true}));
  // The copied text doubles as proof that none of the refused keys altered the contents.
  EXPECT_EQ(ed.clipboard->content, numbered_lines(10));
  EXPECT_TRUE(ed.changes.empty());
}

// Each case places the caret, plays its steps and compares text and caret. The Cyrillic cases tell
// characters from bytes: joining after "ещё" gives column 3, although that word takes six bytes.
// Moving up from column 3 onto the one-character line "x" stops at its end, column 1.
TEST(MultilineTextEdit, EditingKeysChangeLinesAndTheCaret) {
  struct Step {
    KeyCode key;
    widget::Modifiers mods;
  };
  struct Case {
    const char* name;
    std::string text;
    Position start;
    std::vector<Step> steps;
    std::string result;
    Position caret;
  };
  const std::vector<Case> cases{
      {"backspace joins lines", "ab\nещё\nx", {2, 0}, {{KeyCode::Backspace, {}}}, "ab\nещёx", {1, 3}},
      {"backspace at the start", "ab", {0, 0}, {{KeyCode::Backspace, {}}}, "ab", {0, 0}},
      {"delete joins the next line", "ab\ncd", {0, 2}, {{KeyCode::Delete, {}}}, "abcd", {0, 2}},
      {"enter splits", "ещё", {0, 1}, {{KeyCode::Enter, {}}}, "е\nщё", {1, 0}},
      {"left crosses lines", "ab\ncd", {1, 0}, {{KeyCode::Left, {}}}, "ab\ncd", {0, 2}},
      {"right crosses lines", "ab\ncd", {0, 2}, {{KeyCode::Right, {}}}, "ab\ncd", {1, 0}},
      {"up keeps the column", "abcd\nx\nabcd", {2, 3}, {{KeyCode::Up, {}}}, "abcd\nx\nabcd", {1, 1}},
      {"select all then type", "ab\ncd", {0, 0}, {{KeyCode::A, {.ctrl = true}}, {KeyCode::Delete, {}}}, "", {0, 0}},
      {"left collapses a selection", "abcd", {0, 3},
       {{KeyCode::Left, {.shift = true}}, {KeyCode::Left, {.shift = true}}, {KeyCode::Left, {}}}, "abcd", {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh editor for each case, so neither a selection nor a scroll position carries over.
    Editor ed{MultilineTextEdit(c.text)};
    ed.focus();
    // Place the caret with the keys: to the start, then down and right.
    ed.key(KeyCode::A, {.ctrl = true});
    // Left collapses the whole-text selection to its start, offset 0, from which the steps below
    // count.
    ed.key(KeyCode::Left);
    while (ed.e().caret_line() > 0) ed.key(KeyCode::Up);
    ed.key(KeyCode::Home);
    for (std::size_t i = 0; i < c.start.first; ++i) ed.key(KeyCode::Down);
    ed.key(KeyCode::Home);
    for (std::size_t i = 0; i < c.start.second; ++i) ed.key(KeyCode::Right);
    // Stops the test here, because a caret in the wrong place would make the outcome of the steps
    // meaningless.
    ASSERT_EQ(ed.caret(), c.start);
    // The key counts as handled even where it changes nothing, as with Backspace at the start of
    // the text.
    for (const Step& s : c.steps) EXPECT_TRUE(ed.key(s.key, s.mods));
    EXPECT_EQ(ed.e().text(), c.result);
    EXPECT_EQ(ed.caret(), c.caret);
  }
}

// Shift+Left at offset 0 cannot move, yet it drops an anchor there, so that later extending moves
// have a starting point. With submit on Enter, plain Enter no longer splits the line and
// Shift+Enter does so in its place.
TEST(MultilineTextEdit, ShiftLeftAtTheStartAnchorsThereAndEnterMaySubmit) {
  std::vector<std::string> submits;
  Editor ed(MultilineTextEdit("ab").with_submit_on_enter(true));
  ed.focus();
  ed.key(KeyCode::Home);
  EXPECT_TRUE(ed.key(KeyCode::Left, {.shift = true}));
  EXPECT_EQ(ed.caret(), (Position{0, 0}));
  EXPECT_EQ(ed.e().selection().anchor, 0u);
  EXPECT_TRUE(ed.key(KeyCode::Enter));  // no callback: nothing happens
  EXPECT_EQ(ed.e().text(), "ab");
  EXPECT_TRUE(ed.changes.empty());
  EXPECT_TRUE(ed.key(KeyCode::Enter, {.shift = true}));
  EXPECT_EQ(ed.e().text(), "\nab");
}

TEST(MultilineTextEdit, PastesKeepCarriageReturnsAndScrollToTheCaretWhileTypingDoesNot) {
  Editor ed(MultilineTextEdit(numbered_lines(10)));
  ed.focus();
  ed.key(KeyCode::A, {.ctrl = true});
  ed.key(KeyCode::Left);
  EXPECT_EQ(ed.e().scroll_top(), 0u);
  // Nine steps down reach row 9, and the view follows just far enough to show it as the last of
  // six rows: 9 - 5 = 4.
  for (int i = 0; i < 9; ++i) ed.key(KeyCode::Down);
  ed.key(KeyCode::End);
  EXPECT_EQ(ed.e().scroll_top(), 4u);
  // Scrolls the caret out of view on purpose: the typed and the composed character must both go in
  // at the caret while the view stays at row 0.
  for (int i = 0; i < 4; ++i) ed.wheel(1);
  ed.h.send({InputEvent::CharInput{U'ё'}});
  ed.h.send({InputEvent::ImeCommit{"你"}});
  EXPECT_EQ(ed.e().scroll_top(), 0u);
  EXPECT_EQ(ed.changes.back(), numbered_lines(9) + "\n10ё你");
  ed.clipboard->content = "x\r\ny";
  ed.key(KeyCode::V, {.ctrl = true});
  // The "\r" stays in the text and only the "\n" starts a row, giving eleven rows. The caret is
  // then on row 10, and the paste brings it into view with 10 - 5 = 5.
  EXPECT_EQ(ed.e().text(), numbered_lines(9) + "\n10ё你x\r\ny");
  EXPECT_EQ(ed.e().row_count(), 11u);
  EXPECT_EQ(ed.e().scroll_top(), 5u);
  // An unfinished composition is accepted as input but does not become part of the text.
  EXPECT_TRUE(ed.h.send({InputEvent::ImePreedit{"zz", std::nullopt}}));
  EXPECT_EQ(ed.e().text().find("zz"), std::string::npos);
}

TEST(MultilineTextEdit, ACaretAtARowBreakBelongsToTheLaterRow) {
  // 400 wide, minus the 8 px inset and the 8 px reserve: rows of 38 characters.
  Editor ed(MultilineTextEdit(std::string(38, 'a') + "bbbb\nc").with_wrap(true));
  ASSERT_EQ(ed.e().row_count(), 3u);
  ed.focus();
  ed.key(KeyCode::Up);
  ed.key(KeyCode::Up);
  ed.key(KeyCode::End);
  EXPECT_EQ(ed.caret(), (Position{0, 38}));  // End of the first row is the start of the second
  ed.h.frame();
  const std::string dump = ed.h.dump();
  // Painted at y = 8 + 20 = 28, the second row, although End was pressed on the first. Down
  // therefore leads to "c", and Home stays at column 38, the start of that second row.
  EXPECT_NE(dump.find("caret \"\"@0 8,28"), std::string::npos) << dump;
  EXPECT_TRUE(ed.key(KeyCode::Down));
  EXPECT_EQ(ed.caret(), (Position{1, 0}));
  EXPECT_TRUE(ed.key(KeyCode::Up));
  EXPECT_EQ(ed.caret(), (Position{0, 38}));
  EXPECT_TRUE(ed.key(KeyCode::Home));
  EXPECT_EQ(ed.caret(), (Position{0, 38}));
}

// Positions round to the nearest gap between characters: 21 px is 2.1 and gives column 2, while 45
// px is 4.5 and gives column 5, which selects "ё р". The double click at 62 px lands before the
// "w" and takes the whole word.
TEST(MultilineTextEdit, PressesPlaceTheCaretDragsSelectAndDoubleClicksTakeAWord) {
  Editor ed(MultilineTextEdit("hello world\nещё раз"));
  EXPECT_TRUE(ed.h.press(8 + 21, 8 + 25));  // row 1, 2.1 characters in
  EXPECT_TRUE(ed.e().focused());
  EXPECT_EQ(ed.caret(), (Position{1, 2}));
  ed.h.move_to(8 + 45, 8 + 25);
  ed.h.release(8 + 45, 8 + 25);
  EXPECT_EQ(ed.e().selection().selected_text(ed.e().text(), ed.e().caret_offset()), "ё р");
  ed.h.send({InputEvent::DoubleClick{widget::MouseButtonKind::Left, {8 + 62, 10}}});
  EXPECT_EQ(ed.e().selection().selected_text(ed.e().text(), ed.e().caret_offset()), "world");
  // A right press is not taken, but it still ends focus and drops the selection.
  EXPECT_FALSE(ed.h.send({InputEvent::MouseDown{widget::MouseButtonKind::Right, {20, 20}}}));
  EXPECT_FALSE(ed.e().focused());
  EXPECT_EQ(ed.e().selection().anchor, std::nullopt);
}

// The gutter takes 40 px, so text starts at 8 + 40 = 48 and 400 - 48 - 8 = 344 px remain for it.
// Focus alone removes the placeholder, even while the text is still empty.
TEST(MultilineTextEdit, ShowsThePlaceholderUntilFocusedAndLineNumbersInTheGutter) {
  Editor ed(MultilineTextEdit().with_placeholder("Журнал").with_line_numbers(true));
  std::string dump = ed.h.dump();
  EXPECT_NE(dump.find("text \"Журнал\" 48,8 344x20 #37415180"), std::string::npos) << dump;
  EXPECT_NE(dump.find("border=#d1d5dbff/1"), std::string::npos) << dump;
  ed.focus();
  ed.h.frame();
  dump = ed.h.dump();
  EXPECT_EQ(dump.find("Журнал"), std::string::npos) << dump;
  EXPECT_NE(dump.find("text \"1\" 4,8 28x20 #37415166 size=12 align=6"), std::string::npos) << dump;
  EXPECT_NE(dump.find("caret \"\"@0 48,8 h=20 #3b82f6ff"), std::string::npos) << dump;
  EXPECT_EQ(ed.h.tree.input().ime_text, "");
}

// The element, the tree and the input method request must agree; otherwise the tree would go on
// sending keys to an editor that has let go.
TEST(MultilineTextEdit, EscapeLetsTheFocusGoInTheTreeToo) {
  Editor ed(MultilineTextEdit("ab"));
  ed.focus();
  EXPECT_TRUE(ed.key(KeyCode::Escape));
  EXPECT_FALSE(ed.e().focused());
  EXPECT_EQ(ed.h.tree.input().focused, std::nullopt);
  EXPECT_FALSE(ed.h.tree.input().ime_request->enable);
}

}  // namespace
}  // namespace qelt2::widgets::text_edit
