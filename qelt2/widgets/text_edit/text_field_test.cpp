/*
 * Drives a text field through a real widget tree and checks what comes out: its text, caret,
 * selection, callbacks, clipboard, input-method state and the textual dump of what was painted.
 * Most tests build the Field fixture, which mounts one field 200 px wide, normally focuses it, and
 * turns short key scripts into input events. Edits show up in the element at once, while the dump
 * reflects the last frame, so tests call frame() before reading it. Text offsets are UTF-8 bytes,
 * not characters, which is why Cyrillic and Chinese samples give larger numbers than their letter
 * counts.
 */
#include "qelt2/widgets/text_edit/text_field.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/split.h"
#include "qelt2/core/utf8.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/testing/memory_clipboard.h"

namespace qelt2::widgets::text_edit {
namespace {

using containers::Column;
using widgets::testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// With it a pointer position can be computed by hand: the boundary after character n lies at 12 +
// n * 8.4, since the text starts 12 px inside the box.
constexpr float kAdvance = 14 * 0.6f;  // the estimate without a measurer

// A field in a column, without a measurer, so that every character is 8.4 px wide; the
// events go through the tree as the window sends them.
struct Field {
  // The width and both callbacks set here replace any that the caller put on the field; the other
  // settings, such as password or read-only, pass through. The callbacks capture this, so a Field
  // has to stay where it was constructed.
  explicit Field(TextField field, bool focus = true) : h({.measurer = false}) {
    // Takes the harness's services and swaps only the clipboard, so the others stay as the harness
    // set them up.
    widget::tree::TreeServices services = h.tree.services();
    services.clipboard = clipboard;
    h.tree.set_services(services);
    TextField configured = std::move(field)
                .with_width({200, zss::LengthUnit::Px})
                .with_on_change(Callback<const std::string&>([this](const std::string& t) { changes.push_back(t); }))
                .with_on_submit(Callback<const std::string&>([this](const std::string& t) { submits.push_back(t); }));
    h.mount(Column(std::move(configured)));
    h.frame();
    id = h.find("TextField").value();
    // The parameter hides the method of the same name, hence the explicit this.
    if (focus) this->focus();
  }

  // Two steps: the tree's record of the focused node and the event that tells the element. Setting
  // only the first would leave the element unaware that it has the focus.
  void focus() {
    h.tree.input().focused = id;
    h.tree.deliver_event(id, {InputEvent::FocusGained{}});
  }
  // Looks the element up by id at each call, so no reference is held across a reconcile.
  TextFieldElement& e() { return h.element<TextFieldElement>(id); }
  // Modifiers live in the tree's input state, not in the event, so they are set around the send
  // and cleared afterwards. Left set, Ctrl would make the characters typed next be refused.
  bool key(KeyCode code, widget::Modifiers mods = {}) {
    h.tree.input().modifiers = mods;
    const bool handled = h.send({InputEvent::KeyDown{code}});
    h.tree.input().modifiers = {};
    return handled;
  }
  void type(std::string_view text) {
    // decode_at moves the index past the character it reads, so the loop needs no step of its own
    // and sends one event per code point, not per byte.
    for (std::size_t at = 0; at < text.size();) h.send({InputEvent::CharInput{utf8::decode_at(text, at)}});
  }
  // Runs a script of space-separated steps: a key name ("Left"), with "S-" for Shift and "C-"
  // for Ctrl ("S-Right", "C-a"), or "'text" to type the text.
  void run(std::string_view script) {
    // Steps are split at whitespace, so a script can't type a space; call type() for that.
    for (std::string_view step : split_whitespace(script)) {
      if (step.empty()) continue;
      if (step.front() == '\'') {
        type(step.substr(1));
        continue;
      }
      widget::Modifiers mods;
      // Shift is looked for before Ctrl, so both together are written "S-C-Left". With "C-S-Left"
      // the rest would be "S-Left", which key_named doesn't know.
      if (step.starts_with("S-")) mods.shift = true, step.remove_prefix(2);
      if (step.starts_with("C-")) mods.ctrl = true, step.remove_prefix(2);
      key(key_named(step), mods);
    }
  }
  // Only the keys listed can be scripted. An unknown name fails the test without stopping it, and
  // the script goes on with KeyCode::Unknown.
  static KeyCode key_named(std::string_view name) {
    static const std::vector<std::pair<std::string_view, KeyCode>> keys{
        {"Left", KeyCode::Left},   {"Right", KeyCode::Right},     {"Home", KeyCode::Home},
        {"End", KeyCode::End},     {"Backspace", KeyCode::Backspace}, {"Delete", KeyCode::Delete},
        {"Enter", KeyCode::Enter}, {"Escape", KeyCode::Escape},   {"a", KeyCode::A},
        {"c", KeyCode::C},         {"x", KeyCode::X},             {"v", KeyCode::V}};
    for (const auto& [n, k] : keys) {
      if (n == name) return k;
    }
    ADD_FAILURE() << "no key " << name;
    return KeyCode::Unknown;
  }
  // The selection is resolved against the current caret, its moving end. No selection and an empty
  // one both read as "".
  std::string selected() { return std::string(e().selection().selected_text(e().text(), e().caret()).value_or("")); }

