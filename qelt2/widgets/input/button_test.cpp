/*
 * Drives buttons through a widget harness and checks what they call, how large they become and
 * what they paint. Most tests switch the text measurer off, so label widths follow from the
 * character estimate and the expected sizes can be worked out by hand. Painting is checked by
 * searching the text dump of the display list for colours and positions. The last two tests cover
 * the performance counters, and which of them runs depends on the environment.
 */
#include "qelt2/widgets/input/button.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qelt2/perf/counters.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::input {
namespace {

using containers::Column;
using containers::Row;
using testing::HarnessOptions;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// Records both callbacks in one log, so their order can be checked too. The lambdas capture this,
// so the object must stay where it is and outlive the buttons that use it.
struct Clicks {
  std::vector<std::string> log;
  Callback<> on_click{[this] { log.push_back("click"); }};
  Callback<float, float> on_click_at{[this](float x, float y) { log.push_back(fmt::format("at {},{}", x, y)); }};
};

Button clickable(Clicks& c, std::string label = "Save") {
  return Button(std::move(label)).with_on_click(c.on_click).with_on_click_at(c.on_click_at);
}

TEST(Button, ClicksOnReleaseInsideAndKeysOnlyWhileFocused) {
  Clicks c;
  WidgetHarness h({.measurer = false});
  h.mount(Row(clickable(c)));
  h.frame();
  const auto id = h.find("Button").value();
  const Rect b = h.tree.element(id)->bounds();

  EXPECT_TRUE(h.press(10, 10));
  h.move_to(300, 200);
  EXPECT_TRUE(h.release(300, 200));  // outside: reported, calls nothing
  // A right press is not taken by the button, even inside its bounds.
  EXPECT_FALSE(h.send({InputEvent::MouseDown{widget::MouseButtonKind::Right, {10, 10}}}));
  // Sent to the element directly, before it has been given focus: the earlier mouse press did not
  // make it accept keys.
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Enter}}));
  EXPECT_TRUE(c.log.empty());

  EXPECT_TRUE(h.press(10, 10));
  // Released at another point than it was pressed; the log shows that the release point is the one
  // passed on.
  EXPECT_TRUE(h.release(12, 11));
  EXPECT_TRUE(h.tree.deliver_event(id, {InputEvent::FocusGained{}}));
  EXPECT_TRUE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Space}}));
  // Each activation logs the plain callback first and the one with coordinates second. A key has
  // no pointer position, so the middle of the button stands in for it.
  EXPECT_EQ(c.log, (std::vector<std::string>{"click", "at 12,11", "click",
                                             fmt::format("at {},{}", b.width / 2, b.height / 2)}));
}

// Its background, border and text colours at half their alpha; its shadow as the style gives it.
TEST(Button, DisabledIgnoresEveryEventAndHalvesTheAlphaOfItsColours) {
  Clicks c;
  WidgetHarness h({.sheet = "Button { background-color: #3B82F6; border: 2px solid #ff0000; "
                            "box-shadow: 0 2px 4px #000000; }",
                   .measurer = false});
  h.mount(Row(clickable(c).with_disabled(true)));
  h.frame();
  const auto id = h.find("Button").value();
  EXPECT_FALSE(h.move_to(10, 10));
  EXPECT_FALSE(h.press(10, 10));
  EXPECT_FALSE(h.release(10, 10));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::FocusGained{}}));
  EXPECT_FALSE(h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Enter}}));
  EXPECT_TRUE(c.log.empty());
  EXPECT_TRUE(h.tree.element(id)->accessibility()->disabled);
  const std::string dump = h.dump();
  // The fading is done per colour and not by a group opacity, which would fade the shadow as well.
  EXPECT_EQ(dump.find("opacity"), std::string::npos) << dump;
  EXPECT_NE(dump.find("#000000ff"), std::string::npos) << dump << ": the shadow";
  // Half of 255 rounds to 128, which is 80 in hex; the shadow above keeps ff.
  EXPECT_NE(dump.find("#3b82f680"), std::string::npos) << dump << ": the background";
  EXPECT_NE(dump.find("#ff000080"), std::string::npos) << dump << ": the border";
  EXPECT_NE(dump.find("\"Save\""), std::string::npos) << dump;
  // The sheet sets no text colour, so this is the white fallback at half alpha.
  EXPECT_NE(dump.find("#ffffff80"), std::string::npos) << dump << ": the text";
}

TEST(Button, PaintsItsContentWithinTheSixteenPixelSidesItMeasuresWith) {
  WidgetHarness h({.measurer = false});
  const std::string check(visual::icons::CHECK);
  h.mount(Row(Button().with_icon(check), Button("Abcde"), Button("Abcde").with_icon(check)));
  h.frame();
  // Icon only: 18 + 2 × 16 wide, 8 + 8 + 14 × 1.2 high.
  const float height = 8 + 8 + 14 * 1.2f;
  EXPECT_EQ(h.element<ButtonElement>("Button", 0).bounds(), (Rect{0, 0, 50, height}));
  // Five estimated characters: 5 × 14 × 0.6 = 42.
  EXPECT_EQ(h.element<ButtonElement>("Button", 1).bounds(), (Rect{50, 0, 74, height}));
  // Icon, gap and the label, and the sides: 18 + 8 + 42 + 32.
  EXPECT_EQ(h.element<ButtonElement>("Button", 2).bounds(), (Rect{124, 0, 100, height}));
  const std::string dump = h.dump();
  // With a height of 32.8 the icon starts at 7.4 and the label at 9.4, both centred.
  const float icon_top = (height - 18) / 2;
  const float text_top = (height - 14) / 2;
  // Each content box is exactly what measure reserved between the sides.
  EXPECT_NE(dump.find(fmt::format("text \"\ue5ca\" 16,{} 18x18", icon_top)), std::string::npos) << dump;
  // The second button starts at 50, and its 16 px side puts the label at 66.
  EXPECT_NE(dump.find(fmt::format("text \"Abcde\" 66,{} 42x14", text_top)), std::string::npos) << dump;
  EXPECT_NE(dump.find(fmt::format("text \"\ue5ca\" 140,{} 18x18", icon_top)), std::string::npos) << dump;
  // The third button starts at 124: its icon is at 124 + 16 = 140, its label at 140 + 18 + 8 =
  // 166.
  EXPECT_NE(dump.find(fmt::format("text \"Abcde\" 166,{} 42x14", text_top)), std::string::npos) << dump;
}

