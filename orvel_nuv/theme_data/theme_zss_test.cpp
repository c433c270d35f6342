/*
 * Checks the sheet at two levels: as exact strings for the root block, the map rule and the
 * overrides, and through the zss parser, to show that the text reads back as the intended rules.
 * Small themes built by hand keep the expected strings short, while the palettes and the built-in
 * themes cover the full set of 39 roles. Line breaks are compared too, so a change of layout in
 * the writer needs new expected texts here.
 */
#include "orvel_nuv/theme_data/theme_zss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvel_nuv/theme_data/builtin_themes.h"
#include "qelt2/core/testing/log_capture.h"
#include "qelt2/zss/parser/stylesheet.h"

namespace orvel_nuv::theme_data {
namespace {

// Repeats the constant of theme_zss.cpp, which its unnamed namespace keeps out of reach; the two
// have to change together.
constexpr std::string_view MAP_VIEW_RULE =
    "\nMapView {\n    filter: invert(1) hue-rotate(180deg) brightness(0.85) contrast(1.1);\n}\n";

qelt2::zss::StyleSheet parsed(const std::string& text) {
  qelt2::zss::ParseCursor cursor{text};
  return qelt2::zss::parse_stylesheet(cursor);
}

// Keeps the order of the sheet, so comparing the result checks the order of the rules as well as
// their presence.
std::vector<std::string> rule_selectors(const qelt2::zss::StyleSheet& sheet) {
  std::vector<std::string> selectors;
  for (const auto& rule : sheet.rules) selectors.push_back(rule.selector_text);
  return selectors;
}

TEST(ThemeSheet, DarkPaletteGivesTheExactSheet) {
  // The closing line break belongs to the expected text: a sheet that ends with the MapView rule
  // ends in a break, one that ends with the root block does not.
  const std::string expected = R"(:root {
    --bg: #313338;
    --surface: #2B2D31;
    --surface-light: #383A40;
    --sidebar-bg: #1E1F22;
    --sidebar-panel-bg: #2B2D31;
    --sidebar-active-bg: #404249;
    --sidebar-active-text: #FFFFFF;
    --sidebar-text: #949BA4;
    --sidebar-section: #949BA4;
    --sidebar-header-bg: #1E1F22;
    --sidebar-hover-bg: #35373C;
    --sidebar-border: #2B2D31;
    --header-bg: #2B2D31;
    --header-text: #F2F3F5;
    --primary: #00B4D8;
    --primary-light: #48CAE4;
    --primary-dark: #0096B7;
    --accent: #00B4D8;
    --accent-light: #48CAE4;
    --success: #23A55A;
    --error: #F23F42;
    --warning: #F0B232;
    --text: #F2F3F5;
    --text-secondary: #B5BAC1;
    --text-muted: #949BA4;
    --on-primary: #FFFFFF;
    --border: #3F4147;
    --hover-bg: #35373C;
    --radius: 8;
    --res-heating: #EF6C00;
    --res-heating-light: #FF9800;
    --res-cold-water: #0288D1;
    --res-cold-water-light: #03A9F4;
    --res-hot-water: #D32F2F;
    --res-hot-water-light: #F44336;
    --res-electricity: #F9A825;
    --res-electricity-light: #FDD835;
    --res-automation: #2E7D32;
    --res-automation-light: #4CAF50;
}
MapView {
    filter: invert(1) hue-rotate(180deg) brightness(0.85) contrast(1.1);
}
)";
  EXPECT_EQ(theme_colors_root_zss(DARK_COLORS), expected);
  EXPECT_EQ(theme_to_zss(from_colors("dark", DARK_COLORS), {}), expected);
}

