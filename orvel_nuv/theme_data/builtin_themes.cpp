/*
 * Keeps the shipped themes as a compile-time table of string views and turns each entry into a
 * self-contained config::NamedTheme on request. An entry holds only what differs from its base
 * palette. The conversion starts from the whole palette that base_palette() returns for the
 * entry's base, then writes the listed colours over it, so the result has a value for each role in
 * COLOR_ROLES. Colours carry no role names here: position i in an entry belongs to COLOR_ROLES[i],
 * which ties this table to the order of that one. Nothing is cached between calls.
 */
#include "orvel_nuv/theme_data/builtin_themes.h"

#include <array>
#include <string>
#include <string_view>

#include "orvel_nuv/theme_data/theme_colors.h"

namespace orvel_nuv::theme_data {

namespace {

// A theme names the first roles up to hover-bg; the corner radius and the resource colours
// always come from its base palette.
constexpr std::size_t LISTED_ROLES = 28;

// One row of the table below. The members are views into string literals, which live as long as
// the program, so a constexpr row needs no allocation; build() makes owning strings out of them.
// The row is an aggregate filled by position, so the order of the members is also the order of the
// braces in the table.
struct BuiltinTheme {
  // Distinct for each entry and copied unchanged into the record. The tests look up a theme's
  // expected colours by it.
  std::string_view id;
  // The text for display, which may hold non-ASCII characters such as the accent in "Rosé Pine
  // Dawn"; size() of this view therefore counts bytes, not letters.
  std::string_view name;
  // Must be spelled exactly "dark" or "light". base_palette() picks the light palette for "light"
  // alone and the dark one for anything else, so "Light" would compile and quietly give a theme
  // with dark colours in the roles it doesn't list.
  std::string_view base;
  // Empty for a theme that is its base palette unchanged.
  std::array<std::string_view, LISTED_ROLES> colors;
};

// The order here is the order of the returned list, and the tests check it entry by entry. Line
// breaks inside a colour list mean nothing; some entries have six values to a line and some seven,
// so count positions instead. In nord, for example, the third line starts at index 14, so
// "#88C0D0" is its primary, and the last value, index 27, is its hover-bg. A 29th value would not
// compile, but a short list would: the missing tail becomes empty views and those roles keep their
// base colours. Swapping two values also compiles and just paints the wrong roles.
constexpr BuiltinTheme BUILTIN_THEMES[] = {
    {"orvel-dark", "Orvel Dark", "dark", {}},
    {"nord", "Nord", "dark", {"#2E3440", "#3B4252", "#434C5E", "#272C36", "#2E3440", "#4C566A", "#ECEFF4",
                              "#D8DEE9", "#9DA5B4", "#272C36", "#3B4252", "#3B4252", "#2E3440", "#ECEFF4",
                              "#88C0D0", "#8FBCBB", "#5E81AC", "#81A1C1", "#88C0D0", "#A3BE8C", "#BF616A",
                              "#EBCB8B", "#ECEFF4", "#D8DEE9", "#9DA5B4", "#2E3440", "#4C566A", "#434C5E"}},
    {"dracula", "Dracula", "dark", {"#282A36", "#343746", "#44475A", "#21222C", "#282A36", "#44475A", "#F8F8F2",
                                    "#BFBFBF", "#6272A4", "#21222C", "#343746", "#343746", "#282A36", "#F8F8F2",
                                    "#BD93F9", "#D6ACFF", "#9B6DFF", "#FF79C6", "#FF92D0", "#50FA7B", "#FF5555",
                                    "#F1FA8C", "#F8F8F2", "#BFBFBF", "#6272A4", "#282A36", "#44475A", "#44475A"}},
    {"monokai", "Monokai Pro", "dark", {"#2D2A2E", "#383539", "#403E41", "#221F22", "#2D2A2E", "#403E41", "#FCFCFA",
                                        "#C1C0C0", "#727072", "#221F22", "#383539", "#383539", "#2D2A2E", "#FCFCFA",
                                        "#A9DC76", "#C1E89E", "#78DCE8", "#FF6188", "#FC9867", "#A9DC76", "#FF6188",
                                        "#FFD866", "#FCFCFA", "#C1C0C0", "#727072", "#2D2A2E", "#403E41", "#403E41"}},
    {"tokyo-night", "Tokyo Night", "dark", {"#1A1B26", "#24283B", "#2F3549", "#16161E", "#1A1B26", "#33467C",
                                            "#C0CAF5", "#9AA5CE", "#565F89", "#16161E", "#24283B", "#24283B",
                                            "#1A1B26", "#C0CAF5", "#7AA2F7", "#89B4FA", "#2AC3DE", "#BB9AF7",
                                            "#C9A5FA", "#9ECE6A", "#F7768E", "#E0AF68", "#C0CAF5", "#9AA5CE",
                                            "#565F89", "#1A1B26", "#33467C", "#2F3549"}},
    {"catppuccin-mocha", "Catppuccin Mocha", "dark", {"#1E1E2E", "#302D41", "#3E3A52", "#181825", "#1E1E2E", "#45475A",
                                                      "#CDD6F4", "#BAC2DE", "#6C7086", "#181825", "#302D41", "#302D41",
                                                      "#1E1E2E", "#CDD6F4", "#89B4FA", "#B4D0FB", "#74C7EC", "#F5C2E7",
                                                      "#F5E0DC", "#A6E3A1", "#F38BA8", "#F9E2AF", "#CDD6F4", "#BAC2DE",
                                                      "#6C7086", "#1E1E2E", "#45475A", "#3E3A52"}},
    {"gruvbox-dark", "Gruvbox Dark", "dark", {"#282828", "#3C3836", "#504945", "#1D2021", "#282828", "#504945",
                                              "#EBDBB2", "#BDAE93", "#928374", "#1D2021", "#3C3836", "#3C3836",
                                              "#282828", "#EBDBB2", "#FABD2F", "#FBD75B", "#D79921", "#B8BB26",
                                              "#C9CC58", "#B8BB26", "#FB4934", "#FE8019", "#EBDBB2", "#BDAE93",
                                              "#928374", "#282828", "#504945", "#504945"}},
    {"one-dark", "One Dark", "dark", {"#282C34", "#2C313C", "#3B4048", "#21252B", "#282C34", "#3B4048", "#E5E5E5",
                                      "#ABB2BF", "#636D83", "#21252B", "#2C313C", "#2C313C", "#282C34", "#E5E5E5",
                                      "#61AFEF", "#8ECAFF", "#528BCC", "#C678DD", "#D19DE8", "#98C379", "#E06C75",
                                      "#E5C07B", "#ABB2BF", "#828997", "#636D83", "#282C34", "#3B4048", "#3B4048"}},
    {"orvel-light", "Orvel Light", "light", {}},
    {"solarized-light", "Solarized Light", "light", {"#FDF6E3", "#EEE8D5", "#E8E2CB", "#EEE8D5", "#FDF6E3", "#D6D0BE",
                                                     "#073642", "#657B83", "#93A1A1", "#EEE8D5", "#E8E2CB", "#D6D0BE",
                                                     "#FDF6E3", "#073642", "#268BD2", "#4EA4E0", "#1A6DA1", "#2AA198",
                                                     "#4DB8B0", "#859900", "#DC322F", "#B58900", "#073642", "#586E75",
                                                     "#93A1A1", "#FFFFFF", "#D6D0BE", "#E8E2CB"}},
    {"github-light", "GitHub Light", "light", {"#FFFFFF", "#F6F8FA", "#EFF2F5", "#F6F8FA", "#FFFFFF", "#DDF4FF",
                                               "#0969DA", "#57606A", "#8C959F", "#F6F8FA", "#EFF2F5", "#D0D7DE",
                                               "#FFFFFF", "#1F2328", "#0969DA", "#218BFF", "#0550AE", "#1F883D",
                                               "#2DA44E", "#1F883D", "#CF222E", "#BF8700", "#1F2328", "#57606A",
                                               "#8C959F", "#FFFFFF", "#D0D7DE", "#EFF2F5"}},
    {"catppuccin-latte", "Catppuccin Latte", "light", {"#EFF1F5", "#E6E9EF", "#DCE0E8", "#E6E9EF", "#EFF1F5", "#CCD0DA",
                                                       "#1E66F5", "#6C6F85", "#9CA0B0", "#E6E9EF", "#DCE0E8", "#CCD0DA",
                                                       "#EFF1F5", "#4C4F69", "#1E66F5", "#4B80F7", "#1752C7", "#EA76CB",
                                                       "#EE92D5", "#40A02B", "#D20F39", "#DF8E1D", "#4C4F69", "#6C6F85",
                                                       "#9CA0B0", "#FFFFFF", "#CCD0DA", "#DCE0E8"}},
    {"gruvbox-light", "Gruvbox Light", "light", {"#FBF1C7", "#F2E5BC", "#EBDBB2", "#F2E5BC", "#FBF1C7", "#D5C4A1",
                                                 "#3C3836", "#665C54", "#928374", "#F2E5BC", "#EBDBB2", "#D5C4A1",
                                                 "#FBF1C7", "#3C3836", "#D65D0E", "#E07427", "#AF3A03", "#98971A",
                                                 "#B0B028", "#98971A", "#CC241D", "#D79921", "#3C3836", "#665C54",
                                                 "#928374", "#FFFFFF", "#D5C4A1", "#EBDBB2"}},
    {"rose-pine-dawn", "Rosé Pine Dawn", "light", {"#FAF4ED", "#FFFAF3", "#F2E9E1", "#FFFAF3", "#FAF4ED", "#DFDAD9",
                                                   "#575279", "#797593", "#9893A5", "#FFFAF3", "#F2E9E1", "#DFDAD9",
                                                   "#FAF4ED", "#575279", "#907AA9", "#A68DC4", "#7B6694", "#D7827E",
                                                   "#E09B98", "#56949F", "#B4637A", "#EA9D34", "#575279", "#797593",
                                                   "#9893A5", "#FFFFFF", "#DFDAD9", "#F2E9E1"}},
    {"material-ocean", "Material Ocean", "dark", {"#0F111A", "#1A1C25", "#252837", "#090B10", "#0F111A", "#1F2233",
                                                  "#EEFFFF", "#8F93A2", "#4B526D", "#090B10", "#1A1C25", "#1A1C25",
                                                  "#0F111A", "#EEFFFF", "#84FFFF", "#A3FFFF", "#80CBC4", "#C792EA",
                                                  "#D4A5F0", "#C3E88D", "#FF5370", "#FFCB6B", "#EEFFFF", "#B2CCD6",
                                                  "#4B526D", "#0F111A", "#1F2233", "#252837"}},
    {"pure-white", "Pure White", "light", {"#FFFFFF", "#FFFFFF", "#F7F7F7", "#FAFAFA", "#FFFFFF", "#E3F2FD",
                                           "#1976D2", "#616161", "#9E9E9E", "#FAFAFA", "#F5F5F5", "#E0E0E0",
                                           "#FFFFFF", "#212121", "#1976D2", "#42A5F5", "#1565C0", "#1976D2",
                                           "#42A5F5", "#2E7D32", "#C62828", "#F57F17", "#212121", "#616161",
                                           "#9E9E9E", "#FFFFFF", "#E0E0E0", "#F5F5F5"}},
    {"lavender-mist", "Lavender Mist", "light", {"#F8F7FC", "#FFFFFF", "#F0EEF6", "#F0EDF7", "#F8F7FC", "#E8E0F4",
                                                 "#6C5CE7", "#6B6B80", "#A0A0B4", "#F0EDF7", "#EEEAF5", "#DDD8E8",
                                                 "#FFFFFF", "#2D2B3A", "#6C5CE7", "#8B7CF0", "#5A4BD1", "#A29BFE",
                                                 "#B8B3FE", "#27AE60", "#E74C3C", "#E67E22", "#2D2B3A", "#5A5770",
                                                 "#A0A0B4", "#FFFFFF", "#DDD8E8", "#F0EEF6"}},
    {"warm-paper", "Warm Paper", "light", {"#FAF8F5", "#FFFFFF", "#F3F0EB", "#F3EFE9", "#FAF8F5", "#E8DFD3",
                                           "#8B6914", "#7A7068", "#A89E94", "#F3EFE9", "#EDE9E3", "#DDD6CC",
                                           "#FFFFFF", "#3D3530", "#B8860B", "#D4A033", "#996F09", "#C49A6C",
                                           "#D4B08C", "#558B2F", "#C62828", "#E65100", "#3D3530", "#6B5F56",
                                           "#A89E94", "#FFFFFF", "#DDD6CC", "#F3F0EB"}},
    {"arctic-breeze", "Arctic Breeze", "light", {"#F5F9FC", "#FFFFFF", "#EBF2F8", "#ECF1F7", "#F5F9FC", "#D4E6F5",
                                                 "#2979B0", "#607D8B", "#90A4AE", "#ECF1F7", "#E4ECF3", "#CFD8DC",
                                                 "#FFFFFF", "#263238", "#2979B0", "#4BA3D4", "#1B5E86", "#0097A7",
                                                 "#26C6DA", "#2E7D32", "#D32F2F", "#EF6C00", "#263238", "#546E7A",
                                                 "#90A4AE", "#FFFFFF", "#CFD8DC", "#EBF2F8"}},
    {"mint-fresh", "Mint Fresh", "light", {"#F5FAF8", "#FFFFFF", "#EBF5F0", "#EAF4EF", "#F5FAF8", "#D0E8DA",
                                           "#2E7D56", "#5F776B", "#94A89E", "#EAF4EF", "#E0EDE6", "#C8D8CF",
                                           "#FFFFFF", "#1B3A2A", "#2E7D56", "#4CAF7A", "#1B5E3E", "#26A69A",
                                           "#4DB6AC", "#388E3C", "#D32F2F", "#F57C00", "#1B3A2A", "#4E6A5B",
                                           "#94A89E", "#FFFFFF", "#C8D8CF", "#EBF5F0"}},
    {"blush-dawn", "Blush Dawn", "light", {"#FDF7F7", "#FFFFFF", "#F8EFEF", "#F7EEEE", "#FDF7F7", "#F0DCDC",
                                           "#C0392B", "#7D6B6B", "#AE9E9E", "#F7EEEE", "#F2E8E8", "#E4D6D6",
                                           "#FFFFFF", "#3A2525", "#C0392B", "#E05545", "#962D22", "#E57373",
                                           "#EF9A9A", "#2E7D32", "#B71C1C", "#E65100", "#3A2525", "#6B5555",
                                           "#AE9E9E", "#FFFFFF", "#E4D6D6", "#F8EFEF"}},
    {"silver-fog", "Silver Fog", "light", {"#F6F7F9", "#FFFFFF", "#ECEEF2", "#ECEEF2", "#F6F7F9", "#D8DCE4",
                                           "#4A5568", "#6B7280", "#9CA3AF", "#ECEEF2", "#E4E6EB", "#D1D5DB",
                                           "#FFFFFF", "#1A202C", "#4A5568", "#718096", "#2D3748", "#667EEA",
                                           "#818CF8", "#38A169", "#E53E3E", "#DD6B20", "#1A202C", "#4A5568",
                                           "#9CA3AF", "#FFFFFF", "#D1D5DB", "#ECEEF2"}},
    {"peach-cream", "Peach Cream", "light", {"#FDF9F6", "#FFFFFF", "#F7F0EA", "#F5EDE6", "#FDF9F6", "#F0DFD0",
                                             "#BF5B21", "#7A6B5F", "#A89A8E", "#F5EDE6", "#F0E8E0", "#E0D4C8",
                                             "#FFFFFF", "#3E2F23", "#E07830", "#F0944E", "#BF5B21", "#F4A261",
                                             "#F6B67E", "#558B2F", "#C62828", "#E65100", "#3E2F23", "#6B5A4E",
                                             "#A89A8E", "#FFFFFF", "#E0D4C8", "#F7F0EA"}},
    {"cloud-nine", "Cloud Nine", "light", {"#F8FAFD", "#FFFFFF", "#EFF3F9", "#EFF2F9", "#F8FAFD", "#DCEAF7",
                                           "#3B82F6", "#64748B", "#94A3B8", "#EFF2F9", "#E6ECF4", "#D4DBE5",
                                           "#FFFFFF", "#0F172A", "#3B82F6", "#60A5FA", "#2563EB", "#6366F1",
                                           "#818CF8", "#22C55E", "#EF4444", "#F59E0B", "#0F172A", "#475569",
                                           "#94A3B8", "#FFFFFF", "#D4DBE5", "#EFF3F9"}},
    {"sand-dune", "Sand Dune", "light", {"#F9F7F4", "#FFFFFF", "#F1EDE7", "#F0ECE5", "#F9F7F4", "#E3DBCE", "#78716C",
                                         "#78716C", "#A8A29E", "#F0ECE5", "#EAE5DD", "#D6D3CD", "#FFFFFF", "#292524",
                                         "#78716C", "#A8A29E", "#57534E", "#A16207", "#CA8A04", "#65A30D", "#DC2626",
                                         "#D97706", "#292524", "#57534E", "#A8A29E", "#FFFFFF", "#D6D3CD", "#F1EDE7"}},
};

// Expands one row into a full record. Going from base palette to overrides, in that order, is what
// makes short or empty colour lists work: nord ends up with 28 colours of its own plus the dark
// palette's radius of "8" and its ten resource colours, 39 entries in total. orvel-dark, with
// nothing listed, comes out equal to the dark palette.
config::NamedTheme build(const BuiltinTheme& entry) {
  // The base is passed twice for two purposes: as the name stored in the theme and as the key that
  // selects the palette. from_colors() returns a separate theme with its own colour map, so the
  // writes below leave the shared palette untouched.
  config::CustomTheme theme = from_colors(entry.base, base_palette(entry.base));
  // Stops at 28, not at the size of COLOR_ROLES, because entry.colors has no element for radius or
  // the res- roles. Running to 39 would read past the end of the array.
  for (std::size_t i = 0; i < LISTED_ROLES; ++i) {
    // An empty view means "not listed", and skipping it keeps the palette's value. Without this
    // test the entries written with {} would have their first 28 colours replaced by empty
    // strings.
    if (entry.colors[i].empty()) continue;
    // The key is already in the map from the base palette, so this has to replace the value; a
    // plain insert or emplace would leave the palette's colour in place. The explicit std::string
    // conversions are needed because a string_view doesn't convert to a string implicitly. For
    // dracula at i = 0 this changes "bg" from "#313338" to "#282A36".
    theme.colors.insert_or_assign(std::string(COLOR_ROLES[i].variable), std::string(entry.colors[i]));
  }
  // Fills the record by position: true is the builtin flag, which separates these themes from the
  // user's own, and the last {} leaves the overrides without rules. The theme is moved because its
  // map of strings isn't used again here.
  return {std::string(entry.id), std::string(entry.name), true, std::move(theme), {}};
}

}  // namespace

// Builds the whole list anew, so the records share no strings or maps with the table or with an
// earlier result. That costs a palette copy and up to 28 replacements for each theme; a caller
// that needs the list often may prefer to hold on to one.
std::vector<config::NamedTheme> builtin_themes() {
  std::vector<config::NamedTheme> themes;
  // The final size is known up front, so the loop below never has to reallocate and move records
  // that are already built.
  themes.reserve(std::size(BUILTIN_THEMES));
  // Binding by reference avoids copying a row with its 28 views. Walking the array from front to
  // back is what gives the list its order.
  for (const auto& entry : BUILTIN_THEMES) themes.push_back(build(entry));
  return themes;
}

}  // namespace orvel_nuv::theme_data
