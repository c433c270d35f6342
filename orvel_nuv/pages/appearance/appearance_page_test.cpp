/*
 * Clicks through the appearance page's mode switch in a frame harness and checks after each click
 * that exactly one of the two editors is in the tree.
 */
#include "orvel_nuv/pages/appearance/appearance_page.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"

namespace orvel_nuv::pages::appearance {
namespace {

TEST(AppearancePage, TheModeSwitchSwapsTheColourEditorForTheComponentEditorAndBack) {
  components::testing::FrameHarness f;
  f.app.language.set(i18n::Language::En);
  auto page = appearance_page(i18n::Language::En);
  f.h.mount(page);
  f.h.frame();
  EXPECT_TRUE(f.h.find("ColorPicker"));
  EXPECT_FALSE(f.h.find("PropertyGrid"));

  // Takes a share of the switch's width, so the test needs no pixel positions: for a switch at x
  // 100 and 200 wide, 0.75 presses at 250, in the middle of the right half.
  const auto click_segment = [&f](float x_share) {
    const auto box = f.h.tree.element(f.h.find("SegmentedButton").value())->bounds();
    f.h.press(box.x + box.width * x_share, box.y + box.height / 2);
    f.h.release(box.x + box.width * x_share, box.y + box.height / 2);
    f.h.frame();
  };
  click_segment(0.75f);
  EXPECT_FALSE(f.h.find("ColorPicker"));
  EXPECT_TRUE(f.h.find("PropertyGrid"));
  EXPECT_TRUE(f.shows_text(".icon-rail")) << "the component editor starts at the sidebar";

  click_segment(0.25f);
  EXPECT_TRUE(f.h.find("ColorPicker"));
  EXPECT_FALSE(f.h.find("PropertyGrid"));
}

}  // namespace
}  // namespace orvel_nuv::pages::appearance