TEST(ThemeSheet, LightPaletteGivesTheRootBlockOnly) {
  const std::string text = theme_colors_root_zss(LIGHT_COLORS);
  // theme_colors_root_zss builds its theme on the base "dark" and the other side uses "light", so
  // equal texts show that "bg" and not the base decides on the map rule.
  EXPECT_EQ(text, theme_to_zss(from_colors("light", LIGHT_COLORS), {}));
  EXPECT_TRUE(text.starts_with(":root {\n    --bg: #F5F6FA;\n    --surface: #FFFFFF;\n"));
  EXPECT_TRUE(text.ends_with("\n    --res-automation-light: #2E7D32;\n}"));
  // One break after ":root {", 38 between the 39 variables and one before the closing brace make
  // 40.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40);
}

TEST(ThemeSheet, RootBlockWritesKnownRolesInTableOrderAndBgDecidesTheMapFilter) {
  struct Case {
    const char* name;
    config::CustomTheme theme;
    std::string expected;
  };
  // The first two themes have no "bg", so the base decides on the map rule; in the next two "bg"
  // overrules the base. The last expects "bg", "text", "radius", which is the order of the role
  // table and not of the initialiser.
  const Case cases[] = {
      {"empty dark", {"dark", {}}, ":root {\n\n}" + std::string(MAP_VIEW_RULE)},
      {"empty light", {"light", {}}, ":root {\n\n}"},
      {"white bg on dark base", {"dark", {{"bg", "#FFFFFF"}}}, ":root {\n    --bg: #FFFFFF;\n}"},
      {"dark bg on light base",
       {"light", {{"bg", "#101010"}}},
       ":root {\n    --bg: #101010;\n}" + std::string(MAP_VIEW_RULE)},
      {"table order, unknown keys dropped, values as stored",
       {"light", {{"text", "#111111"}, {"not-a-role", "#222222"}, {"radius", "8"}, {"bg", "#FAFAFA"}}},
       ":root {\n    --bg: #FAFAFA;\n    --text: #111111;\n    --radius: 8;\n}"},
  };
  for (const auto& c : cases) EXPECT_EQ(theme_to_zss(c.theme, {}), c.expected) << c.name;
}

TEST(ThemeSheet, OverridesFollowTheRootOnlyWhenSomeComponentHasAProperty) {
  const config::CustomTheme light{"light", {{"bg", "#FFFFFF"}}};
  const std::string root = ":root {\n    --bg: #FFFFFF;\n}";

  config::ZssOverrides overrides;
  // A selector without properties must not bring out the "User overrides" heading on its own.
  overrides.rules[".card"] = {};
  EXPECT_EQ(theme_to_zss(light, overrides), root);
  // A property added in the editor but not yet given a value writes nothing.
  overrides.rules["TableView"] = {{"opacity", ""}, {"gap", "  "}};
  EXPECT_EQ(theme_to_zss(light, overrides), root);

  // ".card" and the blank "TableView" are still in the map, so this also shows that blank rules
  // beside a filled one are skipped.
  overrides.rules["Button"] = {{"background", "var(--accent)"}, {"padding", "4"}};
  EXPECT_EQ(theme_to_zss(light, overrides),
            root + "\n/* User overrides */\nButton {\n    background: var(--accent);\n    padding: 4;\n}\n");
  // Only "gap" appears now, as "opacity" is still empty: each property is judged by itself.
  overrides.rules["TableView"]["gap"] = "6";
  EXPECT_EQ(theme_to_zss(light, overrides), root +
                                                 "\n/* User overrides */\nButton {\n    background: var(--accent);\n    padding: "
                                                 "4;\n}\nTableView {\n    gap: 6;\n}\n");
}

