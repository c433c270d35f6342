/*
 * Checks the bar's layout, input and drawing with estimated text widths, so that sizes can be
 * worked out by hand. The first test measures bare elements; the others mount the bar in a
 * harness, send it input or new descriptions, and read the callback log, the element or the text
 * dump of the frame. Most tests walk a table of cases and build a fresh harness for each, so no
 * focus, hover or reported value carries over.
 */
#include "qelt2/widgets/input/segmented_button.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::input {
namespace {

using containers::Column;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

// The callback points back at this object, so it has to stay in place and outlive the harness that
// holds the widget.
struct Changes {
  std::vector<std::size_t> log;
  Callback<std::size_t> on_change{[this](std::size_t i) { log.push_back(i); }};
};

std::vector<Segment> three() { return {{"Day", {}}, {"Week", {}}, {"Month", {}}}; }

TEST(SegmentedButton, SharesTheWidthInProportionToTheNaturalWidths) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The element is never attached to a tree, so it has no text measurer and falls back on 0.6 of
  // the font size per character.
  SegmentedButtonElement equal{SegmentedButton({{"Abcde", {}}, {"Fghij", {}}}, 0)};
  // Both labels have a natural width of 58, so the 300 on offer splits into 300 / 116 × 58 = 150
  // each.
  EXPECT_EQ(equal.measure({300, 100, 0, 300, 0, 100}), (widget::Element::Size{300, 36}));
  EXPECT_EQ(equal.segment_widths(), (std::vector<float>{150, 150}));
  // Unbounded: the natural widths, 5 × 14 × 0.6 + 16 = 58 and 10 × 14 × 0.6 + 16 = 100.
  SegmentedButtonElement longer{SegmentedButton({{"Abcde", {}}, {"Abcdefghij", {}}}, 0)};
  EXPECT_EQ(longer.measure({inf, inf, 0, inf, 0, inf}).width, 158);
  EXPECT_EQ(longer.segment_widths(), (std::vector<float>{58, 100}));
}

// Narrower than their labels need, segments that all have icons show only them, each 1.2 × 14
// + 16 wide; a segment without an icon keeps every label.
TEST(SegmentedButton, NarrowerThanItsLabelsItShowsOnlyItsIconsWhenEverySegmentHasOne) {
  const std::vector<Segment> icons{{"Abcde", "\uE9B0"}, {"Fghij", "\uF101"}};
  struct Case {
    std::vector<Segment> segments;
    float viewport;
    float width;
    bool labels;
  };
  // Each label with its icon needs 42 + 22.8 + 16 = 80.8, so two need 161.6: they fit in 400 but
  // not in 100, where the icons alone take 65.6. In the last case the labels need 138.8 and do not
  // fit either, but one segment has no icon, so the bar stays 100 wide with its labels.
  const Case cases[] = {{icons, 400, 400, true},
                        {icons, 100, 2 * (1.2f * 14 + 16), false},
                        {{{"Abcde", "\uE9B0"}, {"Fghij", {}}}, 100, 100, true}};
  for (const Case& c : cases) {
    WidgetHarness h({.viewport = {c.viewport, 100}, .measurer = false});
    h.mount(Column(SegmentedButton(c.segments, 0)));
    h.frame();
    EXPECT_FLOAT_EQ(h.element<SegmentedButtonElement>("SegmentedButton").bounds().width, c.width) << c.viewport;
    // Labels appear in quotes in the dump, so this looks for the drawn text of the first segment.
    EXPECT_EQ(h.dump().find("\"Abcde\"") != std::string::npos, c.labels) << c.viewport;
  }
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
    // The release counts as handled even at x = 400, outside the bar, because the press began
    // inside; it merely reports nothing.
    EXPECT_TRUE(h.release(k.release_x, 10));
    EXPECT_EQ(c.log, k.calls) << k.press_x << " → " << k.release_x;
  }
}

TEST(SegmentedButton, KeysWhileFocusedReportTheNeighbourOrResendTheSelection) {
  struct Case {
    std::size_t selected;
    KeyCode key;
    bool focused;
    bool handled;
    std::vector<std::size_t> reports;
  };
  const Case cases[] = {
      {0, KeyCode::Right, false, false, {}},
      {0, KeyCode::Right, true, true, {1}},
      {0, KeyCode::Left, true, true, {}},  // at the first: nothing
      {2, KeyCode::Left, true, true, {1}},
      {2, KeyCode::Right, true, true, {}},  // at the last: nothing
      {1, KeyCode::Enter, true, true, {1}},
      {1, KeyCode::Space, true, true, {1}},
      {1, KeyCode::Up, true, false, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << "selected " << k.selected << ", key " << static_cast<int>(k.key)
                                      << (k.focused ? ", focused" : ""));
    Changes c;
    WidgetHarness h({.measurer = false});
    h.mount(Column(SegmentedButton(three(), k.selected).with_on_change(c.on_change)));
    h.frame();
    const auto id = h.find("SegmentedButton").value();
    // Keys go straight to the element, so focus has to be given by an event as well; the first
    // case leaves it out to show that Right is then ignored.
    if (k.focused) h.tree.deliver_event(id, {InputEvent::FocusGained{}});
    EXPECT_EQ(h.tree.deliver_event(id, {InputEvent::KeyDown{k.key}}), k.handled);
    EXPECT_EQ(c.log, k.reports);
    // No page writes the value back here, so the selection stays as it was built, whatever was
    // reported.
    EXPECT_EQ(h.element<SegmentedButtonElement>(id).selected(), k.selected);
  }
}

