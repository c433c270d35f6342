/*
 * Checks the toolbar button's layout, its active state and its colours. The harness runs without a
 * measurer, so label widths are the fixed estimate of 8 px per character and the expected
 * rectangles can be worked out by hand.
 */
#include "qelt2/widgets/input/tool_button.h"

#include <gtest/gtest.h>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"
#include "qelt2/widgets/visual/icon.h"

namespace qelt2::widgets::input {
namespace {

using containers::Row;
using testing::WidgetHarness;
using widget::InputEvent;
using widget::KeyCode;

const std::string kIcon(visual::icons::SEARCH);

TEST(ToolButton, MeasuresTheSquareAndItsLabel) {
  WidgetHarness h({.measurer = false});
  h.mount(Row(ToolButton(kIcon, 24), ToolButton(kIcon, 24).with_label("Find")));
  h.frame();
  EXPECT_EQ(h.element<ToolButtonElement>("ToolButton", 0).bounds(), (Rect{0, 0, 32, 32}));
  // The terms are gap, glyph, label and margin: four characters at 8 px give the 32, and the sum
  // is 70.
  EXPECT_EQ(h.element<ToolButtonElement>("ToolButton", 1).bounds(), (Rect{32, 0, 6 + 24 + 32 + 8, 32}));
  // The label keeps its whole width beside the glyph, so it is never wrapped.
  EXPECT_NE(h.dump().find("text \"Find\" 75,8 32x16"), std::string::npos) << h.dump();
}

TEST(ToolButton, KeysFlipActiveAndClicksDoNotAndAnUpdateOverrides) {
  int clicks = 0;
  const Callback<> on_click{[&] { ++clicks; }};
  WidgetHarness h({.measurer = false});
  h.mount(Row(ToolButton(kIcon, 24).with_on_click(on_click)));
  h.frame();
  const auto id = h.find("ToolButton").value();
  // The reference is used again after the reconcile, which updates the same element in place.
  auto& tool = h.element<ToolButtonElement>(id);
  h.press(10, 10);
  h.release(10, 10);
  EXPECT_FALSE(tool.active());
  h.tree.deliver_event(id, {InputEvent::FocusGained{}});
  h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Enter}});
  EXPECT_TRUE(tool.active());
  h.tree.deliver_event(id, {InputEvent::KeyDown{KeyCode::Space}});
  EXPECT_FALSE(tool.active());
  // One pointer click, Enter and Space: all three call back, though only the two keys flipped the
  // state.
  EXPECT_EQ(clicks, 3);
  // The last key left the button inactive, so true can only come from the new description.
  h.tree.reconcile(id, ToolButton(kIcon, 24).with_active(true));
  EXPECT_TRUE(tool.active());
}

TEST(ToolButton, BuiltInColoursFollowTheStateUnlessTheStyleGivesStateLooks) {
  const auto first_line = [](WidgetHarness& h) { return h.dump().substr(0, h.dump().find('\n')); };
  WidgetHarness plain({.measurer = false});
  plain.mount(Row(ToolButton(kIcon, 24).with_active(true)));
  plain.frame();
  EXPECT_EQ(first_line(plain), "rect 0,0 32x32 #f3f4f6ff r=6");
  EXPECT_NE(plain.dump().find("#3b82f6ff"), std::string::npos);  // the glyph in the accent

  // The hover rule gives the style state looks, which switches colours to its style branch even
  // though nothing is hovered.
  WidgetHarness styled({.sheet = "ToolButton { transition: background-color 0.1s; }"
                                 " ToolButton:hover { background-color: #ff0000; }",
                        .measurer = false});
  styled.mount(Row(ToolButton(kIcon, 24).with_active(true)));
  styled.frame();
  EXPECT_EQ(styled.dump().find("#3b82f6ff"), std::string::npos) << styled.dump();  // active ignored
  EXPECT_EQ(styled.dump().find("rect"), std::string::npos) << styled.dump();  // transparent: no fill
}

}  // namespace
}  // namespace qelt2::widgets::input
