#include "qelt2/widgets/input/segmented_button.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::input {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

struct Changes {
  std::vector<std::size_t> log;
  Callback<std::size_t> on_change{[this](std::size_t i) { log.push_back(i); }};
};

std::vector<Segment> three() { return {{"Day", {}}, {"Week", {}}, {"Month", {}}}; }

TEST(SegmentedButton, SharesTheWidthInProportionToTheNaturalWidths) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  SegmentedButtonElement equal{SegmentedButton({{"Abcde", {}}, {"Fghij", {}}}, 0)};
  EXPECT_EQ(equal.measure({300, 100, 0, 300, 0, 100}), (widget::Element::Size{300, 36}));
  EXPECT_EQ(equal.segment_widths(), (std::vector<float>{150, 150}));
  // Unbounded: the natural widths, 5 × 14 × 0.6 + 16 = 58 and 10 × 14 × 0.6 + 16 = 100.
  SegmentedButtonElement longer{SegmentedButton({{"Abcde", {}}, {"Abcdefghij", {}}}, 0)};
  EXPECT_EQ(longer.measure({inf, inf, 0, inf, 0, inf}).width, 158);
  EXPECT_EQ(longer.segment_widths(), (std::vector<float>{58, 100}));
}

TEST(SegmentedButton, SelectsOnAReleaseOverThePressedSegmentOnly) {
  struct Case {
    float press_x;
    float release_x;
    std::vector<std::size_t> calls;
  };
  // Three segments of 100 in a 300 wide column; the first is selected.
  const Case cases[] = {
      {150, 150, {1}},
      {150, 250, {}},  // released over another segment
      {50, 50, {}},    // already selected
      {150, 400, {}},  // released outside
  };
  for (const Case& k : cases) {
    Changes c;
    WidgetHarness h({.viewport = {300, 100}, .measurer = false});
    h.mount(Column(SegmentedButton({{"A", {}}, {"B", {}}, {"C", {}}}, 0).with_on_change(c.on_change)));
    h.frame();
    EXPECT_TRUE(h.press(k.press_x, 10));
    EXPECT_TRUE(h.release(k.release_x, 10));
    EXPECT_EQ(c.log, k.calls) << k.press_x << " → " << k.release_x;
  }
}

TEST(SegmentedButton, KeysWhileFocusedMoveOrResendTheSelection) {
  Changes c;
  WidgetHarness h({.measurer = false});
  h.mount(Column(SegmentedButton(three(), 0).with_on_change(c.on_change)));
  h.frame();
  const auto id = h.find("SegmentedButton").value();
  const auto key = [&](KeyCode code) { return h.tree.deliver_event(id, {InputEvent::KeyDown{code}}); };
  EXPECT_FALSE(key(KeyCode::Right));
  h.tree.deliver_event(id, {InputEvent::FocusGained{}});
  EXPECT_TRUE(key(KeyCode::Left));  // at the first: nothing
  EXPECT_TRUE(key(KeyCode::Right));
  EXPECT_TRUE(key(KeyCode::Right));
  EXPECT_TRUE(key(KeyCode::Right));  // at the last: nothing
  EXPECT_TRUE(key(KeyCode::Enter));
  EXPECT_TRUE(key(KeyCode::Space));
  EXPECT_FALSE(key(KeyCode::Up));
  EXPECT_EQ(c.log, (std::vector<std::size_t>{1, 2, 2, 2}));
}

TEST(SegmentedButton, DrawsNoDividerBesideTheSelectedSegment) {
  const auto dividers = [](std::size_t selected) {
    WidgetHarness h({.viewport = {300, 100}, .measurer = false});
    h.mount(Column(SegmentedButton({{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}}, selected)));
    h.frame();
    const std::string dump = h.dump();
    int count = 0;
    for (std::size_t at = dump.find("1x26"); at != std::string::npos; at = dump.find("1x26", at + 1)) ++count;
    return count;
  };
  EXPECT_EQ(dividers(0), 2);
  EXPECT_EQ(dividers(1), 1);
}

TEST(SegmentedButton, DisabledPaintsEverySegmentAlikeAndIgnoresInput) {
  Changes c;
  WidgetHarness h({.viewport = {300, 100}, .measurer = false});
  h.mount(Column(SegmentedButton(three(), 1).with_on_change(c.on_change).with_disabled(true)));
  h.frame();
  EXPECT_FALSE(h.press(50, 10));
  EXPECT_FALSE(h.release(50, 10));
  EXPECT_TRUE(c.log.empty());
  EXPECT_EQ(h.dump().find("#3b82f6ff"), std::string::npos) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::input
