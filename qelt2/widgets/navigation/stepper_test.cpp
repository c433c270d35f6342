/*
 * Checks the stepper at two levels. Step states and measured rectangles are read straight from a
 * StepperElement, while drawing and input go through a harness that mounts the stepper in a
 * column, runs a frame and dumps the drawn items as text. Neither way has a text measurer, so
 * widths come from an estimate per character and the expected numbers can be worked out by hand.
 * Plain drawing checks share one helper, and tests that send input or need a style sheet build
 * their own harness.
 */
#include "qelt2/widgets/navigation/stepper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::navigation {
namespace {

using containers::Column;
using testing::WidgetHarness;

constexpr float inf = std::numeric_limits<float>::infinity();

// Sets the classes by hand, because an element built without a mounted widget gets no look from
// its constructor call here.
StepperElement element(const Stepper& stepper, std::vector<std::string> classes) {
  StepperElement e(stepper);
  e.set_classes(std::move(classes));
  return e;
}

// By default the middle step is current, so one row shows a completed, a current and an upcoming
// step.
Stepper three(std::uint64_t current = 1) { return Stepper().step("Ab").step("Cd").step("Ef").with_current(current); }

TEST(Stepper, TheFirstClassNamingALookChoosesIt) {
  using V = std::vector<std::string>;
  // "wide" names no look and is skipped, then "status" wins over the later "pill".
  EXPECT_EQ(stepper_look(V{"wide", "status", "pill"}), StepperLook::Status);
  EXPECT_EQ(stepper_look(V{"pill"}), StepperLook::Pill);
  // Matching is case-sensitive: "Pill" names no look, so the default applies.
  EXPECT_EQ(stepper_look(V{"Pill", "other"}), StepperLook::Numbered);
  EXPECT_EQ(stepper_look(V{}), StepperLook::Numbered);
}

TEST(Stepper, DisabledStepsWinOverCompletedAndOutOfRangeIndicesAreHarmless) {
  // Step 0 lies before the current one and would be completed if it were not disabled; index 9
  // matches none of the three steps.
  StepperElement e(three(1).with_disabled_steps({0, 9}));
  EXPECT_EQ(e.state_of(0), StepState::Disabled);
  EXPECT_EQ(e.state_of(1), StepState::Current);
  EXPECT_EQ(e.state_of(2), StepState::Upcoming);
  // A current index past the end leaves no step current: with 7, even the last of three counts as
  // completed.
  StepperElement past(three(7));
  EXPECT_EQ(past.state_of(2), StepState::Completed);
}

// Radio steps are the 15.6 label plus 40, or 55.6, with gaps of 16, so three take 3 * 55.6 + 2 *
// 16 = 198.8. Pills are the label plus 32, or 47.6, with gaps of 28, so the second starts at 75.6.
TEST(Stepper, MeasuresEachLookFromItsEstimates) {
  struct Case {
    const char* look;
    Stepper stepper;
    float max_width;
    widget::Element::Size size;
    std::vector<Rect> rects;
  };
  // "Ab" at 13 px is 15.6 wide (bold alike without a measurer).
  const Case cases[] = {
      {"radio", Stepper(), inf, {0, 32}, {}},
      {"numbered", Stepper(), inf, {0, 51}, {}},
      {"radio", three(), inf, {198.8f, 32}, {{0, 0, 55.6f, 32}, {71.6f, 0, 55.6f, 32}, {143.2f, 0, 55.6f, 32}}},
      {"numbered", three(), inf, {128, 51}, {{0, 0, 32, 51}, {48, 0, 32, 51}, {96, 0, 32, 51}}},
      // A width above the natural one spreads the stacked looks without gaps.
      {"icon", three(), 300, {300, 51}, {{0, 0, 100, 51}, {100, 0, 100, 51}, {200, 0, 100, 51}}},
      {"pill", Stepper().step("Ab").step("Cd", "Ef"), inf, {123.2f, 44.05f},
       {{0, 0, 47.6f, 29}, {75.6f, 0, 47.6f, 44.05f}}},
  };
  for (const Case& c : cases) {
    StepperElement e = element(c.stepper, {c.look});
    // A finite width is also passed as the minimum, which forces the row to stretch to 300 in the
    // icon case; an infinite one leaves the minimum at 0 and gives the natural size.
    const float min_width = std::isfinite(c.max_width) ? c.max_width : 0;
    const auto size = e.measure({c.max_width, inf, min_width, c.max_width, 0, inf});
    EXPECT_FLOAT_EQ(size.width, c.size.width) << c.look;
    EXPECT_FLOAT_EQ(size.height, c.size.height) << c.look;
    // Must be an ASSERT, since the loop below indexes both lists by the expected count.
    ASSERT_EQ(e.item_rects().size(), c.rects.size()) << c.look;
    for (std::size_t i = 0; i < c.rects.size(); ++i) {
      EXPECT_FLOAT_EQ(e.item_rects()[i].x, c.rects[i].x) << c.look << " " << i;
      EXPECT_FLOAT_EQ(e.item_rects()[i].width, c.rects[i].width) << c.look << " " << i;
      EXPECT_FLOAT_EQ(e.item_rects()[i].height, c.rects[i].height) << c.look << " " << i;
    }
  }
}

// The column puts the stepper at the origin, so dumped coordinates equal those relative to the
// element.
std::string painted(Stepper stepper, std::string_view classes = "numbered") {
  WidgetHarness h({.measurer = false});
  h.mount(Column().child(std::move(stepper).class_(classes)));
  h.frame();
  return h.dump();
}

// Keeps the newline that ends the last line taken, and returns the whole text when it has fewer
// than n lines.
std::string first_lines(const std::string& text, std::size_t n) {
  std::size_t end = 0;
  for (std::size_t i = 0; i < n && end != std::string::npos; ++i) end = text.find('\n', end == 0 ? 0 : end + 1);
  return text.substr(0, end == std::string::npos ? end : end + 1);
}

TEST(Stepper, ConnectorsAreAccentBehindTheCurrentStepUnlessTheyLeadIntoADisabledOne) {
  // Numbered, steps 32 wide with gaps of 16: connectors from 36 to 44 and from 84 to 92.
  EXPECT_EQ(first_lines(painted(three(0)), 2), "rect 36,15 8x2 #d1d5dbff\nrect 84,15 8x2 #d1d5dbff\n");
  // Current 3 is past the end, so both connectors lie behind it; the second stays grey only
  // because step 2 is disabled.
  EXPECT_EQ(first_lines(painted(three(3).with_disabled_steps({2})), 2),
            "rect 36,15 8x2 #6366f1ff\nrect 84,15 8x2 #d1d5dbff\n");
}

TEST(Stepper, NumbersHaveAtLeastTwoDigits) {
  Stepper ten;
  // Ten steps give both kinds of number: "01" is padded, "10" already has two digits.
  ten.steps.assign(10, Step{.label = "S"});
  const std::string dump = painted(std::move(ten));
  EXPECT_NE(dump.find("text \"01\""), std::string::npos);
  EXPECT_NE(dump.find("text \"10\""), std::string::npos);
}

// The only step has index 0, the default current. The disc ends at 32 and the label starts 8 below
// it at 40; the label is 15 high, so the description follows a gap of 2 at 57.
TEST(Stepper, PaintsTheCurrentNumberedStepAsATintedRingWithABoldLabel) {
  const std::string dump = painted(Stepper().step("Go", "Now"));
  EXPECT_EQ(dump,
            "rect 0,0 32x32 #6366f126 r=16 border=#6366f1ff/2\n"
            "text \"01\" 0,0 32x32 #6366f1ff size=12.8 align=5\n"
            "text \"Go\" 0,40 32x15 #1f2937ff size=13 weight=600 align=1\n"
            "text \"Now\" 0,57 32x13.05 #1f293780 size=11.05 align=1\n");
}

// The line of the dump that draws `text`.
std::string text_line(const std::string& dump, std::string_view text) {
  // The closing quote is part of the search, so "2" cannot match "02". A text that was not drawn
  // gives an empty line, which fails the colour check of the caller.
  const std::size_t at = dump.find("text \"" + std::string(text) + "\"");
  return at == std::string::npos ? "" : dump.substr(at, dump.find('\n', at) - at);
}

TEST(Stepper, UpcomingStepsDrawTheirTextsAtHalfAlphaInEveryLook) {
  struct Case {
    const char* look;
    std::vector<const char*> texts;
  };
  // Each look lists the texts of the second step to check; numbered pads its number to "02" and
  // icon shows a plain "2".
  const Case cases[] = {
      {"numbered", {"02", "Cd", "Later"}},
      {"icon", {"2", "Cd", "Later"}},
      {"radio", {"Cd"}},
      {"status", {"Later", "Cd"}},
      {"pill", {"Cd"}},
  };
  for (const Case& c : cases) {
    const std::string dump = painted(Stepper().step("Ab").step("Cd", "Later").with_current(0), c.look);
    for (const char* text : c.texts) {
      EXPECT_NE(text_line(dump, text).find(" #1f293780 "), std::string::npos) << c.look << " " << text << "\n" << dump;
    }
  }
}

TEST(Stepper, EachStatesDiscTakesTheSheetsPartEntries) {
  WidgetHarness h({.sheet = "Stepper { --completed-step-background: #ff0000; --current-step-border-color: #00ff00; "
                            "--upcoming-step-radius: 3; }",
                   .measurer = false});
  h.mount(Column().child(three(1).class_("numbered")));
  h.frame();
  const std::string dump = h.dump();
  // The newline right after the radius shows that the completed disc has no border.
  EXPECT_NE(dump.find("rect 0,0 32x32 #ff0000ff r=16\n"), std::string::npos) << dump;
  EXPECT_NE(dump.find("r=16 border=#00ff00ff/2\n"), std::string::npos) << dump;
  // The sheet changes just the radius of the upcoming step at 96; its fill stays transparent and a
  // border is still drawn.
  EXPECT_NE(dump.find("rect 96,0 32x32 #00000000 r=3 border="), std::string::npos) << dump;
}

TEST(Stepper, PressesReportStepsThatAreNotDisabled) {
  // Declared before the harness, so it outlives the callback that holds a reference to it.
  std::vector<std::size_t> log;
  Callback<std::size_t> on_click{[&](std::size_t i) { log.push_back(i); }};
  WidgetHarness h({.measurer = false});
  h.mount(Column().child(three(1).with_disabled_steps({2}).with_on_click(on_click)));
  h.frame();
  EXPECT_TRUE(h.press(10, 10));   // completed
  EXPECT_TRUE(h.press(60, 10));   // current
  EXPECT_FALSE(h.press(100, 10)); // disabled
  EXPECT_FALSE(h.press(40, 10));  // the gap
  EXPECT_EQ(log, (std::vector<std::size_t>{0, 1}));
}

TEST(Stepper, OnlyThePillLookPaintsTheHoverOfAnUpcomingStep) {
  WidgetHarness h({.measurer = false});
  h.mount(Column().child(three(0).class_("pill")));
  h.frame();
  EXPECT_TRUE(h.move_to(80, 5));
  // The second pill spans 75.6 to 123.2, so 81 is still inside it: the hover does not change and
  // the move is reported as unhandled.
  EXPECT_FALSE(h.move_to(81, 5));
  h.frame();
  EXPECT_NE(h.dump().find("rect 75.6,0 47.6x29 #f3f4f6ff r=6"), std::string::npos) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::navigation
