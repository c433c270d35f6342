/*
 * Tests tabs and their strip, mostly through a harness that lays out, paints and delivers events.
 * Nearly all run without a text measurer, so widths come from fixed allowances per character and
 * can be worked out by hand. Strip ties a selection signal, a harness and a log of closed values
 * together: mount first, then press, then settle before looking at tabs other than the pressed
 * one.
 */
#include "qelt2/widgets/navigation/tab.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <vector>

#include "qelt2/text/measurement.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/navigation/tab_bar.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::navigation {
namespace {

using namespace std::chrono_literals;
using containers::Column;
using testing::WidgetHarness;

constexpr float inf = std::numeric_limits<float>::infinity();

// The element never joins a tree here, so neither a style nor a text measurer reaches it and the
// defaults alone decide the size.
widget::Element::Size measured(const Tab& tab, float max_width = inf) {
  TabElement e(tab);
  return e.measure({max_width, inf, 0, max_width, 0, inf});
}

TEST(Tab, MeasuresItsAllowancesWithoutAMeasurer) {
  signal::Signal<std::uint64_t> s(0);
  struct Case {
    const char* what;
    Tab tab;
    float max_width;
    widget::Element::Size size;
  };
  // A width is 32 around the content, 8 a character, 24 for an icon or close button, and the badge
  // plus 8, with 80 as the least. "abc" with badge "12" gives 32 + 24 + (2 * 7 + 14) + 8 = 92, and
  // ten characters with a close button 32 + 80 + 24 = 136. The constraint wins over both: 112 is
  // cut to 60, below the least width.
  const Case cases[] = {
      {"empty", Tab("", 1, s), inf, {80, 44}},
      {"three characters", Tab("abc", 1, s), inf, {80, 44}},
      {"with an icon", Tab("abc", 1, s).with_icon("x"), inf, {80, 44}},
      {"with a badge", Tab("abc", 1, s).with_badge("12"), inf, {92, 44}},
      {"closable, long", Tab("abcdefghij", 1, s).with_closable(true), inf, {136, 44}},
      {"narrow constraints", Tab("abcdefghij", 1, s), 60, {60, 44}},
  };
  for (const Case& c : cases) EXPECT_EQ(measured(c.tab, c.max_width), c.size) << c.what;
}

TEST(Tab, ThePaddingOfTheStyleNarrowsTheTabAndMovesItsContent) {
  signal::Signal<std::uint64_t> s(0);
  auto bar = [&] {
    return TabBar().child(Tab("abcdefghij", 1, s).with_icon("x").with_badge("12"));
  };
  WidgetHarness plain({.measurer = false});
  plain.mount(Column().child(bar()));
  plain.frame();
  WidgetHarness padded({.sheet = "Tab { padding: 0 6; }", .measurer = false});
  padded.mount(Column().child(bar()));
  padded.frame();
  const Rect wide = plain.element<TabElement>("Tab").bounds();
  const Rect narrow = padded.element<TabElement>("Tab").bounds();
  // 12 before and 20 after the content by default.
  EXPECT_EQ(wide.width, 12 + 24 + 80 + 28 + 8 + 20);
  // A padding of 6 replaces the 12 before and the 20 after, so the tab loses 6 and 14: 172 becomes
  // 152.
  EXPECT_EQ(narrow.width, wide.width - 6 - 14);
  // Finds the icon by its glyph among the drawn texts; -1 says it was not painted, which no
  // expected position equals.
  const auto icon_x = [](const WidgetHarness& h) {
    for (const auto& command : h.list.commands())
      if (const auto* t = std::get_if<render::display_list::DrawCommand::Text>(&command.kind); t && t->text.view() == "x")
        return t->box.x;
    return -1.0f;
  };
  EXPECT_EQ(icon_x(plain), wide.x + 12);
  EXPECT_EQ(icon_x(padded), narrow.x + 6);
}

// The signal starts at 1, so a tab with value 1 is selected from the mount on. The callback
// captures this, so a Strip has to stay where it was made: a copy's callback would log into the
// first one.
struct Strip {
  explicit Strip(std::string_view sheet = "") : selection(1), h({.sheet = sheet, .measurer = false}) {}
  signal::Signal<std::uint64_t> selection;
  WidgetHarness h;
  std::vector<std::uint64_t> closed;
  Callback<std::uint64_t> on_close{[this](std::uint64_t v) { closed.push_back(v); }};

