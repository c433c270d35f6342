#include "orvel_nuv/pages/settings/appearance/appearance_page.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "orvel_nuv/components/testing/frame_harness.h"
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

TEST(AppearancePage, ApplyingAThemeFromTheGalleryGivesThePickersItsColours) {
  components::testing::FrameHarness f;
  auto page = appearance_page(i18n::Language::Ru);
  f.h.mount(*page);
  f.h.frame();
  const auto first_picker = [&f] {
    return f.h.element<qelt2::widgets::pickers::ColorPickerElement>("ColorPicker").color();
  };
  EXPECT_EQ(first_picker(), (qelt2::widgets::pickers::PickerColor{0x31, 0x33, 0x38, 255}));
  const auto all = theme_data::builtin_themes();
  const auto light = std::find_if(all.begin(), all.end(), [](const auto& t) { return t.id == "orvel-light"; });
  apply_gallery_theme(f.app, static_cast<std::size_t>(light - all.begin()));
  f.h.frame();
  EXPECT_EQ(first_picker(), (qelt2::widgets::pickers::PickerColor{0xF5, 0xF6, 0xFA, 255}));
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
