/*
 * Runs the date picker in a widget harness and checks its popup geometry, paging, picking,
 * highlighting and updates. Tests on an open calendar mostly start from Open, which mounts a
 * picker 200 wide, lays it out and presses its field. Clicks are aimed through the element's own
 * rectangles, so they follow the calendar when the month changes, while a few expected rectangles
 * are written out to pin the layout. Painting is checked by searching the text dump, which needs a
 * new frame after each change of state.
 */
#include "qelt2/widgets/pickers/date_picker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::pickers {
namespace {

using containers::Column;
using testing::WidgetHarness;

// The callback points back at this object, so it has to stay in place and outlive the pickers that
// report to it.
struct Picks {
  std::vector<PickerDate> log;
  Callback<PickerDate> on_change{[this](PickerDate d) { log.push_back(d); }};
};

DatePicker picker(Picks& p, std::optional<PickerDate> selected = std::nullopt) {
  return DatePicker().with_width({PickerWidth::Kind::Pixels, 200}).with_selected(selected).with_on_change(p.on_change);
}

Point centre_of(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// One picker at the top of a 400 × 400 window, opened.
struct Open {
  explicit Open(std::optional<PickerDate> selected = std::nullopt) : h({.viewport = {400, 400}}) {
    h.mount(Column(picker(p, selected)));
    h.frame();
    h.press(20, 20);
  }
  DatePickerElement& date() { return h.element<DatePickerElement>("DatePicker"); }
  // Sends the press without a release, which is enough because arrows and days act on the press.
  bool click(const Rect& r) {
    const Point at = centre_of(r);
    return h.press(at.x, at.y);
  }

  Picks p;
  WidgetHarness h;
};

TEST(DatePicker, WithoutASelectionShowsThePlaceholderAndOpensOnMarch2026) {
  Picks p;
  WidgetHarness h({.viewport = {400, 400}});
  h.mount(Column(picker(p)));
  h.frame();
  EXPECT_NE(h.dump().find("text \"Select date...\""), std::string::npos) << h.dump();
  EXPECT_TRUE(h.press(20, 20));
  const auto& date = h.element<DatePickerElement>("DatePicker");
  EXPECT_TRUE(date.is_open());
  EXPECT_EQ(date.view_year(), 2026);
  EXPECT_EQ(date.view_month(), 3u);
  // March 2026 starts on a Sunday and needs six rows.
  EXPECT_EQ(date.popup_rect(), (Rect{0, 44, 280, 292}));
  // Sunday is the last of the columns that start on Monday, so day 1 lies six columns in.
  EXPECT_EQ(date.day_cell(1), (Rect{6 + 6 * 38, 44 + 68, 36, 36}));
  ASSERT_EQ(h.tree.overlays().size(), 1u);
  // The overlay covers field and popup together: 44 + 292 = 336 high, and as wide as the popup.
  EXPECT_EQ(h.tree.overlays()[0].rect, (Rect{0, 0, 280, 336}));
  h.frame();
  EXPECT_NE(h.dump().find("text \"March 2026\""), std::string::npos) << h.dump();
}

TEST(DatePicker, PagingWrapsAcrossYears) {
  struct Case {
    PickerDate start;
    bool forward;
    std::int32_t year;
    std::uint32_t month;
  };
  // The last case crosses below year 0, where plain truncating division would give year 0 instead
  // of -1.
  for (const Case c : {Case{{2026, 1, 5}, false, 2025, 12}, {{2025, 12, 5}, true, 2026, 1}, {{2026, 6, 5}, true, 2026, 7},
                       {{0, 1, 1}, false, -1, 12}}) {
    Open o(c.start);
    EXPECT_TRUE(o.click(c.forward ? o.date().next_button() : o.date().previous_button()));
    EXPECT_EQ(o.date().view_year(), c.year);
    EXPECT_EQ(o.date().view_month(), c.month);
    EXPECT_TRUE(o.date().is_open());
    // Paging is no choice of a date, so nothing may be reported.
    EXPECT_TRUE(o.p.log.empty());
  }
}

TEST(DatePicker, AMonthOutsideTheYearFromTheApplicationShowsNoNameAndPagesBackIntoIt) {
  // Month 13 is taken over as it is; the title then shows the year alone, and the height still
  // follows week_rows().
  Open o(PickerDate{2026, 13, 1});
  o.h.frame();
  EXPECT_NE(o.h.dump().find("text \"2026\""), std::string::npos) << o.h.dump();
  EXPECT_EQ(o.date().popup_rect().height, static_cast<float>(week_rows(2026, 13)) * 36 + 76);
  o.click(o.date().previous_button());
  // One step back from month 13 of 2026 is month 12 of the same year, not of 2025.
  EXPECT_EQ(o.date().view_year(), 2026);
  EXPECT_EQ(o.date().view_month(), 12u);
}

TEST(DatePicker, PickingADaySelectsItClosesAndReports) {
  Open o;
  EXPECT_TRUE(o.click(o.date().day_cell(7)));
  EXPECT_FALSE(o.date().is_open());
  EXPECT_TRUE(o.h.tree.overlays().empty());
  EXPECT_EQ(o.p.log, (std::vector<PickerDate>{{2026, 3, 7}}));
  o.h.frame();
  EXPECT_NE(o.h.dump().find("text \"2026-03-07\""), std::string::npos) << o.h.dump();
}

TEST(DatePicker, TheSelectionIsHighlightedOnlyInItsOwnMonth) {
  Open o(PickerDate{2026, 3, 7});
  // The accent colour with radius 18 identifies the chosen day's circle; the hover circle has the
  // same radius but another alpha.
  const std::string accent_cell = "#3b82f6ff r=18";
  o.h.frame();
  EXPECT_NE(o.h.dump().find(accent_cell), std::string::npos) << o.h.dump();
  o.click(o.date().next_button());
  o.h.frame();
  EXPECT_EQ(o.h.dump().find(accent_cell), std::string::npos) << o.h.dump();
  // Picking in April moves the highlight there.
  o.click(o.date().day_cell(2));
  // Picking closed the popup, so the field is pressed again; it reopens on April, the month of the
  // pick.
  o.h.press(20, 20);
  o.h.frame();
  EXPECT_EQ(o.date().selected(), (PickerDate{2026, 4, 2}));
  EXPECT_NE(o.h.dump().find(accent_cell), std::string::npos) << o.h.dump();
}

TEST(DatePicker, TheSameDayAndMonthInAnotherYearIsNotMarked) {
  Open o(PickerDate{2026, 3, 7});
  // Pages from wherever the last call stopped and tells whether the mark is shown. Moves of 0, 12,
  // -24 and 12 lead through March of 2026, 2027, 2025 and back to 2026.
  const auto page = [&](int months) {
    for (int i = 0; i < std::abs(months); ++i) o.click(months > 0 ? o.date().next_button() : o.date().previous_button());
    o.h.frame();
    EXPECT_EQ(o.date().view_month(), 3u);
    return o.h.dump().find("#3b82f6ff r=18") != std::string::npos;
  };
  EXPECT_TRUE(page(0));
  EXPECT_FALSE(page(12)) << "March 2027";
  EXPECT_FALSE(page(-24)) << "March 2025";
  EXPECT_TRUE(page(12)) << "March 2026";
}

TEST(DatePicker, APressOutsideTheOpenPopupClosesItAndStillReachesWhatLiesBelow) {
  Picks p;
  int clicks = 0;
  WidgetHarness h({.viewport = {700, 400}});
  // The gap puts the button at 200 + 300 = 500, clear of the popup, which ends at 280.
  h.mount(containers::Row(picker(p), input::Button("Other").with_on_click(Callback<>([&] { ++clicks; }))).with_gap(300));
  h.frame();
  const Rect other = h.element<widget::Element>("Button").bounds();
  const Point on_other = centre_of(other);
  // A first click with the popup closed shows that the button works by itself, so the second count
  // measures the closing press.
  EXPECT_TRUE(h.press(on_other.x, on_other.y));
  h.release(on_other.x, on_other.y);
  EXPECT_EQ(clicks, 1);
  auto& date = h.element<DatePickerElement>("DatePicker");
  h.press(20, 20);
  ASSERT_TRUE(date.is_open());
  h.press(on_other.x, on_other.y);
  h.release(on_other.x, on_other.y);
  EXPECT_FALSE(date.is_open());
  EXPECT_TRUE(h.tree.overlays().empty());
  // The press that closes the popup also clicks the button, so one click does both.
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(p.log.empty());
}

TEST(DatePicker, ThePopupIs280WideWhateverTheFieldsWidth) {
  for (const float width : {120.0f, 360.0f}) {
    Picks p;
    WidgetHarness h({.viewport = {400, 400}});
    // Both widths differ from 280, one narrower and one wider, so a popup that copied the field's
    // width would fail.
    h.mount(Column(DatePicker().with_width({PickerWidth::Kind::Pixels, width})));
    h.frame();
    h.press(10, 20);
    const auto& date = h.element<DatePickerElement>("DatePicker");
    EXPECT_EQ(date.bounds().width, width);
    EXPECT_EQ(date.popup_rect().width, 280);
    EXPECT_EQ(date.popup_rect().x, 0);
  }
}

TEST(DatePicker, AnUpdateWithADateMovesTheViewAndOneWithoutKeepsIt) {
  Open o(PickerDate{2024, 2, 29});
  auto& date = o.date();
  EXPECT_EQ(date.view_month(), 2u);
  widget::UpdateCtx ctx;
  date.update(picker(o.p, PickerDate{2030, 11, 1}), ctx);
  EXPECT_EQ(date.view_year(), 2030);
  EXPECT_EQ(date.view_month(), 11u);
  // No date clears the selection but leaves November 2030 in view and the popup open.
  date.update(picker(o.p), ctx);
  EXPECT_EQ(date.view_year(), 2030);
  EXPECT_EQ(date.selected(), std::nullopt);
  EXPECT_TRUE(date.is_open());
}

TEST(DatePicker, HoveringADayOrAnArrowHighlightsIt) {
  Open o;
  const Point tenth = centre_of(o.date().day_cell(10));
  EXPECT_TRUE(o.h.move_to(tenth.x, tenth.y));
  o.h.frame();
  // A tenth of full alpha is 25.5, rounded to 26, which is 1a in the dump.
  EXPECT_NE(o.h.dump().find("#3b82f61a r=18"), std::string::npos) << o.h.dump();
  const Point previous = centre_of(o.date().previous_button());
  o.h.move_to(previous.x, previous.y);
  o.h.frame();
  // Moving onto the arrow has to clear the hovered day, as the pointer is over one part at a time.
  EXPECT_EQ(o.h.dump().find("#3b82f61a r=18"), std::string::npos) << o.h.dump();
  // The arrow's button lies 8 inside the popup, at 44 + 8 = 52.
  EXPECT_NE(o.h.dump().find("rect 8,52 28x28 #f3f4f6ff r=6"), std::string::npos) << o.h.dump();
  // This point is outside field and popup, so the open picker leaves the move unhandled.
  EXPECT_FALSE(o.h.move_to(390, 390));
}

}  // namespace
}  // namespace qelt2::widgets::pickers
