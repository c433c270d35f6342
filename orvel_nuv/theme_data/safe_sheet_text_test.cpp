#include "orvel_nuv/theme_data/safe_sheet_text.h"

#include <gtest/gtest.h>

namespace orvel_nuv::theme_data {
namespace {

TEST(SafeSheetText, DeclarationTextsMayNotCloseOpenOrHideABlock) {
  struct Case {
    const char* text;
    bool stays;
  };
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
  EXPECT_FALSE(set_override(overrides, "Button { } Label", "color", "red"));
  EXPECT_FALSE(set_override(overrides, "Button", "Label", "red"));
  EXPECT_FALSE(set_override(overrides, "Button", "color", "red; } Label { color: blue"));
  EXPECT_TRUE(overrides.rules.empty());
  EXPECT_TRUE(set_override(overrides, "Button", "color", "red"));
  EXPECT_EQ(overrides.rules.at("Button").at("color"), "red");
}

}  // namespace
}  // namespace orvel_nuv::theme_data
