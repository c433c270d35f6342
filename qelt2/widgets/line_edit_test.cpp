// The keys of the boxes typed on the line editor, each as its own widget answers them, through
// the tree's dispatch to the focused node: none selects with Shift or Ctrl+A, uses the clipboard
// or shows the input method's composition; each moves its caret only with the keys it has, and
// only the combo box and the property grid refuse characters typed with Ctrl held. The text
// field, which keeps selection and clipboard, answers the same keys for comparison.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/pickers/color_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/popup/combobox.h"
#include "qelt2/widgets/popup/multiselect.h"
#include "qelt2/widgets/property_grid/property_grid.h"
#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/text_edit/testing/memory_clipboard.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace qelt2::widgets {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// The combo box starts with "Alpha" as its text; the multiselect starts with nothing chosen.
std::vector<input::DropdownItem> items() { return {{"a", "Alpha", {}, false}, {"b", "Beta", {}, false}}; }

// With a key set the step sends that key down; without one it sends the box's own character, under
// the same modifiers.
struct Step {
  std::optional<KeyCode> key;
  bool shift = false;
  bool ctrl = false;
  char32_t typed = 0;
};

// One probe: its name and its steps; `typed` steps type the box's own character.
struct Probe {
  std::string_view name;
  std::vector<Step> steps;
};

// The order is fixed: each box lists its results by this index, and the clipboard check names
// index 5, the cut.
const std::array<Probe, 7>& probes() {
  static const std::array<Probe, 7> list{{
      {"Shift+Left, a character", {{KeyCode::Left, true}, {.key = std::nullopt, .typed = 1}}},
      {"Ctrl+A, a character", {{KeyCode::A, false, true}, {.key = std::nullopt, .typed = 1}}},
      {"Ctrl+V", {{KeyCode::V, false, true}}},
      {"Home, Backspace", {{KeyCode::Home}, {KeyCode::Backspace}}},
      {"Left, Delete", {{KeyCode::Left}, {KeyCode::Delete}}},
      {"Shift+Left, Ctrl+X", {{KeyCode::Left, true}, {KeyCode::X, false, true}}},
      {"a character typed with Ctrl held", {{.key = std::nullopt, .ctrl = true, .typed = 1}}},
  }};
  return list;
}

// One row of the table: how to make the box, open it and read its text, and what every probe must
// leave. The functions run afresh for each probe, so no probe sees another's edits.
struct TypedBox {
  std::string_view name;
  std::function<WidgetPtr()> build;
  // Brings the box to where it takes typing and gives the node that then holds the focus.
  std::function<NodeId(WidgetHarness&)> open;
  std::function<std::string(WidgetHarness&)> text;
  // A character the box accepts, so that a missing one means the key handling refused it.
  char32_t typed;
  // What each probe leaves, in the order of `probes()`.
  std::array<std::string, 7> after;
  // The composition is drawn only where it is taken.
  bool composes = false;
};

// Sets the focused node directly and delivers no FocusGained; a box that needs the event must be
// sent it separately.
NodeId focus(WidgetHarness& h, std::string_view type_name) {
  const NodeId id = h.find(type_name).value();
  h.tree.input().focused = id;
  return id;
}

// Goes through the harness's dispatch, so the focus must be set first.
void type(WidgetHarness& h, std::u32string_view text) {
  for (const char32_t ch : text) h.send({InputEvent::CharInput{ch}});
}

