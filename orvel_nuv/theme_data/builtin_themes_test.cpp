/*
 * Checks the colour role table, the two base palettes, the built-in themes and the grouping of
 * themes against expected values written out as CSV text. The text is parsed once into rows when
 * the test program starts, and the tests only read it afterwards. The palette rows serve both to
 * verify the palettes and, through palette_map(), as the starting point for the expected colours
 * of each theme. Since the expected data is a second copy of the tables, a deliberate change to a
 * role, palette or theme has to be made here as well.
 */
#include "orvel_nuv/theme_data/builtin_themes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "orvel_nuv/theme_data/color_roles.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_groups.h"

namespace orvel_nuv::theme_data {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Splits text into lines and lines into cells at commas, with no quoting or trimming, so a value
// can't hold a comma and stray spaces would become part of it. An empty line still yields a row,
// but one without cells, on which row[0] would be out of bounds. That is why the raw strings below
// start right after the opening parenthesis. "bg,#313338,#F5F6FA" becomes three cells.
Rows csv_rows(const std::string& text) {
  Rows rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The reference stays valid while the cells are added, because rows doesn't grow again until
    // the next line.
    std::vector<std::string>& row = rows.emplace_back();
    std::istringstream cells(line);
    // An empty cell between two commas is kept as an empty string, but one after a trailing comma
    // is dropped, which would make that row one cell short.
    for (std::string cell; std::getline(cells, cell, ',');) row.push_back(cell);
  }
  return rows;
}