// The label drawn white on the accent: the segment the bar shows as chosen.
std::string shown_choice(const WidgetHarness& h) {
  std::istringstream lines(h.dump());
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("text \"") && line.find("#ffffffff") != std::string::npos) {
      // The opening text and quote take six characters, so the label starts at 6 and ends before
      // the next quote: in a line that begins with text "Week" that quote is at 10, which leaves
      // four characters.
      return line.substr(6, line.find('"', 6) - 6);
    }
  }
  // An empty result means that no label is drawn in white, as in a disabled bar.
  return "";
}

// Covers the four pairings of click or key with a page that answers or stays silent. The report is
// the same in all of them; the element's selection and the drawn highlight move only when the
// signal is written.
TEST(SegmentedButton, WithoutAWriteBackAClickOrAKeyKeepsTheLookAndWithOneItFollows) {
  for (const bool by_key : {false, true}) {
    for (const bool page_writes_back : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (by_key ? "Right" : "a click") << (page_writes_back ? ", written back" : ""));
      signal::Signal<std::size_t> chosen{0};
      std::vector<std::size_t> reported;
      WidgetHarness h({.viewport = {300, 100}, .measurer = false});
      // Reading the signal inside the Reactive ties the bar to it, so writing it in the callback
      // gives the bar a new description by the next frame.
      h.mount(Column(containers::Reactive::of([&] {
        return SegmentedButton(three(), chosen.get()).with_on_change(Callback<std::size_t>([&](std::size_t i) {
          reported.push_back(i);
          if (page_writes_back) chosen.set(i);
        }));
      })));
      h.frame();
      ASSERT_EQ(shown_choice(h), "Day");
      if (by_key) {
        const auto id = h.find("SegmentedButton").value();
        h.tree.deliver_event(id, {InputEvent::FocusGained{}});
        h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Right}});
      } else {
        // The widths follow the labels and are not equal: natural widths of 41.2, 49.6 and 58
        // stretched to 300 put Week between about 83 and 183, so 150 hits it.
        h.press(150, 10);
        h.release(150, 10);
      }
      h.frame();
      EXPECT_EQ(reported, std::vector<std::size_t>{1});
      EXPECT_EQ(h.element<SegmentedButtonElement>("SegmentedButton").selected(), page_writes_back ? 1u : 0u);
      EXPECT_EQ(shown_choice(h), page_writes_back ? "Week" : "Day") << h.dump();
    }
  }
}

TEST(SegmentedButton, AnUpdateRelaysOutOnlyWhenASegmentChanges) {
  struct Case {
    const char* change;
    SegmentedButton next;
    bool relayout;
  };
  // The first four cases leave the segments equal to the mounted ones and need at most a repaint;
  // the last three change a label, an icon or the count, which changes the widths.
  const Case cases[] = {
      {"nothing", SegmentedButton(three(), 0), false},
      {"the selection", SegmentedButton(three(), 2), false},
      {"disabled", SegmentedButton(three(), 0).with_disabled(true), false},
      {"the callback", SegmentedButton(three(), 0).with_on_change(Callback<std::size_t>([](std::size_t) {})), false},
      {"a label", SegmentedButton({{"Day", {}}, {"Weeks", {}}, {"Month", {}}}, 0), true},
      {"an icon", SegmentedButton({{"Day", "\uE8DF"}, {"Week", {}}, {"Month", {}}}, 0), true},
      {"a segment more", SegmentedButton({{"Day", {}}, {"Week", {}}, {"Month", {}}, {"Year", {}}}, 0), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    WidgetHarness h({.measurer = false});
    h.mount(Column(SegmentedButton(three(), 0)));
    h.frame();
    const auto id = h.find("SegmentedButton").value();
    // The frame must have cleared the layout flag, or the check after the update could pass on a
    // leftover one.
    ASSERT_FALSE(h.tree.element(id)->is_dirty(widget::DIRTY_LAYOUT));
    h.tree.reconcile(id, c.next);
    EXPECT_EQ(h.tree.element(id)->is_dirty(widget::DIRTY_LAYOUT), c.relayout);
  }
}

TEST(SegmentedButton, DrawsNoDividerBesideTheSelectedSegment) {
  const auto dividers = [](std::size_t selected) {
    WidgetHarness h({.viewport = {300, 100}, .measurer = false});
    h.mount(Column(SegmentedButton({{"A", {}}, {"B", {}}, {"C", {}}, {"D", {}}}, selected)));
    h.frame();
    const std::string dump = h.dump();
    int count = 0;
    // Dividers are found by their size: 1 wide, and 36 less a border of 1 and an inset of 4 at
    // both top and bottom, which makes 26 high.
    for (std::size_t at = dump.find("1x26"); at != std::string::npos; at = dump.find("1x26", at + 1)) ++count;
    return count;
  };
  // Four segments have three boundaries. The first segment touches one of them, which leaves two
  // dividers; the second touches two, which leaves one.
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
  // Week is selected, so an enabled bar would fill it with this accent; its absence shows that
  // being disabled wins over the selection.
  EXPECT_EQ(h.dump().find("#3b82f6ff"), std::string::npos) << h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::input