  std::shared_ptr<testing::MemoryClipboard> clipboard = std::make_shared<testing::MemoryClipboard>();
  std::vector<std::string> changes;
  std::vector<std::string> submits;
  // Declared after the vectors and the clipboard, so it is destroyed before them: the mounted
  // field's callbacks write to those vectors.
  WidgetHarness h;
  NodeId id = 0;
};

// No width is set here, so 200 is the field's own default, while 400 is the viewport width that a
// stretching column imposes.
TEST(TextField, WithoutAWidthItTakesItsOwnUnlessStretched) {
  const struct {
    containers::CrossAlign align;
    float width;
  } table[] = {{containers::CrossAlign::Start, 200}, {containers::CrossAlign::Stretch, 400}};
  for (const auto& c : table) {
    WidgetHarness h({.viewport = {400, 300}, .measurer = false});
    h.mount(Column(TextField()).with_cross_align(c.align));
    h.frame();
    EXPECT_EQ(h.element<TextFieldElement>("TextField").bounds().width, c.width);
  }
  // In a row the width offered is unbounded; the field stays at its own.
  WidgetHarness h({.viewport = {400, 300}, .measurer = false});
  h.mount(containers::Row(TextField()));
  h.frame();
  EXPECT_EQ(h.element<TextFieldElement>("TextField").bounds().width, 200);
}

TEST(TextField, EditingScriptsGiveTextCaretAndSelection) {
  struct Case {
    std::string start;
    std::string script;
    std::string text;
    std::size_t caret;
    std::string selected;
  };
  // The caret starts at the end of the initial text. In "ещё" each letter takes two bytes: Left
  // moves from 6 to 4, Backspace removes bytes 2 to 4, and "её" remains with the caret at 2.
  // Likewise "ещё раз" is 6 + 1 + 6 = 13 bytes, so a "!" at its end leaves the caret at 14. Shift
  // steps that return to their origin leave nothing selected, so the "z" is inserted and replaces
  // nothing.
  const std::vector<Case> cases{
      {"", "'ещё", "ещё", 6, ""},
      {"ещё", "Left Backspace", "её", 2, ""},
      {"héllo", "Home Right Delete", "hllo", 1, ""},
      {"abc", "Home Backspace", "abc", 0, ""},
      {"abc", "End Delete", "abc", 3, ""},
      {"abcd", "Home S-Right S-Right S-Left S-Left 'z", "zabcd", 1, ""},
      {"abcd", "Home S-Right S-Right", "abcd", 2, "ab"},
      {"ещё раз", "S-Home", "ещё раз", 0, "ещё раз"},
      {"ещё раз", "C-a Left", "ещё раз", 0, ""},  // collapses to the start, no further
      {"ещё раз", "C-a Right '!", "ещё раз!", 14, ""},
      {"abc", "Home Left C-Right", "abc", 1, ""},  // no word moves: Ctrl moves one character
      {"abc def", "C-a 'X", "X", 1, ""},
      {"abc def", "Home S-End Backspace", "", 0, ""},
      {"abc", "C-a C-x", "", 0, ""},
  };
  for (const Case& c : cases) {
    Field f(TextField(c.start));
    f.run(c.script);
    EXPECT_EQ(f.e().text(), c.text) << c.script;
    EXPECT_EQ(f.e().caret(), c.caret) << c.script;
    EXPECT_EQ(f.selected(), c.selected) << c.script;
  }
}

// Backspace at the start and plain caret moves change no text, so they add no entry; the later
// Backspace at the end gives the third, "a".
TEST(TextField, ReportsEveryEditWithTheWholeTextAndNothingElse) {
  Field f{TextField()};
  f.type("ab");
  f.run("Home Backspace Left End Enter");
  f.run("Backspace");
  EXPECT_EQ(f.changes, (std::vector<std::string>{"a", "ab", "a"}));
  EXPECT_EQ(f.submits, (std::vector<std::string>{"ab"}));
  // Control characters are refused as text, both from the C1 range (U+0085) and plain Tab.
  EXPECT_FALSE(f.h.send({InputEvent::CharInput{U'\u0085'}}));
  EXPECT_FALSE(f.h.send({InputEvent::CharInput{U'\t'}}));
  // Set by hand because key() sends only key presses; this checks that a character arriving with
  // Ctrl held isn't typed.
  f.h.tree.input().modifiers.ctrl = true;
  EXPECT_FALSE(f.h.send({InputEvent::CharInput{U'q'}}));
  f.h.tree.input().modifiers = {};
  EXPECT_EQ(f.e().text(), "a");
  // Submitting on blur is on by default, so losing the focus reports the current text just as
  // Enter does.
  f.h.tree.deliver_event(f.id, {InputEvent::FocusLost{}});
  EXPECT_EQ(f.submits, (std::vector<std::string>{"ab", "a"}));
}

TEST(TextField, WithoutSubmitOnBlurOnlyEnterSubmits) {
  Field f{TextField().with_submit_on_blur(false)};
  f.type("ab");
  f.h.tree.deliver_event(f.id, {InputEvent::FocusLost{}});
  EXPECT_TRUE(f.submits.empty());
  f.focus();
  f.run("Enter");
  EXPECT_EQ(f.submits, (std::vector<std::string>{"ab"}));
}

TEST(TextField, CopiesCutsAndPastesOneLineThroughTheClipboard) {
  Field f(TextField("hello world"));
  f.run("C-a C-c");
  EXPECT_EQ(f.clipboard->content, "hello world");
  // Five Shift+Left steps from the end cover "world", and the cut leaves the space before it in
  // place.
  f.run("End S-Left S-Left S-Left S-Left S-Left C-x");
  EXPECT_EQ(f.clipboard->content, "world");
  EXPECT_EQ(f.e().text(), "hello ");
  // A line break becomes one space, and "\r\n" counts as a single break, so the result is "a b c"
  // without a doubled space.
  f.clipboard->content = "a\r\nb\nc";
  f.run("C-v");
  EXPECT_EQ(f.e().text(), "hello a b c");
  EXPECT_EQ(f.changes.back(), "hello a b c");

  // A failing clipboard: copy does nothing, cut still removes, paste inserts nothing.
  f.clipboard->failing = true;
  f.run("C-a C-x C-v");
  EXPECT_EQ(f.e().text(), "");
  f.clipboard->failing = false;
  // Still the earlier content, which shows that the failed cut wrote nothing even though it
  // removed the text.
  EXPECT_EQ(f.clipboard->content, "a\r\nb\nc");
}

TEST(TextField, WithoutAClipboardCopyingAndPastingDoNothing) {
  Field f(TextField("abc"));
  // Drops every service after mounting, so a field that went on using the clipboard it was mounted
  // with would be caught. The fixture's own pointer keeps that clipboard alive for counting its
  // writes.
  f.h.tree.set_services({});
  f.run("C-a C-c C-v");
  EXPECT_EQ(f.e().text(), "abc");
  EXPECT_EQ(f.clipboard->writes, 0);
}

TEST(TextField, PasswordsAreMaskedNeverCopiedAndNeverHandedToTheInputMethod) {
  Field f(TextField("abc").with_password(true), false);
  f.focus();
  const auto& request = f.h.tree.input().ime_request;
  ASSERT_TRUE(request);
  EXPECT_TRUE(request->enable);
  EXPECT_FALSE(request->prediction);
  EXPECT_EQ(f.h.tree.input().ime_text, std::nullopt);

  // Cutting a password still deletes the selection; only the write to the clipboard is withheld.
  f.run("C-a C-c C-x");
  EXPECT_EQ(f.clipboard->writes, 0);
  EXPECT_EQ(f.e().text(), "");
  f.type("pw");
  f.h.send({InputEvent::ImePreedit{"x", std::nullopt}});
  EXPECT_EQ(f.e().preedit(), std::nullopt);
  f.h.frame();
  EXPECT_NE(f.h.dump().find("text \"••\""), std::string::npos) << f.h.dump();
  // The painted caret is an offset into the bullets, not into the text: "•" takes three bytes, so
  // the caret after two characters is at 6 here but at 2 in "pw".
  EXPECT_NE(f.h.dump().find("caret \"••\"@6"), std::string::npos) << f.h.dump();
  EXPECT_EQ(f.h.dump().find("pw"), std::string::npos);
  EXPECT_EQ(f.e().accessibility()->value, std::nullopt);
}

TEST(TextField, FocusHandsTheTextToTheInputMethodAndLosingItTakesItBack) {
  Field f(TextField("ещё"), false);
  f.focus();
  auto& input = f.h.tree.input();
  ASSERT_TRUE(input.ime_request);
  EXPECT_TRUE(input.ime_request->enable);
  EXPECT_TRUE(input.ime_request->prediction);
  // The area is the text part of the box at its full height: 200 - 2 * 12 = 176 px wide, starting
  // at 12.
  EXPECT_EQ(input.ime_request->area, (Rect{12, 0, 176, 40}));
  EXPECT_EQ(input.ime_text, "ещё");
  f.h.tree.deliver_event(f.id, {InputEvent::FocusLost{}});
  EXPECT_FALSE(input.ime_request->enable);
  EXPECT_EQ(input.ime_text, std::nullopt);
}

// Leaving by Escape differs from an ordinary loss of focus: nothing is submitted, although
// submitting on blur is on.
TEST(TextField, EscapeUnfocusesTheFieldAndTellsTheTree) {
  Field f(TextField("abc"));
  EXPECT_TRUE(f.key(KeyCode::Escape));
  EXPECT_FALSE(f.e().focused());
  EXPECT_EQ(f.h.tree.input().focused, std::nullopt);
  EXPECT_FALSE(f.h.tree.input().ime_request->enable);
  EXPECT_FALSE(f.h.send({InputEvent::CharInput{U'x'}}));
  EXPECT_EQ(f.e().text(), "abc");
  EXPECT_TRUE(f.submits.empty());
}

TEST(TextField, ComposesAtTheCaretAndCommits) {
  Field f(TextField("ab"));
  f.run("Left");
  // The pair is a byte range within the composed text; 0 to 4 spans both two-byte letters. The
  // composition is drawn at the caret but isn't part of the text yet, so the caret still refers to
  // "ab" and no change is reported.
  f.h.send({InputEvent::ImePreedit{"ни", std::pair<std::uint64_t, std::uint64_t>{0, 4}}});
  f.h.frame();
  EXPECT_NE(f.h.dump().find("text \"aниb\""), std::string::npos) << f.h.dump();
  EXPECT_NE(f.h.dump().find("caret \"ab\"@1"), std::string::npos) << f.h.dump();
  EXPECT_TRUE(f.changes.empty());
  f.h.send({InputEvent::ImeCommit{"你好"}});
  EXPECT_EQ(f.e().text(), "a你好b");
  // One byte for "a" plus two Chinese characters of three bytes each.
  EXPECT_EQ(f.e().caret(), 7u);
  EXPECT_EQ(f.e().preedit(), std::nullopt);
  // Unlike a commit, which inserts at the caret, a replace swaps the whole text and puts the caret
  // at its end.
  f.h.send({InputEvent::ImeReplace{"всё"}});
  EXPECT_EQ(f.e().text(), "всё");
  EXPECT_EQ(f.e().caret(), 6u);
  EXPECT_EQ(f.changes, (std::vector<std::string>{"a你好b", "всё"}));
}

TEST(TextField, ReadOnlyMovesSelectsAndCopiesButNeverEdits) {
  Field f(TextField("abc").with_read_only(true));
  // A read-only field reports editing keys, Enter and Escape as unhandled, whereas moving,
  // selecting all and copying below count as handled.
  for (const KeyCode k : {KeyCode::Backspace, KeyCode::Delete, KeyCode::Enter, KeyCode::Escape}) {
    EXPECT_FALSE(f.key(k)) << static_cast<int>(k);
  }
  EXPECT_FALSE(f.key(KeyCode::V, {.ctrl = true}));
  EXPECT_FALSE(f.key(KeyCode::X, {.ctrl = true}));
  EXPECT_FALSE(f.h.send({InputEvent::CharInput{U'z'}}));
  EXPECT_FALSE(f.h.send({InputEvent::ImeCommit{"z"}}));
  EXPECT_TRUE(f.key(KeyCode::Left));
  EXPECT_TRUE(f.key(KeyCode::A, {.ctrl = true}));
  EXPECT_TRUE(f.key(KeyCode::C, {.ctrl = true}));
  EXPECT_EQ(f.clipboard->content, "abc");
  EXPECT_EQ(f.e().text(), "abc");
  EXPECT_TRUE(f.changes.empty() && f.submits.empty());
}

// Focused to select and copy, it still reads as a value: no caret and no focused border.
TEST(TextField, ReadOnlyShowsNoCaretNorFocusedLookButItsSelection) {
  Field f(TextField("abc").with_read_only(true));
  EXPECT_EQ(f.e().classes(), std::vector<std::string>{"read-only"});
  f.h.frame();
  std::string dump = f.h.dump();
  EXPECT_EQ(dump.find("caret"), std::string::npos) << dump;
  // In the dump "/2" is the border width that a focused editable field gets.
  EXPECT_EQ(dump.find("/2"), std::string::npos) << dump;
  f.key(KeyCode::A, {.ctrl = true});
  f.h.frame();
  dump = f.h.dump();
  EXPECT_NE(dump.find("selection"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("caret"), std::string::npos) << dump;
}

// A long value shown read-only is drawn whole from its start and clipped to its box, as an
// editable one is: no "…"; the focused field scrolls it like any other.
TEST(TextField, AReadOnlyValueTooLongForItsBoxIsClippedWhole) {
  const std::string value = "Счётчик тепловой энергии на вводе здания номер сорок два";
  widgets::testing::WidgetHarness h;
  h.mount(Column(TextField(value).with_read_only(true).with_width({200, zss::LengthUnit::Px})));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("\"" + value + "\""), std::string::npos) << dump;
  EXPECT_EQ(dump.find("…"), std::string::npos) << dump;
  const auto box = h.tree.element(h.find("TextField").value())->bounds();
  // The clip is the box less 12 px on each side. The search string stops at the "x", leaving the
  // height unchecked.
  EXPECT_NE(dump.find(fmt::format("clip {},{} {}x", box.x + 12, box.y, box.width - 24)), std::string::npos) << dump;
}

TEST(TextField, PressesPlaceTheCaretDragsSelectAndDoubleClicksTakeAWord) {
  Field f(TextField("hello world"), false);
  const float left = 12;
  // One pixel past the boundary after the second character, so the nearest caret position is 2.
  // Dragging on to boundary 5 then selects bytes 2 to 5, "llo".
  EXPECT_TRUE(f.h.press(left + 2 * kAdvance + 1, 20));
  EXPECT_TRUE(f.e().focused());
  EXPECT_EQ(f.e().caret(), 2u);
  f.h.move_to(left + 5 * kAdvance, 20);
  EXPECT_TRUE(f.h.release(left + 5 * kAdvance, 20));
  EXPECT_EQ(f.selected(), "llo");

  f.h.send({InputEvent::DoubleClick{widget::MouseButtonKind::Left, {left + 2 * kAdvance, 20}}});
  EXPECT_EQ(f.selected(), "hello");
  // Past the end of the text, which stops at 12 + 11 * 8.4 = 104.4; here only the last character
  // is selected.
  f.h.send({InputEvent::DoubleClick{widget::MouseButtonKind::Left, {190, 20}}});
  EXPECT_EQ(f.selected(), "d");

  // A press of another button isn't handled, yet it takes the focus away and drops the selection.
  EXPECT_FALSE(f.h.send({InputEvent::MouseDown{widget::MouseButtonKind::Right, {20, 20}}}));
  EXPECT_FALSE(f.e().focused());
  EXPECT_EQ(f.e().selection().anchor, std::nullopt);
}

TEST(TextField, ScrollsToKeepTheCaretInsideAndBackToTheStartOnHome) {
  Field f{TextField()};
  f.type(std::string(40, 'm'));  // 336 px in a 176 px area
  const float caret_x = 40 * kAdvance;
  // 336 - 176 + 2 = 162: the scroll puts the caret at the right edge with 2 px left to draw it. No
  // frame runs after typing, so the edit itself must update the offset.
  EXPECT_FLOAT_EQ(f.e().scroll_offset_x(), caret_x - 176 + 2);
  f.run("Home");
  EXPECT_EQ(f.e().scroll_offset_x(), 0);
}

TEST(TextField, DisabledIgnoresEverythingAndDrawsFadedTextWithoutCaret) {
  Field f(TextField("abc").with_disabled(true), false);
  // Recorded as focused by hand, so that the refusals below come from the disabled field and not
  // from a lack of focus in the tree.
  f.h.tree.input().focused = f.id;
  EXPECT_FALSE(f.h.tree.deliver_event(f.id, {InputEvent::FocusGained{}}));
  EXPECT_FALSE(f.h.press(20, 20));
  EXPECT_FALSE(f.h.send({InputEvent::CharInput{U'x'}}));
  EXPECT_FALSE(f.key(KeyCode::Left));
  f.h.frame();
  const std::string dump = f.h.dump();
  // The final 80 in the colour is the alpha, about half. The 18 px line is centred in the 40 px
  // box: (40 - 18) / 2 = 11.
  EXPECT_NE(dump.find("text \"abc\" 12,11 infx18 #37415180"), std::string::npos) << dump;
  EXPECT_EQ(dump.find("caret"), std::string::npos) << dump;
  EXPECT_TRUE(f.e().accessibility()->disabled);
}

TEST(TextField, UpdatesReplaceADifferentTextOnly) {
  Field f(TextField("hello"));
  f.run("Home S-Right S-Right");
  // A rebuild with an unchanged value must not disturb the user's selection; only a differing
  // value replaces the text, moving the caret to its end (4 bytes for "ещ") and keeping the focus.
  f.h.tree.reconcile(f.id, TextField("hello"));
  EXPECT_EQ(f.selected(), "he");
  f.run("End");
  f.h.tree.reconcile(f.id, TextField("ещ"));
  EXPECT_EQ(f.e().text(), "ещ");
  EXPECT_EQ(f.e().caret(), 4u);
  EXPECT_EQ(f.e().selection().anchor, std::nullopt);
  EXPECT_TRUE(f.e().focused());
}

TEST(TextField, PaintsThePlaceholderUntilFocusedAndAFocusRing) {
  Field f(TextField().with_placeholder("Логин"), false);
  f.h.frame();
  std::string dump = f.h.dump();
  EXPECT_NE(dump.find("border=#d1d5dbff/1"), std::string::npos) << dump;
  EXPECT_NE(dump.find("text \"Логин\" 12,11 176x18 #37415180"), std::string::npos) << dump;
  EXPECT_EQ(f.e().accessibility()->placeholder, "Логин");
  f.focus();
  f.h.frame();
  dump = f.h.dump();
  // The field is still empty here: focus alone hides the placeholder.
  EXPECT_EQ(dump.find("Логин"), std::string::npos) << dump;
  EXPECT_NE(dump.find("/2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("caret \"\"@0 12,10 h=20 #3b82f6ff"), std::string::npos) << dump;
}

// Half-way through the sheet's 150 ms border transition, hovered or focused, the field draws the
// border colour the transition has reached, not the one it is going to.
TEST(TextField, HalfWayThroughItsBorderTransitionItDrawsTheColourReached) {
  struct Case {
    const char* state;
    const char* border;
  };
  // Half-way in linear light: 0.5 is 0xbc in sRGB. A focused field's border is 2 px.
  const Case cases[] = {{"hover", "border=#bc0000ff/1"}, {"focus", "border=#0000bcff/2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    WidgetHarness h({.sheet = "TextField { border: 1px solid #000000; transition: border-color 150ms linear; }"
                              " TextField:hover { border-color: #ff0000; }"
                              " TextField:focus { border-color: #0000ff; }",
                     .measurer = false});
    h.mount(Column(TextField().with_width({200, zss::LengthUnit::Px})));
    h.frame();
    ASSERT_NE(h.dump().find("border=#000000ff/1"), std::string::npos) << h.dump();
    if (std::string_view(c.state) == "hover") {
      h.move_to(10, 10);
    } else {
      const auto id = h.find("TextField").value();
      h.tree.input().focused = id;
      h.tree.deliver_event(id, {InputEvent::FocusGained{}});
    }
    h.frame();
    // 75 of 150 ms with linear timing is exactly half-way. Only the colour is listed in the
    // transition, so the focused width of 2 px shows at once.
    h.tree.tick_animations(std::chrono::milliseconds(75));
    h.frame();
    EXPECT_NE(h.dump().find(c.border), std::string::npos) << h.dump();
  }
}

}  // namespace
}  // namespace qelt2::widgets::text_edit