// role, dark, light
const Rows PALETTES = csv_rows(R"(bg,#313338,#F5F6FA
surface,#2B2D31,#FFFFFF
surface-light,#383A40,#EFF1F5
sidebar-bg,#1E1F22,#EBEDF0
sidebar-panel-bg,#2B2D31,#F0F1F5
sidebar-active-bg,#404249,#D6F0F7
sidebar-active-text,#FFFFFF,#0096B7
sidebar-text,#949BA4,#6B7280
sidebar-section,#949BA4,#9CA3AF
sidebar-header-bg,#1E1F22,#EBEDF0
sidebar-hover-bg,#35373C,#DFE1E5
sidebar-border,#2B2D31,#D1D5DB
header-bg,#2B2D31,#FFFFFF
header-text,#F2F3F5,#1F2937
primary,#00B4D8,#00B4D8
primary-light,#48CAE4,#48CAE4
primary-dark,#0096B7,#0096B7
accent,#00B4D8,#00B4D8
accent-light,#48CAE4,#48CAE4
success,#23A55A,#16A34A
error,#F23F42,#DC2626
warning,#F0B232,#D97706
text,#F2F3F5,#1F2937
text-secondary,#B5BAC1,#4B5563
text-muted,#949BA4,#9CA3AF
on-primary,#FFFFFF,#FFFFFF
border,#3F4147,#D1D5DB
hover-bg,#35373C,#F3F4F6
radius,8,8
res-heating,#EF6C00,#E65100
res-heating-light,#FF9800,#EF6C00
res-cold-water,#0288D1,#01579B
res-cold-water-light,#03A9F4,#0288D1
res-hot-water,#D32F2F,#B71C1C
res-hot-water-light,#F44336,#D32F2F
res-electricity,#F9A825,#F57F17
res-electricity-light,#FDD835,#F9A825
res-automation,#2E7D32,#1B5E20
res-automation-light,#4CAF50,#2E7D32)");

// id, name, base
const Rows THEME_LIST = csv_rows(R"(orvel-dark,Orvel Dark,dark
nord,Nord,dark
dracula,Dracula,dark
monokai,Monokai Pro,dark
tokyo-night,Tokyo Night,dark
catppuccin-mocha,Catppuccin Mocha,dark
gruvbox-dark,Gruvbox Dark,dark
one-dark,One Dark,dark
orvel-light,Orvel Light,light
solarized-light,Solarized Light,light
github-light,GitHub Light,light
catppuccin-latte,Catppuccin Latte,light
gruvbox-light,Gruvbox Light,light
rose-pine-dawn,Rosé Pine Dawn,light
material-ocean,Material Ocean,dark
pure-white,Pure White,light
lavender-mist,Lavender Mist,light
warm-paper,Warm Paper,light
arctic-breeze,Arctic Breeze,light
mint-fresh,Mint Fresh,light
blush-dawn,Blush Dawn,light
silver-fog,Silver Fog,light
peach-cream,Peach Cream,light
cloud-nine,Cloud Nine,light
sand-dune,Sand Dune,light)");

// The colours each theme sets over its base palette; the header names the roles.
const Rows THEME_COLORS = csv_rows(
    R"(id,bg,surface,surface-light,sidebar-bg,sidebar-panel-bg,sidebar-active-bg,sidebar-active-text,sidebar-text,sidebar-section,sidebar-header-bg,sidebar-hover-bg,sidebar-border,header-bg,header-text,primary,primary-light,primary-dark,accent,accent-light,success,error,warning,text,text-secondary,text-muted,on-primary,border,hover-bg
nord,#2E3440,#3B4252,#434C5E,#272C36,#2E3440,#4C566A,#ECEFF4,#D8DEE9,#9DA5B4,#272C36,#3B4252,#3B4252,#2E3440,#ECEFF4,#88C0D0,#8FBCBB,#5E81AC,#81A1C1,#88C0D0,#A3BE8C,#BF616A,#EBCB8B,#ECEFF4,#D8DEE9,#9DA5B4,#2E3440,#4C566A,#434C5E
dracula,#282A36,#343746,#44475A,#21222C,#282A36,#44475A,#F8F8F2,#BFBFBF,#6272A4,#21222C,#343746,#343746,#282A36,#F8F8F2,#BD93F9,#D6ACFF,#9B6DFF,#FF79C6,#FF92D0,#50FA7B,#FF5555,#F1FA8C,#F8F8F2,#BFBFBF,#6272A4,#282A36,#44475A,#44475A
monokai,#2D2A2E,#383539,#403E41,#221F22,#2D2A2E,#403E41,#FCFCFA,#C1C0C0,#727072,#221F22,#383539,#383539,#2D2A2E,#FCFCFA,#A9DC76,#C1E89E,#78DCE8,#FF6188,#FC9867,#A9DC76,#FF6188,#FFD866,#FCFCFA,#C1C0C0,#727072,#2D2A2E,#403E41,#403E41
tokyo-night,#1A1B26,#24283B,#2F3549,#16161E,#1A1B26,#33467C,#C0CAF5,#9AA5CE,#565F89,#16161E,#24283B,#24283B,#1A1B26,#C0CAF5,#7AA2F7,#89B4FA,#2AC3DE,#BB9AF7,#C9A5FA,#9ECE6A,#F7768E,#E0AF68,#C0CAF5,#9AA5CE,#565F89,#1A1B26,#33467C,#2F3549
catppuccin-mocha,#1E1E2E,#302D41,#3E3A52,#181825,#1E1E2E,#45475A,#CDD6F4,#BAC2DE,#6C7086,#181825,#302D41,#302D41,#1E1E2E,#CDD6F4,#89B4FA,#B4D0FB,#74C7EC,#F5C2E7,#F5E0DC,#A6E3A1,#F38BA8,#F9E2AF,#CDD6F4,#BAC2DE,#6C7086,#1E1E2E,#45475A,#3E3A52
gruvbox-dark,#282828,#3C3836,#504945,#1D2021,#282828,#504945,#EBDBB2,#BDAE93,#928374,#1D2021,#3C3836,#3C3836,#282828,#EBDBB2,#FABD2F,#FBD75B,#D79921,#B8BB26,#C9CC58,#B8BB26,#FB4934,#FE8019,#EBDBB2,#BDAE93,#928374,#282828,#504945,#504945
one-dark,#282C34,#2C313C,#3B4048,#21252B,#282C34,#3B4048,#E5E5E5,#ABB2BF,#636D83,#21252B,#2C313C,#2C313C,#282C34,#E5E5E5,#61AFEF,#8ECAFF,#528BCC,#C678DD,#D19DE8,#98C379,#E06C75,#E5C07B,#ABB2BF,#828997,#636D83,#282C34,#3B4048,#3B4048
solarized-light,#FDF6E3,#EEE8D5,#E8E2CB,#EEE8D5,#FDF6E3,#D6D0BE,#073642,#657B83,#93A1A1,#EEE8D5,#E8E2CB,#D6D0BE,#FDF6E3,#073642,#268BD2,#4EA4E0,#1A6DA1,#2AA198,#4DB8B0,#859900,#DC322F,#B58900,#073642,#586E75,#93A1A1,#FFFFFF,#D6D0BE,#E8E2CB
github-light,#FFFFFF,#F6F8FA,#EFF2F5,#F6F8FA,#FFFFFF,#DDF4FF,#0969DA,#57606A,#8C959F,#F6F8FA,#EFF2F5,#D0D7DE,#FFFFFF,#1F2328,#0969DA,#218BFF,#0550AE,#1F883D,#2DA44E,#1F883D,#CF222E,#BF8700,#1F2328,#57606A,#8C959F,#FFFFFF,#D0D7DE,#EFF2F5
catppuccin-latte,#EFF1F5,#E6E9EF,#DCE0E8,#E6E9EF,#EFF1F5,#CCD0DA,#1E66F5,#6C6F85,#9CA0B0,#E6E9EF,#DCE0E8,#CCD0DA,#EFF1F5,#4C4F69,#1E66F5,#4B80F7,#1752C7,#EA76CB,#EE92D5,#40A02B,#D20F39,#DF8E1D,#4C4F69,#6C6F85,#9CA0B0,#FFFFFF,#CCD0DA,#DCE0E8
gruvbox-light,#FBF1C7,#F2E5BC,#EBDBB2,#F2E5BC,#FBF1C7,#D5C4A1,#3C3836,#665C54,#928374,#F2E5BC,#EBDBB2,#D5C4A1,#FBF1C7,#3C3836,#D65D0E,#E07427,#AF3A03,#98971A,#B0B028,#98971A,#CC241D,#D79921,#3C3836,#665C54,#928374,#FFFFFF,#D5C4A1,#EBDBB2
rose-pine-dawn,#FAF4ED,#FFFAF3,#F2E9E1,#FFFAF3,#FAF4ED,#DFDAD9,#575279,#797593,#9893A5,#FFFAF3,#F2E9E1,#DFDAD9,#FAF4ED,#575279,#907AA9,#A68DC4,#7B6694,#D7827E,#E09B98,#56949F,#B4637A,#EA9D34,#575279,#797593,#9893A5,#FFFFFF,#DFDAD9,#F2E9E1
material-ocean,#0F111A,#1A1C25,#252837,#090B10,#0F111A,#1F2233,#EEFFFF,#8F93A2,#4B526D,#090B10,#1A1C25,#1A1C25,#0F111A,#EEFFFF,#84FFFF,#A3FFFF,#80CBC4,#C792EA,#D4A5F0,#C3E88D,#FF5370,#FFCB6B,#EEFFFF,#B2CCD6,#4B526D,#0F111A,#1F2233,#252837
pure-white,#FFFFFF,#FFFFFF,#F7F7F7,#FAFAFA,#FFFFFF,#E3F2FD,#1976D2,#616161,#9E9E9E,#FAFAFA,#F5F5F5,#E0E0E0,#FFFFFF,#212121,#1976D2,#42A5F5,#1565C0,#1976D2,#42A5F5,#2E7D32,#C62828,#F57F17,#212121,#616161,#9E9E9E,#FFFFFF,#E0E0E0,#F5F5F5
lavender-mist,#F8F7FC,#FFFFFF,#F0EEF6,#F0EDF7,#F8F7FC,#E8E0F4,#6C5CE7,#6B6B80,#A0A0B4,#F0EDF7,#EEEAF5,#DDD8E8,#FFFFFF,#2D2B3A,#6C5CE7,#8B7CF0,#5A4BD1,#A29BFE,#B8B3FE,#27AE60,#E74C3C,#E67E22,#2D2B3A,#5A5770,#A0A0B4,#FFFFFF,#DDD8E8,#F0EEF6
warm-paper,#FAF8F5,#FFFFFF,#F3F0EB,#F3EFE9,#FAF8F5,#E8DFD3,#8B6914,#7A7068,#A89E94,#F3EFE9,#EDE9E3,#DDD6CC,#FFFFFF,#3D3530,#B8860B,#D4A033,#996F09,#C49A6C,#D4B08C,#558B2F,#C62828,#E65100,#3D3530,#6B5F56,#A89E94,#FFFFFF,#DDD6CC,#F3F0EB
arctic-breeze,#F5F9FC,#FFFFFF,#EBF2F8,#ECF1F7,#F5F9FC,#D4E6F5,#2979B0,#607D8B,#90A4AE,#ECF1F7,#E4ECF3,#CFD8DC,#FFFFFF,#263238,#2979B0,#4BA3D4,#1B5E86,#0097A7,#26C6DA,#2E7D32,#D32F2F,#EF6C00,#263238,#546E7A,#90A4AE,#FFFFFF,#CFD8DC,#EBF2F8
mint-fresh,#F5FAF8,#FFFFFF,#EBF5F0,#EAF4EF,#F5FAF8,#D0E8DA,#2E7D56,#5F776B,#94A89E,#EAF4EF,#E0EDE6,#C8D8CF,#FFFFFF,#1B3A2A,#2E7D56,#4CAF7A,#1B5E3E,#26A69A,#4DB6AC,#388E3C,#D32F2F,#F57C00,#1B3A2A,#4E6A5B,#94A89E,#FFFFFF,#C8D8CF,#EBF5F0
blush-dawn,#FDF7F7,#FFFFFF,#F8EFEF,#F7EEEE,#FDF7F7,#F0DCDC,#C0392B,#7D6B6B,#AE9E9E,#F7EEEE,#F2E8E8,#E4D6D6,#FFFFFF,#3A2525,#C0392B,#E05545,#962D22,#E57373,#EF9A9A,#2E7D32,#B71C1C,#E65100,#3A2525,#6B5555,#AE9E9E,#FFFFFF,#E4D6D6,#F8EFEF
silver-fog,#F6F7F9,#FFFFFF,#ECEEF2,#ECEEF2,#F6F7F9,#D8DCE4,#4A5568,#6B7280,#9CA3AF,#ECEEF2,#E4E6EB,#D1D5DB,#FFFFFF,#1A202C,#4A5568,#718096,#2D3748,#667EEA,#818CF8,#38A169,#E53E3E,#DD6B20,#1A202C,#4A5568,#9CA3AF,#FFFFFF,#D1D5DB,#ECEEF2
peach-cream,#FDF9F6,#FFFFFF,#F7F0EA,#F5EDE6,#FDF9F6,#F0DFD0,#BF5B21,#7A6B5F,#A89A8E,#F5EDE6,#F0E8E0,#E0D4C8,#FFFFFF,#3E2F23,#E07830,#F0944E,#BF5B21,#F4A261,#F6B67E,#558B2F,#C62828,#E65100,#3E2F23,#6B5A4E,#A89A8E,#FFFFFF,#E0D4C8,#F7F0EA
cloud-nine,#F8FAFD,#FFFFFF,#EFF3F9,#EFF2F9,#F8FAFD,#DCEAF7,#3B82F6,#64748B,#94A3B8,#EFF2F9,#E6ECF4,#D4DBE5,#FFFFFF,#0F172A,#3B82F6,#60A5FA,#2563EB,#6366F1,#818CF8,#22C55E,#EF4444,#F59E0B,#0F172A,#475569,#94A3B8,#FFFFFF,#D4DBE5,#EFF3F9
sand-dune,#F9F7F4,#FFFFFF,#F1EDE7,#F0ECE5,#F9F7F4,#E3DBCE,#78716C,#78716C,#A8A29E,#F0ECE5,#EAE5DD,#D6D3CD,#FFFFFF,#292524,#78716C,#A8A29E,#57534E,#A16207,#CA8A04,#65A30D,#DC2626,#D97706,#292524,#57534E,#A8A29E,#FFFFFF,#D6D3CD,#F1EDE7)");

// Turns one column of PALETTES into the same shape as a theme's colour map, so the two can be
// compared with ==. Column 1 is dark and column 2 is light; the index isn't checked. A map ignores
// the order of the rows, so order is tested separately, by index, in the first test.
std::map<std::string, std::string> palette_map(std::size_t column) {
  std::map<std::string, std::string> colors;
  for (const auto& row : PALETTES) colors[row[0]] = row[column];
  return colors;
}

// Palettes store bare values without role names, so a value is right only if it sits at the same
// index as its role. Comparing name, dark value and light value at each index catches two swapped
// values that a comparison of sets would miss.
TEST(ColorRoles, PalettesListEveryRoleInTableOrder) {
  // Fatal on purpose: the loop indexes both tables with the same i, and a shorter PALETTES would
  // be read past its end.
  ASSERT_EQ(PALETTES.size(), COLOR_ROLES.size());
  for (std::size_t i = 0; i < COLOR_ROLES.size(); ++i) {
    SCOPED_TRACE(PALETTES[i][0]);
    EXPECT_EQ(COLOR_ROLES[i].variable, PALETTES[i][0]);
    EXPECT_EQ(DARK_COLORS.values[i], PALETTES[i][1]);
    EXPECT_EQ(LIGHT_COLORS.values[i], PALETTES[i][2]);
  }
}

// Derives what can be derived instead of listing it again: a label key is "theme.color." plus the
// variable with its hyphens turned into underscores, so "sidebar-active-bg" must have
// "theme.color.sidebar_active_bg".
TEST(ColorRoles, LabelKeysAndCategoriesFollowTheVariables) {
  std::vector<std::pair<std::string, int>> categories;
  for (const auto& role : COLOR_ROLES) {
    std::string key = "theme.color." + std::string(role.variable);
    std::replace(key.begin(), key.end(), '-', '_');
    EXPECT_EQ(role.label_key, key);
    // Counts runs of neighbouring roles, not totals per category. A role moved away from its group
    // would open a second entry for that category and fail the comparison, so this also proves
    // that each category is contiguous. The empty() test has to come first, since back() on an
    // empty vector is undefined.
    if (categories.empty() || categories.back().first != role.category) categories.emplace_back(role.category, 0);
    ++categories.back().second;
  }
  // The counts add up to the 39 roles: 3 + 9 + 2 + 5 + 3 + 4 + 3 is 29, and the five resource
  // categories add two each.
  const std::vector<std::pair<std::string, int>> expected = {
      {"layout", 3},        {"sidebar", 9},         {"header", 2},
      {"semantic", 5},      {"status", 3},          {"text", 4},
      {"misc", 3},          {"res_heating", 2},     {"res_cold_water", 2},
      {"res_hot_water", 2}, {"res_electricity", 2}, {"res_automation", 2}};
  EXPECT_EQ(categories, expected);
}

// Compares addresses, not contents, so base_palette() has to return a reference to the shared
// palette itself. A different case, an empty name and an unknown name all fall back to dark.
TEST(ColorRoles, OnlyExactlyLightSelectsTheLightPalette) {
  EXPECT_EQ(&base_palette("light"), &LIGHT_COLORS);
  for (const char* base : {"dark", "Light", "", "custom"}) EXPECT_EQ(&base_palette(base), &DARK_COLORS) << base;

  // The second half covers the step from a palette, where position gives the role, to a theme,
  // where the variable name is the key. Comparing whole maps also rejects extra or missing roles.
  const config::CustomTheme dark = from_colors("dark", DARK_COLORS);
  EXPECT_EQ(dark.base, "dark");
  EXPECT_EQ(dark.colors, palette_map(1));
  EXPECT_EQ(from_colors("light", LIGHT_COLORS).colors, palette_map(2));
}

// Rebuilds each theme from the expected data in the same two layers as the real code, palette
// first and listed colours on top, and compares the complete map. Roles a theme doesn't list are
// therefore checked too, such as nord's radius, which must still be "8".
TEST(BuiltinThemes, EveryThemeIsItsBasePaletteWithItsListedColours) {
  std::map<std::string, std::vector<std::string>> listed;
  const auto& header = THEME_COLORS.front();
  // Starts at 1 because row 0 is the header with the role names. Each stored row keeps its id in
  // cell 0, so its cells stay lined up with the header.
  for (std::size_t i = 1; i < THEME_COLORS.size(); ++i) listed[THEME_COLORS[i][0]] = THEME_COLORS[i];

  const auto themes = builtin_themes();
  // Stops the test on a different count, as the loop uses the index of one list to read the other.
  ASSERT_EQ(themes.size(), THEME_LIST.size());
  for (std::size_t i = 0; i < themes.size(); ++i) {
    const auto& theme = themes[i];
    SCOPED_TRACE(THEME_LIST[i][0]);
    EXPECT_EQ(theme.id, THEME_LIST[i][0]);
    EXPECT_EQ(theme.name, THEME_LIST[i][1]);
    EXPECT_EQ(theme.theme.base, THEME_LIST[i][2]);
    EXPECT_TRUE(theme.builtin);
    EXPECT_TRUE(theme.overrides.rules.empty());

    // Reading the base from the theme itself is fine because it was compared with THEME_LIST just
    // above. A theme without a row in THEME_COLORS skips the next step and has to equal its
    // palette.
    auto expected = palette_map(theme.theme.base == "light" ? 2 : 1);
    if (const auto found = listed.find(theme.id); found != listed.end()) {
      // Column 0 is the id, so the colours start at 1. The header has 29 cells, which makes 28
      // replacements; the other 11 roles keep the palette's value.
      for (std::size_t column = 1; column < header.size(); ++column) expected[header[column]] = found->second[column];
    }
    EXPECT_EQ(theme.theme.colors, expected);
  }
  // The map holds 23 ids for 25 themes. A row that was dropped, or whose id repeats another, would
  // lower that number.
  EXPECT_EQ(listed.size(), themes.size() - 2) << "only the two palette themes list no colours";
}

// Changes both the size of the first list and a colour deep inside it. If the function handed out
// shared state, the second list would show 24 themes or a black background. Index 0 is orvel-dark,
// whose "bg" is the dark palette's own value.
TEST(BuiltinThemes, EachCallGivesAFreshList) {
  auto first = builtin_themes();
  first[0].theme.colors["bg"] = "#000000";
  first.pop_back();
  const auto second = builtin_themes();
  EXPECT_EQ(second.size(), 25u);
  EXPECT_EQ(second[0].theme.colors.at("bg"), "#313338");
}

// Adds three themes that each probe one rule. The two custom ones have valid bases but must stay
// out of the built-in groups, and they are added as 2 before 1 so that sorting by id would show up
// as a failure.
TEST(ThemeGroups, SplitBuiltinsByExactBaseAndKeepCustomThemesInOrder) {
  auto themes = builtin_themes();
  themes.push_back({"custom-2", "Mine 2", false, {"light", {}}, {}});
  themes.push_back({"custom-1", "Mine 1", false, {"dark", {}}, {}});
  // Flagged as built-in, but its base is "Dark" with a capital, so it belongs to none of the three
  // groups. Grouping is stricter here than base_palette(), which uses dark for a name it doesn't
  // know.
  themes.push_back({"odd", "Odd", true, {"Dark", {}}, {}});

  const auto ids = [](const std::vector<config::NamedTheme>& group) {
    std::vector<std::string> out;
    for (const auto& theme : group) out.push_back(theme.id);
    return out;
  };
  // In list order, so material-ocean comes last: it stands among the light themes in the table.
  const std::vector<std::string> dark = {"orvel-dark",       "nord",         "dracula",  "monokai",       "tokyo-night",
                                         "catppuccin-mocha", "gruvbox-dark", "one-dark", "material-ocean"};
  EXPECT_EQ(ids(builtin_dark_themes(themes)), dark);
  // The extra parentheses keep the preprocessor from splitting the macro's arguments at the comma
  // inside the braces.
  EXPECT_EQ(ids(custom_themes(themes)), (std::vector<std::string>{"custom-2", "custom-1"}));
  const auto light = ids(builtin_light_themes(themes));
  // 16 light and 9 dark themes make up the 25. Size and both ends are enough to show that neither
  // added theme with another flag or base slipped in at the end.
  EXPECT_EQ(light.size(), 16u);
  EXPECT_EQ(light.front(), "orvel-light");
  EXPECT_EQ(light.back(), "sand-dune");
}

}  // namespace
}  // namespace orvel_nuv::theme_data
