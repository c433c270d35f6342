/*
 * Checks the gallery at two levels: handlers called directly, with the outcome read from the
 * signals and from the settings on disk, and the mounted panel, read through its widgets after a
 * drawn frame. Expected card positions come from index_of and the number of built-in themes, so
 * they follow when that list grows. They rest on the built-in themes standing before the saved
 * ones.
 */
#include "orvel_nuv/pages/settings/appearance/theme_gallery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/settings/appearance/appearance_test_support.h"
#include "orvel_nuv/theme_data/builtin_themes.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/widgets/list/list_view.h"

namespace orvel_nuv::pages::settings {
namespace {

using testing::StoredCtx;

// An unknown id gives the number of built-in themes, one past the last index. Callers must not use
// that as an index unchecked.
std::size_t index_of(std::string_view id) {
  const auto all = theme_data::builtin_themes();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].id == id) return i;
  return all.size();
}

TEST(ThemeGallery, ApplyingABuiltinThemeShowsItAndStoresItAsTheActiveCustomTheme) {
  StoredCtx ctx({}, "apply");
  const std::size_t light = index_of("orvel-light");
  // Stops the test if the id is gone, before the position is used to index the list below.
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

// Walks one gallery through its life: two saves, a refused and an accepted rename, then a
// deletion. Each step starts from what the one before it left, so their order matters.
TEST(ThemeGallery, SaveAsRenameAndDeleteChangeTheSavedThemesOnDisk) {
  StoredCtx ctx({}, "gallery");
  // A light look is set first so that the saved theme can be told from a dark default by its base.
  ctx.app.custom_theme.set(theme_data::from_colors("light", theme_data::LIGHT_COLORS));
  save_look_as_theme(ctx.app, i18n::Language::En);
  save_look_as_theme(ctx.app, i18n::Language::En);
  // A snapshot from the disk; its ids stay usable below, though its names go stale after the
  // rename.
  auto saved = ctx.on_disk().saved_themes;
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].name, "Custom 1");
  EXPECT_EQ(saved[1].name, "Custom 2");
  EXPECT_NE(saved[0].id, saved[1].id);
  EXPECT_EQ(saved[1].theme.base, "light");
  EXPECT_EQ(ctx.on_disk().active_theme_id, saved[1].id);
  EXPECT_EQ(ctx.on_disk().theme, "dark") << "saving the look as a theme leaves the look as it is";

  // The second save made its theme the active one, so both renames aim at index 1.
  rename_active_theme(ctx.app, "   ");
  EXPECT_EQ(ctx.on_disk().saved_themes[1].name, "Custom 2");
  rename_active_theme(ctx.app, "  Evening  ");
  EXPECT_EQ(ctx.on_disk().saved_themes[1].name, "Evening");
  EXPECT_EQ(ctx.app.saved_themes.get_untracked()[1].name, "Evening");

  // Makes the first theme active, so the deletion must go by id: removing the last entry instead
  // would leave "Custom 1" and not "Evening".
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

// The saved theme is listed from the start and only the active id changes, which shows that the
// row depends on being active and not on being saved.
TEST(ThemeGallery, ShowsTheRenameRowOnlyForTheActiveSavedTheme) {
  components::testing::FrameHarness f;
  f.app.saved_themes.set({{.id = "custom-1", .name = "Mine", .builtin = false, .theme = theme_data::from_colors("dark", theme_data::DARK_COLORS), .overrides = {}}});
  auto panel = theme_gallery_panel(f.app, i18n::Language::En);
  f.h.mount(panel);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Orvel Dark"));
  EXPECT_FALSE(f.h.find("TextField")) << "no rename row while a built-in theme is active";

  // The panel is not mounted again: setting the signal and drawing a frame has to be enough for
  // the row to appear.
  f.app.active_theme_id.set("custom-1");
  f.h.frame();
  EXPECT_TRUE(f.h.find("TextField"));
}

// For an unknown id, index_of returns the size and at() throws, so a mistyped id fails loudly.
config::NamedTheme builtin(std::string_view id) { return theme_data::builtin_themes().at(index_of(id)); }

// The position of the highlighted card, or the number of cards when none is.
std::size_t highlighted(qelt2::widgets::testing::WidgetHarness& h) {
  // Draws first, so that changes made to the signals since the last frame have reached the list.
  h.frame();
  const auto& list = h.element<qelt2::widgets::list::ListViewElement>("ListView");
  // The extra one stands for a single saved theme, whose own index is size(); size() + 1 is
  // therefore no card's index.
  return list.selected().empty() ? theme_data::builtin_themes().size() + 1 : list.selected().front();
}