TEST(ThemeSheet, EveryBuiltinThemeParsesWithoutErrors) {
  config::ZssOverrides overrides;
  overrides.rules["Button"] = {{"background", "var(--accent)"}, {"border-radius", "6"}};
  overrides.rules[".content-card"] = {{"padding", "12px"}};
  for (const auto& theme : builtin_themes()) {
    SCOPED_TRACE(theme.id);
    const auto sheet = parsed(theme_to_zss(theme.theme, overrides));
    EXPECT_TRUE(sheet.errors.empty()) << sheet.errors.front().message;
    // One variable for each role; a built-in theme that lacks a role, or has a colour refused by
    // the filter, would give fewer.
    EXPECT_EQ(sheet.variables.size(), 39u);
    EXPECT_TRUE(sheet.variables.contains("--res-automation-light"));
    // Holds as long as the "bg" of each built-in theme agrees with its base, since the sheet
    // itself goes by "bg".
    const bool dark = theme.theme.base == "dark";
    // "." comes before "B" in ASCII, so ".content-card" is expected first although it was added
    // second.
    const std::vector<std::string> overridden = {".content-card", "Button"};
    std::vector<std::string> expected = overridden;
    // The map rule is written before the overrides; the :root block is expected among the
    // variables and not as a rule.
    if (dark) expected.insert(expected.begin(), "MapView");
    EXPECT_EQ(rule_selectors(sheet), expected);
  }
}

TEST(ThemeSheet, StoredTextsThatWouldLeaveTheirDeclarationAreSkippedWithAWarning) {
  qelt2::testing::LogCapture log("orvel_nuv::theme_data");
  // Three colours are refused, each for another reason: "surface" closes the block, "text" leaves
  // a bracket open and "border" opens a comment.
  const config::CustomTheme theme{"dark",
                                  {{"bg", "#FFFFFF"},
                                   {"surface", "#000000; } Label { color: red"},
                                   {"text", "rgb(1, 2"},
                                   {"border", "#123456 /* hides the rest"},
                                   {"accent", "#00FF00"}}};
  config::ZssOverrides overrides;
  // "Button" keeps only "padding": its colour holds a ";" and "Label" has an upper-case letter, so
  // it is no property name.
  overrides.rules["Button"] = {{"padding", "4"}, {"color", "red; } Label { color: blue"}, {"Label", "x"}};
  overrides.rules["Text { } Label"] = {{"color", "red"}};
  // "Row" passes as a selector but loses its only value, so it must not show up as an empty rule.
  overrides.rules["Row"] = {{"gap", "fn(2"}};

  const std::string text = theme_to_zss(theme, overrides);
  // No MapView rule follows, although the base is "dark", because the white "bg" survives the
  // filter.
  EXPECT_EQ(
      text,
      ":root {\n    --bg: #FFFFFF;\n    --accent: #00FF00;\n}\n/* User overrides */\nButton {\n    padding: 4;\n}\n");
  const auto sheet = parsed(text);
  EXPECT_TRUE(sheet.errors.empty());
  EXPECT_EQ(rule_selectors(sheet), std::vector<std::string>{"Button"});
  // One for each colour; refused overrides are counted once at load instead.
  EXPECT_EQ(log.messages().size(), 3u);
}

TEST(ThemeSheet, SettingsPickTheCustomThemeOrAPalette) {
  config::Settings settings;
  const std::string dark = theme_colors_root_zss(DARK_COLORS);
  const std::string light = theme_colors_root_zss(LIGHT_COLORS);
  // "Light" is neither "custom" nor exactly "light", so it gets the dark palette.
  for (const auto& [mode, expected] : {std::pair{"dark", dark}, {"light", light}, {"Light", dark}}) {
    settings.theme = mode;
    EXPECT_EQ(settings_theme_zss(settings), expected) << mode;
  }

  settings.theme = "custom";
  settings.custom_theme = config::CustomTheme{"light", {{"bg", "#EEEEEE"}}};
  // The roles the custom theme lacks are not filled in from a palette.
  EXPECT_EQ(settings_theme_zss(settings), ":root {\n    --bg: #EEEEEE;\n}");
  // The mode is still "custom", so the dark palette stands in for the theme and the overrides are
  // written after its map rule.
  settings.custom_theme.reset();
  settings.zss_overrides = config::ZssOverrides{{{"Button", {{"padding", "4"}}}}};
  EXPECT_EQ(settings_theme_zss(settings), dark + "\n/* User overrides */\nButton {\n    padding: 4;\n}\n");
}

}  // namespace
}  // namespace orvel_nuv::theme_data
