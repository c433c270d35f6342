/*
 * Opens the theme panel by clicks in a mounted header and checks which groups and entries it
 * holds, then calls the apply path directly and compares the context's signals with the saved
 * configuration. Changes to the saved themes or the language need a frame before the tree is
 * looked at.
 */
#include "orvel_nuv/components/header/theme_menu.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/header/testing/header_fixture.h"
#include "orvel_nuv/config/testing/saved_file.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/theme_data/theme_zss.h"

namespace orvel_nuv::components::header {
namespace {

using testing::HeaderFixture;

// "#12" does not read as a colour and "primary" is missing, so both swatches of such a theme take
// the fallback colour.
config::NamedTheme saved_theme(std::string id, bool builtin, std::string base) {
  return {id, "Тема " + id, builtin, {std::move(base), {{"bg", "#12"}}}, {}};
}

// Counts by asking for the nth match until there is none. Class names are compared whole, so
// "theme-item" does not count an entry with "theme-item-active".
std::size_t count_class(HeaderFixture& f, std::string_view name) {
  std::size_t n = 0;
  while (f.with_class(name, n)) ++n;
  return n;
}

TEST(ThemeMenu, OwnThemesGetAGroupOfTheirOwnOnlyWhenThereAreAny) {
  HeaderFixture f;
  f.click_class("theme-menu-btn");
  EXPECT_EQ(count_class(f, "theme-menu-divider"), 1u);
  EXPECT_TRUE(f.shows_text("Тёмные"));
  EXPECT_TRUE(f.shows_text("Светлые"));
  EXPECT_FALSE(f.has_text("Пользовательские"));
  // A marked entry has the other class and is left out, so the comparison below relies on the mark
  // not changing between the two counts.
  const std::size_t builtin = count_class(f, "theme-item");

  // Colours that do not read still give a panel; a built-in base of another case is in no group.
  f.ctx.saved_themes.set({saved_theme("mine", false, "dark"), saved_theme("extra", true, "light"),
                          saved_theme("odd", true, "Light")});
  f.frame();
  EXPECT_EQ(count_class(f, "theme-menu-divider"), 2u);
  // `has_text` walks the whole tree, so entries scrolled out of sight are found too.
  EXPECT_TRUE(f.has_text("Пользовательские"));
  EXPECT_TRUE(f.has_text("Тема extra"));
  EXPECT_TRUE(f.has_text("Тема mine"));
  EXPECT_FALSE(f.has_text("Тема odd"));
  // Three themes were saved but only two entries are new, as "odd" is in no group.
  EXPECT_EQ(count_class(f, "theme-item"), builtin + 2);
}

TEST(ThemeMenu, GroupTitlesAreTheSameInEveryLanguage) {
  HeaderFixture f;
  f.ctx.saved_themes.set({saved_theme("mine", false, "dark")});
  f.click_class("theme-menu-btn");
  for (const i18n::Language lang : {i18n::Language::En, i18n::Language::Kz, i18n::Language::Ru}) {
    f.ctx.language.set(lang);
    f.frame();
    for (const std::string_view title : {"Тёмные", "Светлые", "Пользовательские"})
      EXPECT_TRUE(f.has_text(title)) << title << " in " << i18n::language_code(lang);
  }
}

TEST(ThemeMenu, ApplyingByPositionCoversSavedThemesAndIgnoresThePastTheEnd) {
  HeaderFixture f;
  const config::NamedTheme odd = saved_theme("odd", false, "Light");
  f.ctx.saved_themes.set({odd});
  qelt2::signal::Signal<bool> open(true);
  // The one saved theme comes last, so `count - 1` is "odd" and `count` is the first position past
  // the end.
  const std::size_t count = theme_candidates({odd}).size();

  // An index out of range must leave everything alone, the open flag included.
  apply_theme_at(f.ctx, open, count);
  EXPECT_TRUE(open.get_untracked());
  EXPECT_EQ(f.ctx.active_theme_id.get_untracked(), std::nullopt);

  apply_theme_at(f.ctx, open, count - 1);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_EQ(f.ctx.active_theme_id.get_untracked(), "odd");
  EXPECT_TRUE(f.ctx.is_dark.get_untracked()) << "only \"light\" exactly is light";
  EXPECT_EQ(f.ctx.custom_theme.get_untracked(), odd.theme);
  const std::string text = f.ctx.theme_zss.get_untracked();
  EXPECT_EQ(text, theme_data::theme_to_zss(odd.theme, odd.overrides));

  // The active theme again writes the same values.
  open.set(true);
  apply_theme_at(f.ctx, open, count - 1);
  EXPECT_FALSE(open.get_untracked());
  EXPECT_EQ(f.ctx.theme_zss.get_untracked(), text);
  const config::Settings stored = config::testing::saved_file(*f.ctx.settings);
  EXPECT_EQ(stored.theme, "custom");
  EXPECT_EQ(stored.active_theme_id, "odd");
  // The helper sets no overrides, and their absence has to reach the file as well.
  EXPECT_EQ(stored.zss_overrides, std::nullopt);
}

}  // namespace
}  // namespace orvel_nuv::components::header
