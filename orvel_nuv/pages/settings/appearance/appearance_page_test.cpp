/*
 * Mounts the page in a frame harness, drives it with presses or a gallery call, and reads the
 * resulting elements, bounds and colours. Each case, and each window width, has a harness of its
 * own, so no theme or mode carries over. A frame has to run after every change before the tree is
 * looked at.
 */
#include "orvel_nuv/pages/settings/appearance/appearance_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/pages/settings/settings_page.h"
#include "orvel_nuv/pages/settings/appearance/theme_gallery.h"
#include "orvel_nuv/theme_data/builtin_themes.h"
#include "qelt2/widgets/pickers/color_picker.h"

namespace orvel_nuv::pages::settings {
namespace {

TEST(AppearancePage, TheModeSwitchSwapsTheColourEditorForTheComponentEditorAndBack) {
  components::testing::FrameHarness f;
  f.app.language.set(i18n::Language::En);
  auto page = appearance_page(i18n::Language::En);
  f.h.mount(*page);
  f.h.frame();
  EXPECT_TRUE(f.h.find("ColorPicker"));
  EXPECT_FALSE(f.h.find("PropertyGrid"));

  // The bounds are looked up on each click, because a mode change rebuilds the switch. A share of
  // 0.75 falls in the right half, on the advanced segment, and 0.25 in the left, on the basic one.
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

// The settings page in the content area of a 1024, a 1280 and a 1600 px window, in the
// advanced mode: the three panes sit side by side in the page, and from 1280 px on the two lists
// keep their sheet's width and the grid room for values beside its 180 px of names.
TEST(AppearancePage, TheListsAndTheStyleGridSitSideBySide) {
  // Each width is the window's less 72 px: 1024 gives 952, 1280 gives 1208 and 1600 gives 1528.
  for (const float width : {952.0f, 1208.0f, 1528.0f}) {
    components::testing::FrameHarness f;
    f.h.viewport = {width, 700};
    // The size goes to both the harness and the layout state before the page is mounted, so the
    // first frame is already laid out at this width.
    f.h.tree.layout_state().viewport_size = f.h.viewport;
    context::open_settings(f.app, context::SettingsTab::Appearance, false);
    const auto page = settings_page();
    f.h.mount(*page);
    f.h.frame();
    const auto modes = f.h.tree.element(f.h.find("SegmentedButton").value())->bounds();
    f.h.press(modes.x + modes.width * 0.75f, modes.y + modes.height / 2);
    f.h.release(modes.x + modes.width * 0.75f, modes.y + modes.height / 2);
    f.h.frame();
    const auto gallery = f.bounds_of("theme-gallery");
    const auto list = f.bounds_of("component-list");
    const auto grid = f.h.tree.element(f.h.find("PropertyGrid").value())->bounds();
    // Each pane's right edge may touch the next one's left edge but not pass it, and the last must
    // end within the page.
    EXPECT_LE(gallery.x + gallery.width, list.x) << width;
    EXPECT_LE(list.x + list.width, grid.x) << width;
    EXPECT_LE(grid.x + grid.width, width) << width;
    // At 952 px the lists may be narrowed by their percentage caps, so only the order is checked
    // there; above that, 253 px shows that neither cap takes effect.
    if (width > 1200) {
      EXPECT_EQ(gallery.width, 253) << width;
      EXPECT_EQ(list.width, 253) << width;
      EXPECT_GE(grid.width - 180, 120) << width << ": the values column";
    }
  }
}

TEST(AppearancePage, ApplyingAThemeFromTheGalleryGivesThePickersItsColours) {
  components::testing::FrameHarness f;
  auto page = appearance_page(i18n::Language::Ru);
  f.h.mount(*page);
  f.h.frame();
  // Finds the picker anew on each call, since applying a theme rebuilds the editor and an element
  // kept from before could be gone.
  const auto first_picker = [&f] {
    return f.h.element<qelt2::widgets::pickers::ColorPickerElement>("ColorPicker").color();
  };
  EXPECT_EQ(first_picker(), (qelt2::widgets::pickers::PickerColor{0x31, 0x33, 0x38, 255}));
  const auto all = theme_data::builtin_themes();
  const auto light = std::find_if(all.begin(), all.end(), [](const auto& t) { return t.id == "orvel-light"; });
  // The gallery takes a position, not an id, so the theme is searched for by id and the test does
  // not depend on the order of the built-in themes.
  apply_gallery_theme(f.app, static_cast<std::size_t>(light - all.begin()));
  f.h.frame();
  EXPECT_EQ(first_picker(), (qelt2::widgets::pickers::PickerColor{0xF5, 0xF6, 0xFA, 255}));
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
