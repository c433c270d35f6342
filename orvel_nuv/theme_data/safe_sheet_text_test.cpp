/*
 * Covers the checks from the bottom up: the two predicates on tables of texts, the setters that
 * refuse by them, then the log line and the filtered copy. The last test fills the rule maps
 * directly, because set_override would refuse such entries. Message texts are compared, so their
 * wording and the order of the selectors are part of what is checked.
 */
#include "orvel_nuv/theme_data/safe_sheet_text.h"

#include <gtest/gtest.h>

#include "qelt2/core/testing/log_capture.h"

namespace orvel_nuv::theme_data {
namespace {

TEST(SafeSheetText, DeclarationTextsMayNotCloseOpenOrHideABlock) {
  struct Case {
    const char* text;
    bool stays;
  };
  // The last row has as many closing as opening brackets and fails by their order alone.
  const Case cases[] = {
      {"#1E1F22", true},
      {"var(--accent)", true},
      {"linear-gradient(90deg, rgba(0, 0, 0, 0.5), #FFF)", true},
      {".card:hover > Text", true},
      {"", true},
      {"red; color: blue", false},
      {"red } Label { color: blue", false},
      {"{", false},
      {"#FFF /* x */", false},
      {"rgb(1, 2", false},
      {"a[b", false},
      {"a) b (", false},
  };
  for (const auto& c : cases) EXPECT_EQ(stays_in_declaration(c.text), c.stays) << c.text;
}

TEST(SafeSheetText, PropertyNamesArePlainLowerCaseWords) {
  for (const char* name : {"background", "border-radius", "-x-custom", "flex_grow", "z2"}) {
    EXPECT_TRUE(is_property_name(name)) << name;
  }
  // In UTF-8 "é" is two bytes, neither of them an allowed character.
  for (const char* name : {"", "Label", ".card", "&", "color: red", "a b", "é"}) {
    EXPECT_FALSE(is_property_name(name)) << name;
  }
}

TEST(SafeSheetText, SettersRefuseTextsThatWouldLeaveTheirPlace) {
  config::CustomTheme theme{"dark", {{"bg", "#111111"}}};
  EXPECT_FALSE(set_theme_color(theme, "bg", "#000; } Label { color: red"));
  EXPECT_EQ(theme.colors.at("bg"), "#111111");
  EXPECT_TRUE(set_theme_color(theme, "bg", "#222222"));
  EXPECT_EQ(theme.colors.at("bg"), "#222222");

  config::ZssOverrides overrides;
  // The three calls break one part each: the selector, the property, then the value.
  EXPECT_FALSE(set_override(overrides, "Button { } Label", "color", "red"));
  EXPECT_FALSE(set_override(overrides, "Button", "Label", "red"));
  EXPECT_FALSE(set_override(overrides, "Button", "color", "red; } Label { color: blue"));
  // Not even an empty "Button" rule may remain after the refusals.
  EXPECT_TRUE(overrides.rules.empty());
  EXPECT_TRUE(set_override(overrides, "Button", "color", "red"));
  EXPECT_EQ(overrides.rules.at("Button").at("color"), "red");
}

// Loaded overrides that would leave their declaration are counted in one warning that names
// their selectors, cut; building the sheet from them says nothing more.
TEST(SafeSheetText, RefusedOverridesAreLoggedOnceWithTheirSelectorsCut) {
  // 5 + 200 + 11 = 216 bytes; the cut at 60 keeps "Label" and 55 of the "x".
  const std::string long_selector = "Label" + std::string(200, 'x') + " { } Button";
  // Four values are refused: the colour and the upper-case "Margin" of "Button", and both values
  // of the long selector, which falls as a whole.
  const config::ZssOverrides overrides{{
      {"Button", {{"color", "red; } Label { color: blue"}, {"padding", "4"}, {"Margin", "1"}}},
      {long_selector, {{"color", "red"}, {"padding", "2"}}},
      {"Card", {{"color", "blue"}}},
  }};
  qelt2::testing::LogCapture log("orvel_nuv::theme_data");
  log_refused_overrides(overrides);
  const auto kept = writable_overrides(overrides);
  EXPECT_EQ(kept.rules.at("Button"), (std::map<std::string, std::string>{{"padding", "4"}}));
  EXPECT_FALSE(kept.rules.contains(long_selector));
  const auto lines = log.messages();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "Пропущено значений стилей компонентов: 4, они выходят за пределы объявления; селекторы: \"Button\", \"Label" +
                std::string(55, 'x') + "\"… (216 bytes)");

  // Many refused rules: a few are named, the rest counted.
  config::ZssOverrides many;
  // The open brace spoils each selector, so eight values under eight selectors are refused; "S0 {"
  // to "S4 {" are named and 3 are left over.
  for (int i = 0; i < 8; ++i) many.rules["S" + std::to_string(i) + " {"] = {{"color", "red"}};
  qelt2::testing::LogCapture again("orvel_nuv::theme_data");
  log_refused_overrides(many);
  // Nothing is refused here, so the count of messages must stay at one.
  log_refused_overrides(config::ZssOverrides{{{"Card", {{"color", "blue"}}}}});
  ASSERT_EQ(again.messages().size(), 1u);
  EXPECT_TRUE(again.messages()[0].starts_with("Пропущено значений стилей компонентов: 8,")) << again.messages()[0];
  EXPECT_TRUE(again.messages()[0].ends_with("\"S4 {\" и ещё 3")) << again.messages()[0];
}

}  // namespace
}  // namespace orvel_nuv::theme_data