// The expected texts show which keys a box has. If Home works, the Backspace after it finds
// nothing to erase; if Home is ignored, the last character goes. Likewise a working Delete removes
// the character that Left stepped over.
std::vector<TypedBox> typed_boxes() {
  using property_grid::PropertyGrid;
  using property_grid::PropertyGridElement;
  // Shared by the two grid rows of the table: one field holding "ab", with the row for adding a
  // field below it.
  const auto grid = [] {
    return std::make_unique<PropertyGrid>(PropertyGrid({{"name", property_grid::TextValue{"ab"}}})
                                              .with_label_width(100)
                                              .with_width(containers::LengthSpec::px(400))
                                              .with_add_row(true));
  };
  return {
      {"Combobox", [] { return std::make_unique<popup::Combobox>(popup::Combobox(items(), "Alpha")); },
       [](WidgetHarness& h) {
         // Has Left and Right but not Home or Delete: Shift+Left puts the B before the last
         // letter, giving "AlphBa", while Home then Backspace gives "Alph".
         const NodeId id = focus(h, "Combobox");
         h.press(150, 20);
         return id;
       },
       [](WidgetHarness& h) { return h.element<popup::ComboboxElement>("Combobox").text(); }, U'B',
       {"AlphBa", "AlphaB", "Alpha", "Alph", "Alpha", "Alpha", "Alpha"}},
      {"SpinBox",
       [] {
         return std::make_unique<input::SpinBox>(
             input::SpinBox(12, 1, 100, 1).with_width({input::SpinWidth::Kind::Pixels, 140}));
       },
       [](WidgetHarness& h) {
         // Has all the caret keys: Left then 7 turns "12" into "172", and Backspace after Home
         // leaves "12". A 7 typed with Ctrl held is taken, giving "127".
         h.press(70, 20);
         return focus(h, "SpinBox");
       },
       [](WidgetHarness& h) { return h.element<input::SpinBoxElement>("SpinBox").edit_text(); }, U'7',
       {"172", "127", "12", "12", "1", "12", "127"}},
      {"TimePicker",
       [] { return std::make_unique<pickers::TimePicker>(pickers::TimePicker().with_selected(pickers::PickerTime{12, 30})); },
       [](WidgetHarness& h) {
         // Backspace is its one editing key: after Shift+Left the 7 still lands at the end, giving
         // "17".
         const NodeId id = focus(h, "TimePicker");
         h.press(20, 20);
         // The hour's box is looked up after the press at 20,20, and the next press aims at its
         // centre.
         const Rect r = h.element<pickers::TimePickerElement>("TimePicker").number_box(pickers::TimeColumn::Hour);
         h.press(r.x + r.width / 2, r.y + r.height / 2);
         // Cuts the hour from "12" to "1", the text each probe starts from.
         h.key(KeyCode::Backspace);
         return id;
       },
       [](WidgetHarness& h) { return h.element<pickers::TimePickerElement>("TimePicker").typed_text(); }, U'7',
       {"17", "17", "1", "", "1", "1", "17"}},
      {"ColorPicker", [] { return std::make_unique<pickers::ColorPicker>(pickers::PickerColor{1, 2, 3, 255}); },
       [](WidgetHarness& h) {
         const NodeId id = focus(h, "ColorPicker");
         h.press(20, 20);
         // Leaves "#01020", one digit short, so the typed A completes the colour as "#01020A". The
         // caret stays at the end whatever arrow is pressed.
         h.key(KeyCode::Backspace);
         return id;
       },
       [](WidgetHarness& h) { return h.element<pickers::ColorPickerElement>("ColorPicker").hex_text(); }, U'A',
       {"#01020A", "#01020A", "#01020", "#0102", "#01020", "#01020", "#01020A"}},
      {"Multiselect",
       [] { return std::make_unique<popup::Multiselect>(popup::Multiselect(items(), {}).with_searchable(true)); },
       [](WidgetHarness& h) {
         const NodeId id = focus(h, "Multiselect");
         h.press(50, 20);
         // The search text starts empty, so the probes need something to edit. Home is ignored
         // here, and Backspace after it leaves "a".
         type(h, U"al");
         return id;
       },
       [](WidgetHarness& h) { return h.element<popup::MultiselectElement>("Multiselect").search_text(); }, U'b',
       {"alb", "alb", "al", "a", "al", "al", "alb"}},
      {"TableView",
       [] {
         return std::make_unique<table::TableView>(
             table::TableView({table::TableColumn::fixed("A", 120)}, table::static_rows({{"ab"}})).with_editable(true));
       },
       [](WidgetHarness& h) {
         const NodeId id = focus(h, "TableView");
         // The double click opens the cell holding "ab" for editing. The line answers Backspace
         // but no caret keys, so x is appended even after Shift+Left.
         h.send({InputEvent::DoubleClick{widget::MouseButtonKind::Left, {60, 64}}});
         return id;
       },
       [](WidgetHarness& h) { return h.element<table::TableViewElement>("TableView").edit().value().line.text; }, U'x',
       {"abx", "abx", "ab", "a", "ab", "ab", "abx"}},
      {"PropertyGrid value", grid,
       [](WidgetHarness& h) {
         const NodeId id = focus(h, "PropertyGrid");
         // The labels take the first 100 px, so x = 200 falls on the value. This line has all the
         // caret keys, and an x typed with Ctrl held is refused.
         h.press(200, 16);
         return id;
       },
       [](WidgetHarness& h) { return h.element<PropertyGridElement>("PropertyGrid").edit().text; }, U'x',
       {"axb", "abx", "ab", "ab", "a", "ab", "ab"}},
      {"PropertyGrid add row", grid,
       [](WidgetHarness& h) {
         // The same grid gives its add row fewer keys than its value: Home and Delete do nothing
         // here, so the probes leave "a" and "ab" where the value leaves "ab" and "a".
         const NodeId id = focus(h, "PropertyGrid");
         h.press(50, 48);  // the add row, under the one row
         type(h, U"ab");
         return id;
       },
       [](WidgetHarness& h) { return h.element<PropertyGridElement>("PropertyGrid").add_field().text; }, U'x',
       {"axb", "abx", "ab", "a", "ab", "ab", "ab"}},
      {"TextField", [] { return std::make_unique<text_edit::TextField>(text_edit::TextField("ab")); },
       [](WidgetHarness& h) {
         const NodeId id = focus(h, "TextField");
         // focus sets just the node id, so the field is told of its focus here.
         h.tree.deliver_event(id, {InputEvent::FocusGained{}});
         // Puts the caret after "ab", where the other boxes start too. Here Shift+Left selects the
         // b, so a typed x replaces it and leaves "ax".
         h.key(KeyCode::End);
         return id;
       },
       [](WidgetHarness& h) { return h.element<text_edit::TextFieldElement>("TextField").text(); }, U'x',
       {"ax", "x", "ab7", "ab", "a", "a", "ab"}, true},
  };
}

