/*
 * Checks the colour texts, the cards on the page, and how changes, saves and resets move a theme
 * between the signals, the generated sheet and the settings file. The page test mounts the view in
 * a FrameHarness; the tests of edits call the functions on a StoredCtx and read the file back
 * through on_disk. Tests that expect a notice wait for it with drain_until before they read it.
 */
#include "orvel_nuv/pages/settings/appearance/color_editor.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/settings/appearance/appearance_page.h"
#include "orvel_nuv/pages/settings/appearance/appearance_test_support.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "qelt2/core/testing/log_capture.h"

namespace orvel_nuv::pages::settings {
namespace {

using testing::StoredCtx;
using qelt2::widgets::pickers::PickerColor;

config::CustomTheme dark() { return theme_data::from_colors("dark", theme_data::DARK_COLORS); }

TEST(ColorEditor, ColourTextsKeepEveryByteTheyWereGiven) {
  EXPECT_EQ(color_text({0x12, 0xAB, 0x00, 255}), "#12AB00");
  EXPECT_EQ(color_text({0x12, 0xAB, 0x00, 0x80}), "#12AB0080") << "an edit never drops the alpha";
  // Transparent black must stay distinct from opaque black, which is "#000000".
  EXPECT_EQ(color_text({0, 0, 0, 0}), "#00000000");
}

TEST(ColorEditor, APageOpenedWithoutAWorkingThemeMakesOneFromThePaletteInUseAndSavesNothing) {
  components::testing::FrameHarness f;
  // Set before the page is built, because the page picks its palette from it. The light result
  // shows that the mode decides, not a fixed dark fallback.
  f.app.is_dark.set(false);
  auto page = appearance_page(i18n::Language::En);
  f.h.mount(*page);
  f.h.frame();
  EXPECT_EQ(f.app.custom_theme.get_untracked(), theme_data::from_colors("light", theme_data::LIGHT_COLORS));
  EXPECT_EQ(f.app.settings->snapshot().custom_theme, std::nullopt);

  // with_class takes the index of a match, so each loop ends at the first index without one, which
  // is the count.
  std::size_t cards = 0;
  while (f.with_class("theme-editor-card", cards)) ++cards;
  std::size_t rows = 0;
  while (f.with_class("color-row", rows)) ++rows;
  EXPECT_EQ(cards, 12u);
  // The 38 colour roles and the radius.
  EXPECT_EQ(rows, 39u);
  EXPECT_TRUE(f.h.find("SpinBox")) << "the corner radius is edited as a number";
  // Indexes start at 0, so 38 would be a 39th picker.
  EXPECT_FALSE(f.h.find("ColorPicker", 38)) << "only the 38 colour roles get a colour picker";
  EXPECT_TRUE(f.h.find("Button", 1)) << "reset and save";
}

TEST(ColorEditor, AChangeShowsAtOnceButIsWrittenOnlyBySave) {
  StoredCtx ctx({}, "colour");
  ctx.app.custom_theme.set(dark());
  qelt2::testing::LogCapture log("orvel_nuv::pages::settings::appearance::basic_mode");

  on_theme_color_change(ctx.app, "primary", color_text({0x11, 0x22, 0x33, 255}));
  on_theme_color_change(ctx.app, "radius", "12");
  EXPECT_NE(ctx.app.theme_zss.get_untracked().find("--primary: #112233;"), std::string::npos);
  EXPECT_NE(ctx.app.theme_zss.get_untracked().find("--radius: 12;"), std::string::npos);
  // Both edits are in the sheet by now, yet the file still has no custom theme.
  EXPECT_EQ(ctx.on_disk().custom_theme, std::nullopt);

  save_custom_theme(ctx.app);
  const config::Settings disk = ctx.on_disk();
  // Saving also makes the custom theme the chosen one.
  EXPECT_EQ(disk.theme, "custom");
  ASSERT_TRUE(disk.custom_theme);
  EXPECT_EQ(disk.custom_theme->colors.at("primary"), "#112233");
  EXPECT_EQ(disk.custom_theme->colors.at("radius"), "12");
  EXPECT_EQ(log.count("Тема сохранена"), 1u);
  ASSERT_TRUE(api::testing::drain_until([&] { return ctx.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(ctx.app.notice.get_untracked()->text_key, "theme.saved");
}

TEST(ColorEditor, SavingIntoTheActiveSavedThemeUpdatesTheGalleryList) {
  config::Settings settings;
  // The saved theme starts with the same palette and its id is the active one, so the "bg" edit
  // below is the only difference to look for.
  settings.saved_themes = {{.id = "custom-1", .name = "Mine", .builtin = false, .theme = dark(), .overrides = {}}};
  settings.active_theme_id = "custom-1";
  StoredCtx ctx(settings, "active");
  ctx.app.custom_theme.set(dark());
  on_theme_color_change(ctx.app, "bg", "#010203");
  save_custom_theme(ctx.app);
  EXPECT_EQ(ctx.on_disk().saved_themes.at(0).theme.colors.at("bg"), "#010203");
  // The list in memory is a separate copy, brought up to date by refresh_saved_themes at the end
  // of the save.
  EXPECT_EQ(ctx.app.saved_themes.get_untracked().at(0).theme.colors.at("bg"), "#010203");
}

TEST(ColorEditor, AValueThatCouldLeaveItsDeclarationIsRefusedWithANotice) {
  StoredCtx ctx({}, "refused");
  ctx.app.custom_theme.set(dark());
  const std::string before = ctx.app.theme_zss.get_untracked();
  // Written into the sheet as it is, this text would end the radius declaration and its rule and
  // open a new rule for Button.
  on_theme_color_change(ctx.app, "radius", "8; } Button { color: red");
  // "8" is the radius of the dark palette, so the refused text replaced nothing.
  EXPECT_EQ(ctx.app.custom_theme.get_untracked()->colors.at("radius"), "8");
  EXPECT_EQ(ctx.app.theme_zss.get_untracked(), before);
  ASSERT_TRUE(api::testing::drain_until([&] { return ctx.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(ctx.app.notice.get_untracked()->text_key, "theme.value_refused");
}

TEST(ColorEditor, ResetRecordsThePlainPaletteAndKeepsTheOverrides) {
  StoredCtx ctx({}, "reset");
  // The mode is light while the working theme is dark, so a reset that followed the working theme
  // instead of the mode would fail here.
  ctx.app.is_dark.set(false);
  ctx.app.custom_theme.set(dark());
  ctx.app.zss_overrides.set({.rules = {{"Chip", {{"height", "40"}}}}});
  reset_theme_colors(ctx.app);
  EXPECT_EQ(ctx.app.custom_theme.get_untracked(), theme_data::from_colors("light", theme_data::LIGHT_COLORS));
  // The override made it into the sheet that the reset generated.
  EXPECT_NE(ctx.app.theme_zss.get_untracked().find("height: 40;"), std::string::npos);
  const config::Settings disk = ctx.on_disk();
  EXPECT_EQ(disk.theme, "light");
  // A plain theme is recorded by name only.
  EXPECT_EQ(disk.custom_theme, std::nullopt);
}

TEST(ColorEditor, AFailedSaveIsShownAsAnErrorAndNotAsSaved) {
  // Ordinary directories cannot be created under /proc, so writing this file fails.
  StoredCtx ctx({}, "failed", "/proc/orvel-nuv-no-such-dir/config.json");
  ctx.app.custom_theme.set(dark());
  qelt2::testing::LogCapture log("orvel_nuv::pages::settings::appearance::basic_mode");
  save_custom_theme(ctx.app);
  EXPECT_EQ(log.count("Тема сохранена"), 0u);
  ASSERT_TRUE(api::testing::drain_until([&] { return ctx.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(ctx.app.notice.get_untracked()->kind, context::NoticeKind::Error);
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
