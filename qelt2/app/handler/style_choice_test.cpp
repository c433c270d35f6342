/*
 * Checks which sheets of a config reach the engine, in which order, and how theme text is judged
 * dark or light. Engines are compared by the selector texts of their rules, so each sheet carries
 * one rule with a selector of its own, and a missing, surplus or misplaced sheet shows up as a
 * different list.
 */
#include "qelt2/app/handler/style_choice.h"

#include <gtest/gtest.h>

namespace qelt2::app::handler {
namespace {

std::vector<std::string> selectors(const zss::StyleEngine& engine) {
  std::vector<std::string> out;
  for (const zss::StyleRule& rule : engine.rules()) out.push_back(rule.selector_text);
  return out;
}

TEST(ThemeDarkFlag, LumaOfTheFirstBackgroundVariable) {
  struct Case {
    const char* text;
    bool dark;
  };
  // Covers blanks around the value, the short form, a text without the variable, an alpha pair
  // after the six digits, a bad digit, a text that ends without a semicolon, and two declarations,
  // of which the first wins.
  const Case cases[] = {
      {":root { --bg: #101010; }", true},
      {":root { --bg:   #F9FAFB ; }", false},
      {":root { --bg: #fff; }", false},
      {":root { --fg: #000000; }", false},
      {":root { --bg: #10101080; }", true},
      {":root { --bg: #zz1010; }", false},
      {"--bg:#000000", true},
      {":root { --bg: #000000; --bg: #ffffff; }", true},
  };
  for (const Case& c : cases) EXPECT_EQ(dark_from_theme_text(c.text), c.dark) << c.text;
}

TEST(StyleChoice, DarkModeChoosesItsSheetAndIgnoresTheBaseSheet) {
  AppConfig config = AppBuilder()
                         .stylesheet(".base { color: red; }")
                         .light_stylesheet(".light { color: red; }")
                         .extra_stylesheet(".extra { color: red; }")
                         .dark_mode(signal::Signal<bool>(true))
                         .config;
  InitialStyle style = initial_style(config);
  EXPECT_TRUE(style.dark);
  // No dark sheet: the extra sheets alone.
  EXPECT_EQ(selectors(style.engine), (std::vector<std::string>{".extra"}));
  EXPECT_EQ(selectors(engine_for_dark_mode(config, false)), (std::vector<std::string>{".light", ".extra"}));

  // With the signal gone the base sheet counts again, and the flag keeps its default of false.
  config.dark_mode.reset();
  style = initial_style(config);
  EXPECT_FALSE(style.dark);
  EXPECT_EQ(selectors(style.engine), (std::vector<std::string>{".base", ".extra"}));
}

TEST(StyleChoice, ThemeTextGoesOverTheBaseAndExtraSheets) {
  const AppConfig config = AppBuilder().stylesheet(".base { color: red; }").extra_stylesheet(".extra { color: red; }").config;
  zss::StyleEngine sheets = engine_for_theme(config, initial_style(config).engine, ".theme { color: red; }");
  EXPECT_EQ(selectors(sheets), (std::vector<std::string>{".base", ".extra", ".theme"}));
  // The themed engine goes in as `current`, but this config has a base sheet, so the engine starts
  // anew from it and .theme disappears.
  sheets = engine_for_theme(config, std::move(sheets), "");
  EXPECT_EQ(selectors(sheets), (std::vector<std::string>{".base", ".extra"}));
}

}  // namespace
}  // namespace qelt2::app::handler
