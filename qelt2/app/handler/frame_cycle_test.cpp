/*
 * Checks the theme, dark-mode and animation steps of a loop turn on a handler that never opens a
 * window. The theme tests call their step directly and tell by the number of rules which sheets
 * are in force. The animation test runs whole turns, so it needs the shared loop and is skipped
 * without a display.
 */
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "qelt2/app/handler/app_handler.h"
#include "qelt2/testing/shared_loop.h"
#include "qelt2/widget/tree/testing/probe.h"
#include "qelt2/widget/tree/testing/test_widgets.h"

namespace qelt2::app::handler {
namespace {

using widget::tree::testing::Label;

std::size_t rule_count(const zss::StyleEngine& engine) { return engine.rules().size(); }

AppHandler handler_for(AppConfig config) {
  // The style has to be derived before config is moved into the handler. The handler cannot be
  // copied or moved, so it is built directly in the return statement.
  InitialStyle style = initial_style(config);
  return AppHandler(std::move(config), nullptr, std::move(style.engine), style.dark);
}

NodeId mount_label(AppHandler& app) {
  const Label label("x");
  const NodeId id = app.widget_tree().insert(label.build(), std::nullopt, widget::widget_type_of(label), {});
  // Cleared so that a mark seen later can only come from the step under test. The label is not
  // made the root, so no style pass runs that could clear the mark again.
  app.widget_tree().node(id)->style_dirty = false;
  return id;
}

TEST(FrameCycle, AThemeTextIsAppliedOnceAndDecidesTheDarkFlag) {
  signal::Signal<std::string> theme(":root { --bg: #101010; } .a { color: red; }");
  AppHandler app = handler_for(AppBuilder().stylesheet(".base { color: red; }").dynamic_theme(theme).config);
  const NodeId node = mount_label(app);

  app.apply_theme_text();
  EXPECT_TRUE(app.is_dark());
  // One rule from the base sheet plus .a from the theme; the :root block does not count as a rule.
  EXPECT_EQ(rule_count(app.styles()), 2u);
  EXPECT_TRUE(app.widget_tree().node(node)->style_dirty);

  // With the mark cleared, applying the same text again must return early and leave the node
  // unmarked.
  app.widget_tree().node(node)->style_dirty = false;
  app.apply_theme_text();
  EXPECT_FALSE(app.widget_tree().node(node)->style_dirty);

  theme.set(":root { --bg: #F9FAFB; }");
  app.apply_theme_text();
  EXPECT_FALSE(app.is_dark());
  // The new text replaces the old theme instead of adding to it: .a is gone and only the base rule
  // remains, while the light background turns the dark flag off.
  EXPECT_EQ(rule_count(app.styles()), 1u);
}

TEST(FrameCycle, ADarkModeChangeSwapsTheBaseSheet) {
  signal::Signal<bool> dark(false);
  AppHandler app = handler_for(AppBuilder()
                                   .light_stylesheet(".light { color: red; }")
                                   .dark_stylesheet(".dark { color: red; } .dark2 { color: blue; }")
                                   .dark_mode(dark)
                                   .config);
  EXPECT_EQ(rule_count(app.styles()), 1u);
  // The signal still matches the handler's flag, so this call changes nothing. After the switch
  // the count goes from the light sheet's one rule to the dark sheet's two.
  app.apply_dark_mode();
  EXPECT_FALSE(app.is_dark());
  dark.set(true);
  app.apply_dark_mode();
  EXPECT_TRUE(app.is_dark());
  EXPECT_EQ(rule_count(app.styles()), 2u);
}

TEST(FrameCycle, EachTurnAdvancesTheAnimatingNodesUntilTheyStop) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X server";
  auto& loop = app::testing::shared_loop();
  ASSERT_TRUE(loop.has_value()) << loop.error();
  AppHandler app = handler_for(AppConfig{});
  auto probe = std::make_unique<widget::tree::testing::Probe>("animated", nullptr);
  // Two ticks against four turns: the count must stop at 2, which shows that a finished node is no
  // longer advanced.
  probe->ticks_left = 2;
  // Taken before the tree receives ownership, so that the probe can be inspected afterwards.
  auto* animated = probe.get();
  const NodeId root = app.widget_tree().insert(std::move(probe), std::nullopt, typeid(*animated), {});
  // Turns advance animations only when a root is set.
  app.set_root_node(root);

  for (int turn = 0; turn < 4; ++turn) app.about_to_wait(*loop);
  EXPECT_EQ(animated->ticks, 2);
  EXPECT_TRUE(app.widget_tree().animating().empty());
}

}  // namespace
}  // namespace qelt2::app::handler