TEST(ThemeGallery, TheHighlightedCardIsTheThemeInForce) {
  const config::NamedTheme own_light{.id = "custom-1", .name = "Mine", .builtin = false,
                                     .theme = theme_data::from_colors("light", theme_data::LIGHT_COLORS), .overrides = {}};
  struct Case {
    const char* name;
    std::string theme;
    std::optional<std::string> active_id;
    std::optional<config::CustomTheme> custom;
    std::size_t card;
  };
  // Must agree with what highlighted() returns for an empty selection, given the one saved theme
  // in each case.
  const std::size_t none = theme_data::builtin_themes().size() + 1;
  // Two cases carry the light palette with an active id. In the one with "nord" the id is left
  // over from another look, and the built-in light card is expected; in the one with "custom-1"
  // the saved theme has the light colours itself, so its card at index size() wins over the
  // built-in one. The last case has nord's colours under an unlisted id and expects no card, so
  // equal colours alone do not select one.
  const Case cases[] = {
      {"the dark palette", "dark", std::nullopt, std::nullopt, index_of("orvel-dark")},
      {"the light palette", "light", std::nullopt, std::nullopt, index_of("orvel-light")},
      {"the light palette after a dark theme", "light", "nord", builtin("nord").theme, index_of("orvel-light")},
      {"a light theme saved as applied", "custom", "solarized-light", builtin("solarized-light").theme,
       index_of("solarized-light")},
      {"the light palette saved as a theme", "light", "custom-1", std::nullopt, theme_data::builtin_themes().size()},
      {"a custom look of no listed theme", "custom", "gone", builtin("nord").theme, none},
  };
  // Each case gets its own context and harness, so no selection carries over from the case before.
  for (const Case& c : cases) {
    config::Settings settings;
    settings.theme = c.theme;
    settings.active_theme_id = c.active_id;
    settings.custom_theme = c.custom;
    settings.saved_themes = {own_light};
    StoredCtx ctx(settings, "in-force");
    const std::string sheet = components::testing::dark_sheet();
    qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {1280, 800}}};
    h.mount(theme_gallery_panel(ctx.app, i18n::Language::En));
    EXPECT_EQ(highlighted(h), c.card) << c.name;
  }
}

// Mounts once and then switches twice, from light to solarized-light to dark, so each new
// highlight has to come from a rebuild of the same panel.
TEST(ThemeGallery, TheHighlightFollowsASwitchFromAnyControl) {
  config::Settings settings;
  settings.theme = "light";
  StoredCtx ctx(settings, "switch");
  const std::string sheet = components::testing::dark_sheet();
  qelt2::widgets::testing::WidgetHarness h{{.sheet = sheet, .viewport = {1280, 800}}};
  h.mount(theme_gallery_panel(ctx.app, i18n::Language::En));
  EXPECT_EQ(highlighted(h), index_of("orvel-light"));

  apply_gallery_theme(ctx.app, index_of("solarized-light"));
  EXPECT_EQ(highlighted(h), index_of("solarized-light"));

  // The sign-in page's switch changes only the plain palette in force.
  config::update(*ctx.app.settings, [](config::Settings& s) { s.set_theme_mode(false); });
  // The active id and the custom theme signal still hold solarized-light here, yet the highlight
  // has to leave it for the dark card.
  ctx.app.theme_zss.set(theme_data::theme_colors_root_zss(theme_data::DARK_COLORS));
  EXPECT_EQ(highlighted(h), index_of("orvel-dark"));
}

TEST(ThemeGallery, AFailedWriteIsShownToTheUser) {
  // On Linux no directory can be created under /proc, even by root, so the write fails on any
  // account.
  StoredCtx ctx({}, "unwritable", "/proc/orvel-nuv-no-such-dir/config.json");
  save_look_as_theme(ctx.app, i18n::Language::En);
  // The failure arrives later, so the test waits for it; the assert also guards the dereferences
  // that follow.
  ASSERT_TRUE(api::testing::drain_until([&] { return ctx.app.notice.get_untracked().has_value(); }));
  EXPECT_EQ(ctx.app.notice.get_untracked()->kind, context::NoticeKind::Error);
  EXPECT_EQ(ctx.app.notice.get_untracked()->text_key, "settings.save_failed");
  EXPECT_EQ(ctx.app.saved_themes.get_untracked().size(), 1u) << "the change stays for the next save";
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
