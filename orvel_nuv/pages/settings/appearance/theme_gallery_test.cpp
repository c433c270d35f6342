#include "orvel_nuv/pages/settings/appearance/theme_gallery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/settings/appearance/appearance_test_support.h"
#include "orvel_nuv/theme_data/builtin_themes.h"
#include "orvel_nuv/theme_data/theme_colors.h"

namespace orvel_nuv::pages::appearance {
namespace {

using testing::StoredCtx;

std::size_t index_of(std::string_view id) {
  const auto all = theme_data::builtin_themes();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].id == id) return i;
  return all.size();
}

TEST(ThemeGallery, ApplyingABuiltinThemeShowsItAndStoresItAsTheActiveCustomTheme) {
  StoredCtx ctx({}, "apply");
  const std::size_t light = index_of("orvel-light");
  ASSERT_LT(light, theme_data::builtin_themes().size());
  apply_gallery_theme(ctx.app, light);

  const config::NamedTheme expected = theme_data::builtin_themes()[light];
  EXPECT_FALSE(ctx.app.is_dark.get_untracked());
  EXPECT_EQ(ctx.app.active_theme_id.get_untracked(), "orvel-light");
  EXPECT_EQ(ctx.app.custom_theme.get_untracked(), expected.theme);
  EXPECT_EQ(ctx.app.theme_zss.get_untracked().find("MapView"), std::string::npos) << "a light theme has no map filter";
  const config::Settings disk = ctx.on_disk();
  EXPECT_EQ(disk.theme, "custom");
  EXPECT_EQ(disk.custom_theme, expected.theme);
  EXPECT_EQ(disk.active_theme_id, "orvel-light");
  EXPECT_FALSE(disk.zss_overrides);

  apply_gallery_theme(ctx.app, 1000);
  EXPECT_EQ(ctx.app.active_theme_id.get_untracked(), "orvel-light") << "an index past the list does nothing";
}

TEST(ThemeGallery, SaveAsRenameAndDeleteChangeTheSavedThemesOnDisk) {
  StoredCtx ctx({}, "gallery");
  ctx.app.custom_theme.set(theme_data::from_colors("light", theme_data::LIGHT_COLORS));
  save_look_as_theme(ctx.app, i18n::Language::En);
  save_look_as_theme(ctx.app, i18n::Language::En);
  auto saved = ctx.on_disk().saved_themes;
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].name, "Custom 1");
  EXPECT_EQ(saved[1].name, "Custom 2");
  EXPECT_NE(saved[0].id, saved[1].id);
  EXPECT_EQ(saved[1].theme.base, "light");
  EXPECT_EQ(ctx.on_disk().active_theme_id, saved[1].id);
  EXPECT_EQ(ctx.on_disk().theme, "dark") << "saving the look as a theme leaves the look as it is";

  rename_active_theme(ctx.app, "   ");
  EXPECT_EQ(ctx.on_disk().saved_themes[1].name, "Custom 2");
  rename_active_theme(ctx.app, "  Evening  ");
  EXPECT_EQ(ctx.on_disk().saved_themes[1].name, "Evening");
  EXPECT_EQ(ctx.app.saved_themes.get_untracked()[1].name, "Evening");

  ctx.app.active_theme_id.set(saved[0].id);
  delete_active_theme(ctx.app);
  const config::Settings disk = ctx.on_disk();
  ASSERT_EQ(disk.saved_themes.size(), 1u);
  EXPECT_EQ(disk.saved_themes[0].name, "Evening");
  EXPECT_EQ(disk.active_theme_id, "orvel-dark");
  EXPECT_EQ(disk.custom_theme, theme_data::builtin_themes().front().theme);
  EXPECT_TRUE(ctx.app.is_dark.get_untracked());
  EXPECT_EQ(ctx.app.active_theme_id.get_untracked(), "orvel-dark");
}

TEST(ThemeGallery, ShowsTheRenameRowOnlyForTheActiveSavedTheme) {
  components::testing::FrameHarness f;
  f.app.saved_themes.set({{.id = "custom-1", .name = "Mine", .builtin = false, .theme = theme_data::from_colors("dark", theme_data::DARK_COLORS), .overrides = {}}});
  auto panel = theme_gallery_panel(f.app, i18n::Language::En);
  f.h.mount(panel);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Orvel Dark"));
  EXPECT_FALSE(f.h.find("TextField")) << "no rename row while a built-in theme is active";

  f.app.active_theme_id.set("custom-1");
  f.h.frame();
  EXPECT_TRUE(f.h.find("TextField"));
}

TEST(ThemeGallery, AFailedWriteIsShownToTheUser) {
  StoredCtx ctx({}, "unwritable", "/proc/orvel-nuv-no-such-dir/config.json");
  save_look_as_theme(ctx.app, i18n::Language::En);
  ASSERT_TRUE(api::testing::drain_until([&] { return ctx.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(ctx.app.notice.get_untracked()->kind, context::NoticeKind::Error);
  EXPECT_EQ(ctx.app.notice.get_untracked()->text_key, "settings.save_failed");
  EXPECT_EQ(ctx.app.saved_themes.get_untracked().size(), 1u) << "the change stays for the next save";
}

}  // namespace
}  // namespace orvel_nuv::pages::appearance