// Offered less than its icon and label need (100 px), a button shows its icon alone; offered
// exactly that, it keeps its label.
TEST(Button, OfferedLessThanItsLabelNeedsItShowsItsIconAlone) {
  struct Case {
    float room;
    bool label;
  };
  // The need is 18 + 8 + 42 + 32 = 100. Measure compares with a strict "greater than", so 100 is
  // the case that would break if it became "at least".
  const Case cases[] = {{101, true}, {100, true}, {99, false}};
  for (const Case& c : cases) {
    WidgetHarness h({.viewport = {c.room, 100}, .measurer = false});
    h.mount(Column(Button("Abcde").with_icon(std::string(visual::icons::CHECK))));
    h.frame();
    EXPECT_EQ(h.dump().find("\"Abcde\"") != std::string::npos, c.label) << c.room << "\n" << h.dump();
  }
}

TEST(Button, AnIconGainedOrLostThroughAnUpdateIsLaidOutAgain) {
  WidgetHarness h({.measurer = false});
  const std::string check(visual::icons::CHECK);
  h.mount(Row(Button("Abcde")));
  h.frame();
  const float height = 8 + 8 + 14 * 1.2f;
  EXPECT_EQ(h.element<ButtonElement>("Button").bounds(), (Rect{0, 0, 74, height}));
  // The label stays the same, so the icon comparison in update_from is what has to ask for a new
  // layout.
  h.update(Row(Button("Abcde").with_icon(check)));
  h.frame();
  EXPECT_EQ(h.element<ButtonElement>("Button").bounds(), (Rect{0, 0, 100, height}));
  h.update(Row(Button("Abcde")));
  h.frame();
  EXPECT_EQ(h.element<ButtonElement>("Button").bounds(), (Rect{0, 0, 74, height}));
}

TEST(Button, WrapsALabelWiderThanItsStyledWidthIntoMoreLines) {
  WidgetHarness h({.sheet = "Button { width: 60px; }", .measurer = false});
  h.mount(Row(Button("Abcdefghij")));  // 84 wide in an inner width of 60 - 32 = 28: 3 lines
  h.frame();
  // Padding of 16 plus three lines of 16.8 gives 66.4.
  EXPECT_EQ(h.element<ButtonElement>("Button").bounds(), (Rect{0, 0, 60, 16 + 14 * 1.2f * 3}));
}

TEST(Button, ShowsTheSelectedStyleExactlyWhileTheSignalHoldsItsValue) {
  signal::Signal<std::int64_t> tab(1);
  WidgetHarness h({.sheet = "Button { background-color: #ffffff; } Button:selected { background-color: #ff0000; }",
                   .measurer = false});
  // Looks for the opaque selected background, which no other rule in the sheet uses.
  const auto red = [&] { return h.dump().find("#ff0000ff") != std::string::npos; };
  h.mount(Row(Button("A").with_selected_when(tab, 2)));
  h.frame();
  EXPECT_FALSE(red());
  tab.set(2);  // changed elsewhere: the button refreshes
  h.frame();
  EXPECT_TRUE(red()) << h.dump();
  EXPECT_TRUE(h.element<ButtonElement>("Button").selected());
  tab.set(3);
  h.frame();
  EXPECT_FALSE(red());

  // A reconcile that binds another value re-reads the signal, and stays subscribed.
  h.tree.reconcile(h.find("Button").value(), Button("A").with_selected_when(tab, 3));
  h.frame();
  EXPECT_TRUE(red());
  // Moving away from the newly bound value and back again shows that changes still arrive after
  // the reconcile.
  tab.set(4);
  h.frame();
  EXPECT_FALSE(red());
  tab.set(3);
  h.frame();
  EXPECT_TRUE(red());
}

// Counts of one frame of a labelled and an empty button.
std::pair<std::uint64_t, std::uint64_t> counted_measures() {
  // The counters are shared beyond this function, so they are cleared before the frame and again
  // once the counts are taken.
  perf::reset();
  WidgetHarness h;
  h.mount(Row(Button("Save"), Button()));
  h.frame();
  const std::pair counts{perf::value(perf::Counter::button_measures), perf::value(perf::Counter::text_measurements)};
  perf::reset();
  return counts;
}

TEST(Button, CountsNothingWhileNotProfiling) {
  // Profiling is fixed for the whole process, so of this test and the next one runs and the other
  // skips.
  if (perf::enabled()) GTEST_SKIP() << "QELT_PROFILE is set";
  EXPECT_EQ(counted_measures(), (std::pair<std::uint64_t, std::uint64_t>{0, 0}));
}

// Run with QELT_PROFILE set by a CTest entry of its own (the variable is read once).
TEST(Button, CountsItsMeasuresAndTextMeasurementsWhileProfiling) {
  if (!perf::enabled()) GTEST_SKIP() << "needs QELT_PROFILE";
  // Both buttons measure; only the labelled one measures text.
  EXPECT_EQ(counted_measures(), (std::pair<std::uint64_t, std::uint64_t>{2, 1}));
}

}  // namespace
}  // namespace qelt2::widgets::input
