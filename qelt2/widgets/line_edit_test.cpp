// The typed boxes inside the pickers, pop-ups and the spin box, built in the real tree: Ctrl+A
// and Shift select what was typed and paint it, the next character or Backspace replaces it, a
// caret move drops it, the clipboard keys copy, cut and paste under each box's own rules, and the
// input method's composition shows at the caret until its commit is typed under the same rules.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/pickers/color_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/popup/combobox.h"
#include "qelt2/widgets/popup/multiselect.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/testing/memory_clipboard.h"

namespace qelt2::widgets {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

std::vector<input::DropdownItem> items() { return {{"a", "Alpha", {}, false}, {"b", "Beta", {}, false}}; }

struct TypedBox {
  std::string_view type_name;
  std::function<WidgetPtr()> build;
  // Brings the box to where it takes typing.
  std::function<void(WidgetHarness&)> open;
  std::function<std::string(WidgetHarness&)> text;
  std::string typed_before;
  char32_t replacing;
  // What Ctrl+A, Left and then the replacing character leave, and what Shift+Left and the
  // replacing character leave; none where the box has no caret keys.
  std::optional<std::string> after_caret_move;
  std::optional<std::string> after_shift_left;
  // A clipboard text, and what pasting it over the whole text leaves.
  std::string pasted;
  std::string after_paste;
  // What marks a painted selection in the dump.
  std::string_view selection_mark = "selection \"";
  // What a commit of the clipboard text leaves, where it differs from a paste (which turns line
  // breaks into spaces).
  std::optional<std::string> after_commit{};
};

std::vector<TypedBox> typed_boxes() {
  return {
      {"Combobox", [] { return std::make_unique<popup::Combobox>(popup::Combobox(items(), "Alpha")); },
       [](WidgetHarness& h) { h.press(150, 20); },
       [](WidgetHarness& h) { return h.element<popup::ComboboxElement>("Combobox").text(); }, "Alpha", U'B',
       "BAlpha", "AlphB", "10.0.0.7", "10.0.0.7"},
      {"Multiselect",
       [] { return std::make_unique<popup::Multiselect>(popup::Multiselect(items(), {}).with_searchable(true)); },
       [](WidgetHarness& h) {
         h.press(50, 20);
         for (const char32_t c : std::u32string_view(U"al")) h.send({InputEvent::CharInput{c}});
       },
       [](WidgetHarness& h) { return h.element<popup::MultiselectElement>("Multiselect").search_text(); }, "al", U'b',
       "bal", "ab", "be\r\nta", "be ta", "selection \"", "beta"},
      {"SpinBox",
       [] {
         return std::make_unique<input::SpinBox>(
             input::SpinBox(12, 1, 100, 1).with_width({input::SpinWidth::Kind::Pixels, 140}));
       },
       [](WidgetHarness& h) { h.press(70, 20); },
       [](WidgetHarness& h) { return h.element<input::SpinBoxElement>("SpinBox").edit_text(); }, "12", U'7', "712",
       "17", "-1.5e3", "-1.53", "#3b82f64d"},  // the accent at 0.3 behind the digits
      {"ColorPicker", [] { return std::make_unique<pickers::ColorPicker>(pickers::PickerColor{1, 2, 3, 255}); },
       [](WidgetHarness& h) { h.press(20, 20); },
       [](WidgetHarness& h) { return h.element<pickers::ColorPickerElement>("ColorPicker").hex_text(); }, "#010203",
       U'#', std::nullopt, std::nullopt, "#AbC123zz", "#AbC123"},
      {"TimePicker",
       [] { return std::make_unique<pickers::TimePicker>(pickers::TimePicker().with_selected(pickers::PickerTime{12, 30})); },
       [](WidgetHarness& h) {
         h.press(20, 20);
         const Rect r = h.element<pickers::TimePickerElement>("TimePicker").number_box(pickers::TimeColumn::Hour);
         h.press(r.x + r.width / 2, r.y + r.height / 2);
       },
       [](WidgetHarness& h) { return h.element<pickers::TimePickerElement>("TimePicker").typed_text(); }, "12", U'7',
       std::nullopt, "17", "0x915", "09"},
  };
}

struct Opened {
  explicit Opened(const TypedBox& box) : h({.viewport = {400, 600}}), box(box) {
    widget::tree::TreeServices services = h.tree.services();
    services.clipboard = clipboard;
    h.tree.set_services(services);
    h.mount(Column().child(box.build()));
    h.frame();
    box.open(h);
    h.frame();
    id = h.find(box.type_name).value();
  }
  bool key(KeyCode code, bool ctrl = false, bool shift = false) {
    h.tree.input().modifiers = {.shift = shift, .ctrl = ctrl};
    const bool handled = h.tree.deliver_event(id, {InputEvent::KeyDown{code}});
    h.tree.input().modifiers = {};
    h.frame();
    return handled;
  }
  void type(char32_t ch) {
    h.tree.deliver_event(id, {InputEvent::CharInput{ch}});
    h.frame();
  }
  std::string text() { return box.text(h); }
  bool selection_painted() { return h.dump().find(box.selection_mark) != std::string::npos; }