  // The frame after the mount gives the tabs their bounds, which the tests need for aiming a
  // press.
  void mount(TabBar bar) {
    h.mount(Column().child(std::move(bar)));
    h.frame();
  }
  TabElement& tab(std::size_t nth) { return h.element<TabElement>("Tab", nth); }
  // One turn of the loop: the frame takes the signal's change, the tick reads it.
  void settle() {
    h.frame();
    h.tree.tick_animations(16ms);
    // Paints what the tick changed, so a dump taken afterwards shows the new state.
    h.frame();
  }
};

// Widths as the program's fonts gave them, whose sums in another order differ in their last bit.
class ProgramWidths final : public text::TextMeasurer {
 public:
  float measure(std::string_view text, size_t max_chars, float) override {
    // Only the whole word has this width. A shortened prefix falls through to 10.5 a character, so
    // five letters give 52.5.
    if (text == "Recent" && max_chars >= 6) return 63.179996f;
    if (text == "20") return 12.584f;
    return 10.5f * static_cast<float>(std::min<size_t>(max_chars, text.size()));
  }
  float measure_with_font(std::string_view text, size_t max_chars, bool, std::optional<std::string_view>,
                          float size) override {
    return measure(text, max_chars, size);
  }
  size_t index_at_x(std::string_view, float, float) override { return 0; }
  size_t index_at_x_with_font(std::string_view, std::optional<std::string_view>, float, float) override { return 0; }
};

// The tab gets exactly the width it measured. Were the room for the label worked out by adding the
// parts in another order, it could come out a bit short of 63.179996, and the label would be cut
// with an ellipsis.
TEST(Tab, ATabAtItsNaturalWidthDrawsItsWholeLabel) {
  signal::Signal<std::uint64_t> s(0);
  WidgetHarness h({.sheet = "Tab { padding: 0 8; }", .measurer = false});
  widget::tree::TreeServices services;
  services.text_measurer = std::make_shared<ProgramWidths>();
  // Set before the mount, so that the first measure already uses these widths.
  h.tree.set_services(std::move(services));
  h.mount(Column().child(TabBar().child(Tab("Recent", 1, s).with_icon("x").with_badge("20"))));
  h.frame();
  const std::string dump = h.dump();
  EXPECT_NE(dump.find("text \"Recent\""), std::string::npos) << dump;
  EXPECT_EQ(dump.find("…"), std::string::npos) << dump;
}

TEST(Tab, APressSelectsAndTheOtherTabsFollowTheSignal) {
  Strip s;
  s.mount(TabBar(Tab("One", 1, s.selection), Tab("Two", 2, s.selection), Tab("Also two", 2, s.selection)));
  EXPECT_TRUE(s.tab(0).selected());
  const Rect two = s.tab(1).bounds();
  EXPECT_TRUE(s.h.press(two.x + 10, two.y + 10));
  EXPECT_EQ(s.selection.get_untracked(), 2u);
  // The pressed tab changes at once, without a tick; the others keep their old flag until they
  // read the signal.
  EXPECT_TRUE(s.tab(1).selected());
  EXPECT_TRUE(s.tab(0).is_animating());  // still drawn selected until its tick reads the signal
  s.settle();
  EXPECT_FALSE(s.tab(0).selected());
  EXPECT_TRUE(s.tab(2).selected());  // the same value shows selected too
}

TEST(Tab, TheCloseButtonClosesWithoutSelecting) {
  Strip s;
  s.mount(TabBar(Tab("One", 1, s.selection), Tab("Two", 2, s.selection).with_closable(true).with_on_close(s.on_close)));
  const TabElement& two = s.tab(1);
  const Rect box = two.close_box().value();
  // The box is 20 square and ends 8 before the tab's right edge. This tab spans x 80 to 160, as 32
  // + 24 + 24 makes just the least width of 80, so the box starts at 132.
  EXPECT_EQ(box, (Rect{two.bounds().x + two.bounds().width - 28, two.bounds().y + 10, 20, 20}));
  EXPECT_TRUE(s.h.press(box.x + 5, box.y + 5));
  EXPECT_EQ(s.closed, (std::vector<std::uint64_t>{2}));
  EXPECT_EQ(s.selection.get_untracked(), 1u);
  // Five in from the corner is well left of the close box, which starts 52 in, so this press
  // selects and logs no close.
  EXPECT_TRUE(s.h.press(two.bounds().x + 5, two.bounds().y + 5));
  EXPECT_EQ(s.selection.get_untracked(), 2u);
  EXPECT_EQ(s.closed.size(), 1u);
}

TEST(Tab, KeysSelectOnlyWhileFocusedAndADisabledTabIgnoresEverything) {
  Strip s;
  s.mount(TabBar(Tab("One", 1, s.selection), Tab("Two", 2, s.selection), Tab("Off", 3, s.selection).with_disabled(true)));
  const auto two = s.h.find("Tab", 1).value();
  // The key goes straight to the tab's node, so the tab itself has to turn it down until it has
  // been told of the focus.
  EXPECT_FALSE(s.h.tree.deliver_event(two, {widget::InputEvent::KeyDown{widget::KeyCode::Enter}}));
  EXPECT_TRUE(s.h.tree.deliver_event(two, {widget::InputEvent::FocusGained{}}));
  EXPECT_TRUE(s.h.tree.deliver_event(two, {widget::InputEvent::KeyDown{widget::KeyCode::Space}}));
  EXPECT_EQ(s.selection.get_untracked(), 2u);
  const Rect off = s.tab(2).bounds();
  // False means that nothing took the press; the signal staying at 2 shows that the tab did not
  // act on it either.
  EXPECT_FALSE(s.h.press(off.x + 5, off.y + 5));
  EXPECT_EQ(s.selection.get_untracked(), 2u);
}

TEST(Tab, PaintsTheIndicatorBadgeAndLabelOfTheSelectedTab) {
  Strip s;
  s.mount(TabBar(Tab("Events", 1, s.selection).with_badge("3"), Tab("Two", 2, s.selection)));
  // 32 + 48 + max(7 + 14, 18) + 8 = 109 wide; the label box leaves room for the badge.
  EXPECT_EQ(s.h.dump(),
            "rect 0,0 109x44 #ffffffff r=8,8,0,0\n"
            "rect 0,41 109x3 #3b82f6ff\n"
            "text \"Events\" 12,11 60x18 #111827ff size=14\n"
            "rect 78,13 21x18 #ef4444ff r=9\n"
            "text \"3\" 78,13 21x18 #ffffffff size=11 align=5\n"
            "rect 109,0 80x44 #00000000 r=8,8,0,0\n"
            "rect 109,43 80x1 #d1d5dbff\n"
            "text \"Two\" 121,11 60x18 #6b7280ff size=14\n");
}

TEST(Tab, StateStylesDecideTheFillAndLabelAndTheIndicatorTakesTheStateAccent) {
  // The selected tab must take all three colours from the state rule, while the other keeps the
  // red label of the plain rule, a clear fill and the default grey bottom rule.
  Strip s("Tab { color: #ff0000; } Tab:selected { color: #00ff00; background-color: #0000ff; accent-color: #ffff00; }");
  s.mount(TabBar(Tab("One", 1, s.selection), Tab("Two", 2, s.selection)));
  EXPECT_EQ(s.h.dump(),
            "rect 0,0 80x44 #0000ffff r=8,8,0,0\n"
            "rect 0,41 80x3 #ffff00ff\n"
            "text \"One\" 12,11 60x18 #00ff00ff size=14\n"
            "rect 80,0 80x44 #00000000 r=8,8,0,0\n"
            "rect 80,43 80x1 #d1d5dbff\n"
            "text \"Two\" 92,11 60x18 #ff0000ff size=14\n");
}

TEST(Tab, IndicatorSizesFromTheStyleResolvePercentagesAgainstTheLastMeasure) {
  Strip s("TabBar { --tab-fill: equal; } Tab { --tab-indicator-height: 50%; --tab-indicator-inset: 12px; }");
  s.mount(TabBar(Tab("One", 1, s.selection), Tab("Two", 2, s.selection), Tab("Three", 3, s.selection),
                 Tab("Four", 4, s.selection)));
  // The first restyle came before any measure; the next one resolves against 100 × 44.
  s.h.tree.node(s.h.find("Tab").value())->style_dirty = true;
  s.h.frame();
  const std::string dump = s.h.dump();
  EXPECT_NE(dump.find("rect 12,22 76x22 #3b82f6ff\n"), std::string::npos) << dump;
}

TEST(TabBar, EqualFillSharesTheWidthAndRulesComeOnlyFromTheStyle) {
  struct Case {
    const char* sheet;
    bool equal;
    bool rule;
  };
  const Case cases[] = {
      {"TabBar { --tab-fill:   Equal  ; }", true, false},
      {"TabBar { --tab-fill: EQUAL; border-color: #ff0000; }", true, true},
      {"TabBar { --tab-fill: natural; }", false, false},
  };
  for (const Case& c : cases) {
    Strip s(c.sheet);
    s.mount(TabBar(Tab("One", 1, s.selection), Tab("Two", 2, s.selection)));
    EXPECT_EQ(s.h.element<TabBarElement>("TabBar").equal_width(), c.equal) << c.sheet;
    // Two tabs share the harness's 400 equally, or keep the least width of 80 each.
    EXPECT_EQ(s.tab(1).bounds().width, c.equal ? 200 : 80) << c.sheet;
    EXPECT_EQ(s.h.dump().find("rect 0,43 400x1 #ff0000ff") != std::string::npos, c.rule) << c.sheet;
  }
}

}  // namespace
}  // namespace qelt2::widgets::navigation
