/*
 * Drives a mounted picker with presses at the rectangles the element itself reports, then checks
 * the edited time, the reported picks and the drawn dump. The tests keep two values apart: the
 * time being edited in the popup and the selection, which only a press on OK replaces. A frame
 * must run after mounting, so that the field has bounds to press, and again before a dump is read,
 * so that the latest state is drawn.
 */
#include "qelt2/widgets/pickers/time_picker.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::pickers {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;
using namespace std::chrono_literals;

// Records every reported time in order. The callback captures this object's address, and pickers
// hold copies of that callback, so a Picks must stay where it is while a picker made from it
// lives; a copied Picks would still write to the first one's log.
struct Picks {
  std::vector<PickerTime> log;
  Callback<PickerTime> on_change{[this](PickerTime t) { log.push_back(t); }};
};

// The 24-hour form is the default here, while the widget's own default is the 12-hour form.
TimePicker picker(Picks& p, std::optional<PickerTime> selected = std::nullopt, bool use_24h = true) {
  return TimePicker()
      .with_placeholder("Pick a time")
      .with_width({PickerWidth::Kind::Pixels, 200})
      .with_selected(selected)
      .with_use_24h(use_24h)
      .with_on_change(p.on_change);
}

// One picker at the top of a 400 × 400 window, opened.
struct Open {
  // The press at (20, 20) falls inside the 200 wide field at the top left corner, so each test
  // starts with the popup open.
  explicit Open(std::optional<PickerTime> selected = std::nullopt, bool use_24h = true)
      : h({.viewport = {400, 400}}) {
    h.mount(Column(picker(p, selected, use_24h)));
    h.frame();
    h.press(20, 20);
  }
  TimePickerElement& time() { return h.element<TimePickerElement>("TimePicker"); }
  // The rectangle is read before the press because OK closes the popup. The result is that of the
  // press, since the parts act as the button goes down; the release ends the hold, so an arrow
  // steps once per click.
  bool click(TimePart part) {
    const Rect r = time().part_rect(part);
    const bool handled = h.press(r.x + r.width / 2, r.y + r.height / 2);
    h.release(r.x + r.width / 2, r.y + r.height / 2);
    return handled;
  }
  // Sends no release: the press alone starts the typing.
  bool click_number(TimeColumn column) {
    const Rect r = time().number_box(column);
    return h.press(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Keys and characters are addressed to the picker's node, wherever the pointer is.
  bool key(KeyCode code) { return h.tree.deliver_event(*h.find("TimePicker"), {InputEvent::KeyDown{code}}); }
  bool type(char32_t ch) { return h.tree.deliver_event(*h.find("TimePicker"), {InputEvent::CharInput{ch}}); }

  // Declared before the harness, so it is destroyed after it and the callback's target outlives
  // the mounted picker.
  Picks p;
  WidgetHarness h;
};

TEST(TimePicker, ArrowsWrapAroundAndOnlyOkChangesTheSelection) {
  // 0:59 sits on both edges: hour 0 steps down to 23, and minute 59 steps up to 0 without carrying
  // into the hour.
  Open o(PickerTime{0, 59});
  EXPECT_TRUE(o.click(TimePart::HourDown));
  EXPECT_EQ(o.time().edit_time(), (PickerTime{23, 59}));
  EXPECT_TRUE(o.click(TimePart::MinuteUp));
  EXPECT_EQ(o.time().edit_time(), (PickerTime{23, 0}));
  EXPECT_EQ(o.time().selected(), (PickerTime{0, 59}));
  EXPECT_TRUE(o.p.log.empty());
  EXPECT_TRUE(o.click(TimePart::Ok));
  EXPECT_FALSE(o.time().is_open());
  EXPECT_TRUE(o.h.tree.overlays().empty());
  EXPECT_EQ(o.p.log, (std::vector<PickerTime>{{23, 0}}));
  // No new widget value is mounted after OK, so the field shows 23:00 because the element took the
  // choice itself.
  o.h.frame();
  EXPECT_NE(o.h.dump().find("text \"23:00\""), std::string::npos) << o.h.dump();
}

TEST(TimePicker, AHeldArrowStepsAtOnceAfterFourTenthsThenEveryEightyMilliseconds) {
  Open o(PickerTime{8, 10});
  const Rect up = o.time().part_rect(TimePart::MinuteUp);
  // The press steps at once, from 10 to 11, and starts the wait for the first repeat.
  o.h.press(up.x + 4, up.y + 4);
  auto& time = o.time();
  EXPECT_EQ(time.edit_time().minute, 11u);
  EXPECT_TRUE(time.is_animating());
  time.tick(399ms);
  EXPECT_EQ(time.edit_time().minute, 11u);
  // This completes 399 + 1 = 400 ms, the delay before the first repeat; from here the interval is
  // 80 ms.
  time.tick(1ms);
  EXPECT_EQ(time.edit_time().minute, 12u);
  time.tick(79ms);
  EXPECT_EQ(time.edit_time().minute, 12u);
  time.tick(1ms);
  EXPECT_EQ(time.edit_time().minute, 13u);
  // One long tick makes up all the steps it covers: 400 / 80 = 5, so 13 becomes 18.
  time.tick(400ms);
  EXPECT_EQ(time.edit_time().minute, 18u);
  EXPECT_TRUE(o.h.release(up.x + 4, up.y + 4));
  EXPECT_FALSE(time.is_animating());
  // A full second after the release changes nothing, so no step was left pending.
  time.tick(1s);
  EXPECT_EQ(time.edit_time(), (PickerTime{8, 18}));
}

TEST(TimePicker, TwelveHourFormShowsMeridiemInsideThePopup) {
  struct Case {
    std::uint32_t hour;
    const char* field;
    const char* popup_hour;
    const char* meridiem;
  };
  // Both midnight and noon read 12 and differ only in the meridiem; 13 is the first hour that has
  // 12 taken off, and it is drawn without a leading zero.
  for (const Case& c : {Case{0, "12:00 AM", "12", "AM"}, Case{12, "12:00 PM", "12", "PM"}, Case{13, "1:00 PM", "1", "PM"}}) {
    Open o(PickerTime{c.hour, 0}, false);
    o.h.frame();
    const std::string dump = o.h.dump();
    EXPECT_NE(dump.find(fmt::format("text \"{}\"", c.field)), std::string::npos) << dump;
    const Rect hour_box = o.time().number_box(TimeColumn::Hour);
    // Matching the rectangle as well as the text ties the number to the popup's hour box.
    EXPECT_NE(dump.find(fmt::format("text \"{}\" {},{} {}x{}", c.popup_hour, hour_box.x, hour_box.y, hour_box.width,
                                    hour_box.height)),
              std::string::npos)
        << dump;
    const Rect box = o.time().meridiem_box();
    const Rect popup = o.time().popup_rect();
    EXPECT_NE(dump.find(fmt::format("text \"{}\" {},{}", c.meridiem, box.x, box.y)), std::string::npos) << dump;
    // The meridiem must leave at least 8 pixels free at the popup's right edge.
    EXPECT_LE(box.x + box.width, popup.x + popup.width - 8);
    ASSERT_EQ(o.h.tree.overlays().size(), 1u);
    // The overlay has to be as wide as the drawn popup, or presses near its edge would miss it.
    EXPECT_EQ(o.h.tree.overlays()[0].rect.width, popup.width);
  }
}

TEST(TimePicker, TypingANumberReplacesItsDigitsOnCommit) {
  Open o(PickerTime{12, 30});
  EXPECT_FALSE(o.type(U'1'));  // nothing is typed yet
  // The click loads the current hour as text, so Backspace has digits to remove.
  EXPECT_TRUE(o.click_number(TimeColumn::Hour));
  EXPECT_EQ(o.time().typed_text(), "12");
  EXPECT_TRUE(o.type(U'5'));  // a third digit is ignored
  EXPECT_EQ(o.time().typed_text(), "12");
  o.key(KeyCode::Backspace);
  o.key(KeyCode::Backspace);
  // A character that is not a digit leaves the text empty, and the 7 then stands alone.
  o.type(U'x');
  o.type(U'7');
  EXPECT_EQ(o.time().typed_text(), "7");
  EXPECT_TRUE(o.key(KeyCode::Enter));
  EXPECT_EQ(o.time().edit_time(), (PickerTime{7, 30}));
  EXPECT_FALSE(o.time().is_animating());
  // Enter ends a typing and nothing more: with none in progress the key is left unhandled.
  EXPECT_FALSE(o.key(KeyCode::Enter));
}

TEST(TimePicker, TypedValuesAreClampedAndEscapeOrAnEmptyTextKeepsTheOldOne) {
  struct Case {
    TimeColumn column;
    std::vector<char32_t> digits;
    KeyCode end;
    PickerTime expected;
  };
  // Hour 99 is clamped to 23 and minute 99 to 59, with Tab committing just as Enter does. Escape
  // drops the typed 4, and an emptied hour falls back to 12.
  for (const Case& c : {Case{TimeColumn::Hour, {U'9', U'9'}, KeyCode::Enter, {23, 30}},
                        Case{TimeColumn::Minute, {U'9', U'9'}, KeyCode::Tab, {12, 59}},
                        Case{TimeColumn::Minute, {U'4'}, KeyCode::Escape, {12, 30}},
                        Case{TimeColumn::Hour, {}, KeyCode::Enter, {12, 30}}}) {
    Open o(PickerTime{12, 30});
    o.click_number(c.column);
    o.key(KeyCode::Backspace);
    o.key(KeyCode::Backspace);
    for (const char32_t d : c.digits) o.type(d);
    o.key(c.end);
    EXPECT_EQ(o.time().edit_time(), c.expected);
  }
}

TEST(TimePicker, APressOutsideClosesWithoutReportingAndOkLaterReportsWhatWasLeft) {
  Open o(PickerTime{6, 0});
  // Takes the hour from 6 to 7, so that both an arrow step and a typed minute have to survive the
  // closing.
  o.click(TimePart::HourUp);
  o.click_number(TimeColumn::Minute);
  o.key(KeyCode::Backspace);
  o.type(U'5');
  o.h.press(390, 390);  // commits the typing, closes
  EXPECT_FALSE(o.time().is_open());
  EXPECT_TRUE(o.h.tree.overlays().empty());
  EXPECT_TRUE(o.p.log.empty());
  // Opening again goes on from 7:05 and does not return to the selected 6:00, which is why OK
  // reports 7:05.
  o.h.press(20, 20);
  o.click(TimePart::Ok);
  EXPECT_EQ(o.p.log, (std::vector<PickerTime>{{7, 5}}));
  EXPECT_FALSE(o.h.press(390, 390));  // closed: not handled
}

TEST(TimePicker, HoverMarksTheArrowAndTheCursorFollowsTheParts) {
  Open o(PickerTime{10, 0});
  const Rect down = o.time().part_rect(TimePart::HourDown);
  EXPECT_TRUE(o.h.move_to(down.x + 4, down.y + 4));
  o.h.frame();
  // The highlight is looked for at the arrow's own corner, so a fill drawn for another part cannot
  // satisfy it.
  EXPECT_NE(o.h.dump().find(fmt::format("rect {},{} 72x32 #f3f4f6ff r=6", down.x, down.y)), std::string::npos)
      << o.h.dump();
  EXPECT_EQ(o.h.tree.input().cursor, CursorIcon::Pointer);
  const Rect number = o.time().number_box(TimeColumn::Minute);
  o.h.move_to(number.x + 4, number.y + 4);
  EXPECT_EQ(o.h.tree.input().cursor, CursorIcon::Text);
  // Over neither the field nor the popup the move is left unhandled, even though the popup is
  // open.
  EXPECT_FALSE(o.h.move_to(390, 390));
}

TEST(TimePicker, ItsBoxesTakeTheSheetsPartEntries) {
  Picks p;
  WidgetHarness h({.sheet = "TimePicker { --number-background: #ff0000; --typed-number-border-color: #00ff00; "
                            "--arrow-hover-background: #0000ff; --ok-button-radius: 3; }",
                   .viewport = {400, 400}});
  h.mount(Column(picker(p)));
  h.frame();
  h.press(20, 20);
  auto& time = h.element<TimePickerElement>("TimePicker");
  const Rect up = time.part_rect(TimePart::HourUp);
  // Hovers the hour arrow first. The later press on the minute must leave that hover in place,
  // because a single dump is checked for both.
  h.move_to(up.x + 2, up.y + 2);
  const Rect minute = time.number_box(TimeColumn::Minute);
  h.press(minute.x + 2, minute.y + 2);
  h.frame();
  const std::string dump = h.dump();
  const Rect ok = time.part_rect(TimePart::Ok);
  // The line break in the pattern means that nothing follows the radius, so this box has no
  // border.
  EXPECT_NE(dump.find("#ff0000ff r=8\n"), std::string::npos) << dump;  // the hour, not typed in
  EXPECT_NE(dump.find("r=8 border=#00ff00ff/2"), std::string::npos) << dump;
  EXPECT_NE(dump.find(fmt::format("rect {},{} {}x{} #0000ffff r=6", up.x, up.y, up.width, up.height)), std::string::npos)
      << dump;
  // Only the radius comes from the sheet here; the fill keeps its default colour.
  EXPECT_NE(dump.find(fmt::format("rect {},{} {}x{} #3b82f6ff r=3", ok.x, ok.y, ok.width, ok.height)), std::string::npos)
      << dump;
}

}  // namespace
}  // namespace qelt2::widgets::pickers