  std::shared_ptr<text_edit::testing::MemoryClipboard> clipboard =
      std::make_shared<text_edit::testing::MemoryClipboard>();
  WidgetHarness h;
  const TypedBox& box;
  NodeId id = 0;
};

TEST(TypedBoxes, CtrlASelectsTheTypedTextAndTheNextCharacterOrBackspaceReplacesIt) {
  for (const TypedBox& box : typed_boxes()) {
    SCOPED_TRACE(box.type_name);
    {
      Opened o(box);
      ASSERT_EQ(o.text(), box.typed_before);
      EXPECT_FALSE(o.selection_painted());
      EXPECT_TRUE(o.key(KeyCode::A, true));
      EXPECT_TRUE(o.selection_painted());
      o.type(box.replacing);
      EXPECT_EQ(o.text(), std::string(1, static_cast<char>(box.replacing)));
      EXPECT_FALSE(o.selection_painted());
      o.type(box.replacing);  // the selection went with the first character
      EXPECT_EQ(o.text().size(), 2u);
    }
    {
      Opened o(box);
      o.key(KeyCode::A, true);
      o.key(KeyCode::Backspace);
      EXPECT_EQ(o.text(), "");
    }
    {
      Opened o(box);
      o.key(KeyCode::A);  // without Ctrl, A is no command
      o.key(KeyCode::Backspace);
      EXPECT_EQ(o.text(), box.typed_before.substr(0, box.typed_before.size() - 1));
    }
    if (box.after_caret_move) {
      Opened o(box);
      o.key(KeyCode::A, true);
      o.key(KeyCode::Left);
      EXPECT_FALSE(o.selection_painted());
      o.type(box.replacing);
      EXPECT_EQ(o.text(), *box.after_caret_move);
    }
    if (box.after_shift_left) {
      Opened o(box);
      o.key(KeyCode::Left, false, true);
      EXPECT_TRUE(o.selection_painted());
      o.type(box.replacing);
      EXPECT_EQ(o.text(), *box.after_shift_left);
    }
  }
}

TEST(TypedBoxes, PasteTypesTheClipboardUnderTheBoxsRulesAndCopyAndCutTakeTheSelection) {
  for (const TypedBox& box : typed_boxes()) {
    SCOPED_TRACE(box.type_name);
    Opened o(box);
    o.clipboard->content = box.pasted;
    o.key(KeyCode::A, true);
    EXPECT_TRUE(o.key(KeyCode::V, true));
    EXPECT_EQ(o.text(), box.after_paste);
    o.clipboard->content.clear();
    EXPECT_TRUE(o.key(KeyCode::C, true));  // nothing selected: nothing copied
    EXPECT_EQ(o.clipboard->content, "");
    o.key(KeyCode::A, true);
    EXPECT_TRUE(o.key(KeyCode::C, true));
    EXPECT_EQ(o.clipboard->content, box.after_paste);
    EXPECT_EQ(o.text(), box.after_paste);
    o.clipboard->content.clear();
    EXPECT_TRUE(o.key(KeyCode::X, true));
    EXPECT_EQ(o.clipboard->content, box.after_paste);
    EXPECT_EQ(o.text(), "");
    o.key(KeyCode::V, true);
    EXPECT_EQ(o.text(), box.after_paste);
  }
}

TEST(TypedBoxes, TheInputMethodComposesAtTheCaretAndItsCommitIsTypedUnderTheBoxsRules) {
  for (const TypedBox& box : typed_boxes()) {
    SCOPED_TRACE(box.type_name);
    Opened o(box);
    o.h.tree.input().focused = o.id;
    // Through the tree's dispatch, as the window hands them to the focused node.
    EXPECT_TRUE(o.h.send({InputEvent::ImePreedit{"ни", std::nullopt}}));
    o.h.frame();
    EXPECT_NE(o.h.dump().find(box.typed_before + "ни"), std::string::npos) << o.h.dump();
    EXPECT_EQ(o.text(), box.typed_before);
    EXPECT_TRUE(o.h.send({InputEvent::ImePreedit{"", std::nullopt}}));
    o.h.frame();
    EXPECT_EQ(o.h.dump().find("ни"), std::string::npos) << o.h.dump();

    o.h.send({InputEvent::ImePreedit{"x", std::nullopt}});
    o.key(KeyCode::A, true);
    o.h.send({InputEvent::ImeCommit{box.pasted}});
    o.h.frame();
    const std::string committed = box.after_commit.value_or(box.after_paste);
    EXPECT_EQ(o.text(), committed);
    EXPECT_EQ(o.h.dump().find(committed + "x"), std::string::npos) << "the commit ends the composition";
    o.h.send({InputEvent::ImeReplace{box.pasted}});
    EXPECT_EQ(o.text(), committed);
  }
}

}  // namespace
}  // namespace qelt2::widgets