// A fresh harness with one box mounted and opened. The clipboard starts with "7", so a paste would
// show in the text and a cut would show in the clipboard.
struct Opened {
  explicit Opened(const TypedBox& box) : h({.viewport = {400, 600}}) {
    clipboard->content = "7";
    widget::tree::TreeServices services = h.tree.services();
    services.clipboard = clipboard;
    // The services are a copy, so the changed set must be put back; this comes before the mount so
    // that the box finds the clipboard from the start.
    h.tree.set_services(services);
    h.mount(Column().child(box.build()));
    // Lays the box out first, because opening it presses at fixed positions.
    h.frame();
    id = box.open(h);
    h.frame();
  }
  void run(const Step& step, char32_t typed) {
    // Modifiers are part of the tree's input state rather than of the event, so they are set
    // before sending and cleared afterwards to keep them out of the next step.
    h.tree.input().modifiers = {.shift = step.shift, .ctrl = step.ctrl};
    if (step.key) {
      h.send({InputEvent::KeyDown{*step.key}});
    } else {
      h.send({InputEvent::CharInput{typed}});
    }
    h.tree.input().modifiers = {};
    h.frame();
  }

  std::shared_ptr<text_edit::testing::MemoryClipboard> clipboard =
      std::make_shared<text_edit::testing::MemoryClipboard>();
  WidgetHarness h;
  NodeId id = 0;
};

TEST(TypedBoxes, EachBoxAnswersOnlyItsOwnEditingKeys) {
  for (const TypedBox& box : typed_boxes()) {
    for (std::size_t p = 0; p < probes().size(); ++p) {
      SCOPED_TRACE(::testing::Message() << box.name << ": " << probes()[p].name);
      Opened o(box);
      // Keys go to the focused node, so without the right focus the texts below would prove
      // nothing; the assertion ends the test there.
      ASSERT_EQ(o.h.tree.input().focused, o.id);
      for (const Step& step : probes()[p].steps) o.run(step, box.typed);
      EXPECT_EQ(box.text(o.h), box.after[p]);
      // Only the text field cuts.
      EXPECT_EQ(o.clipboard->content, box.composes && p == 5 ? "b" : "7");
    }
  }
}

// The input method's composition is drawn only by the text field; text the window hands over
// apart from its key (its commit) is typed by every box, under the box's own rules.
TEST(TypedBoxes, OnlyTheTextFieldShowsACompositionAndEveryBoxTypesACommit) {
  for (const TypedBox& box : typed_boxes()) {
    SCOPED_TRACE(box.name);
    Opened o(box);
    const std::string before = box.text(o.h);
    // Sending reports whether the event was handled, which must hold for the text field alone.
    EXPECT_EQ(o.h.send({InputEvent::ImePreedit{"ни", std::nullopt}}), box.composes);
    o.h.frame();
    EXPECT_EQ(o.h.dump().find("ни") != std::string::npos, box.composes) << o.h.dump();
    // Even where the composition is drawn, it is not yet part of the text.
    EXPECT_EQ(box.text(o.h), before);
    o.h.send({InputEvent::ImePreedit{"", std::nullopt}});
    o.h.send({InputEvent::ImeCommit{utf8_of(box.typed)}});
    // No caret key was sent, so the commit lands at the end. No modifier is held either, so the
    // boxes that refuse characters typed with Ctrl take it too.
    EXPECT_EQ(box.text(o.h), before + utf8_of(box.typed));
  }
}

}  // namespace
}  // namespace qelt2::widgets
