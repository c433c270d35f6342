/*
 * Builds configurations through chained setters and inspects the resulting fields directly,
 * without calling run. The cases cover untouched defaults, repeated setters, and style text that
 * is broken or empty.
 */
#include "qelt2/app/builder.h"

#include <gtest/gtest.h>

namespace qelt2::app {
namespace {

TEST(AppBuilder, DefaultsDescribeAPlainDecoratedWindow) {
  const AppConfig config = AppBuilder().config;
  EXPECT_EQ(config.title, "QELT2 Application");
  EXPECT_EQ(config.inner_size, (PixelSize{1280, 720}));
  EXPECT_EQ(config.min_inner_size, (PixelSize{400, 300}));
  EXPECT_TRUE(config.decorations);
  EXPECT_TRUE(config.vsync);
  EXPECT_FALSE(config.tray);
  EXPECT_FALSE(config.app_id);
  EXPECT_FALSE(config.stylesheet);
  EXPECT_EQ(config.clear_color, Color::from_hex("#F9FAFB"));
}

TEST(AppBuilder, LastSetterCallWins) {
  tray::TrayConfig first;
  first.tooltip = "first";
  tray::TrayConfig second;
  second.tooltip = "second";
  // The setters need an rvalue builder, so the chain starts from a temporary; the configuration is
  // taken out before that temporary ends with the statement.
  const AppConfig config = AppBuilder()
                               .stylesheet(".a { color: red; } @keyframes k { from { opacity: 0; } } :root { --x: 1px; }")
                               .stylesheet(".b { color: blue; }")
                               .tray(first)
                               .tray(second)
                               .title("one")
                               .title("two")
                               .config;
  ASSERT_TRUE(config.stylesheet);
  // The second sheet replaces the first whole: nothing is merged, so the first one's keyframes and
  // variables are gone too.
  ASSERT_EQ(config.stylesheet->rules.size(), 1u);
  EXPECT_EQ(config.stylesheet->rules[0].selector_text, ".b");
  EXPECT_TRUE(config.stylesheet->keyframes.empty());
  EXPECT_TRUE(config.stylesheet->variables.empty());
  EXPECT_EQ(config.tray, second);
  EXPECT_EQ(config.title, "two");
}

TEST(AppBuilder, BrokenBlocksAreDroppedAndAnEmptyTextGivesAnEmptySheet) {
  const AppConfig broken = AppBuilder().stylesheet(".a { color: red; } .b { color: ; } .c { color: blue; }").config;
  ASSERT_TRUE(broken.stylesheet);
  EXPECT_TRUE(broken.stylesheet->errors.empty());
  // The rules for .a and .c must survive; whether .b stays as a rule is left open.
  EXPECT_GE(broken.stylesheet->rules.size(), 2u);
  // Finding .c last shows that parsing carries on after the broken block.
  EXPECT_EQ(broken.stylesheet->rules.back().selector_text, ".c");

  const AppConfig empty = AppBuilder().stylesheet("").config;
  // Empty text still sets the optional, unlike the default, where no sheet is present.
  ASSERT_TRUE(empty.stylesheet);
  EXPECT_TRUE(empty.stylesheet->rules.empty());
}

}  // namespace
}  // namespace qelt2::app
