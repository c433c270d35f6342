/*
 * Mounts the week chart with a single rule and checks the colours held in a cell's style, at rest
 * and under the pointer. The style is read from the element tree after one frame has run, so no
 * pixels are compared.
 */
#include "orvel_nuv/pages/schedules/gantt_week.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "qelt2/widgets/styled_element.h"

namespace orvel_nuv::pages::schedules {
namespace {

using qelt2::Color;

// Checks the channels against the hex text and the alpha against its own argument. The alpha
// tolerance is half a byte step: 0.3 of 255 is 76.5, so a stored 76 or 77 is off by just that
// much.
void expect_channels_at(const std::optional<Color>& actual, const char* channels, float alpha, const char* what) {
  ASSERT_TRUE(actual.has_value()) << what;
  const Color expected = Color::from_hex(channels);
  EXPECT_NEAR(actual->r, expected.r, 1e-4f) << what;
  EXPECT_NEAR(actual->g, expected.g, 1e-4f) << what;
  EXPECT_NEAR(actual->b, expected.b, 1e-4f) << what;
  EXPECT_NEAR(actual->a, alpha, 0.5f / 255) << what;  // the sheet keeps alpha in bytes
}

// A day the rule does not run on is a faint box: the border's and surface's channels of the
// sheet, more opaque under the pointer.
TEST(GanttWeek, AFreeDayIsAFaintBoxThatDeepensOnHover) {
  components::testing::FrameHarness f;
  models::PollSchedule rule;
  rule.name = "Утро";
  rule.enabled = true;
  rule.time_of_day = "08:00";
  // The rule runs on one weekday only, which leaves days it does not run on.
  rule.days_of_week = std::vector<std::uint8_t>{1};
  f.app.schedules.set({rule});
  f.h.mount(gantt_week_pane(EditedRule{std::nullopt}, OpenFlag{false}));
  f.h.frame();
  const auto id = f.with_class("gantt-week-cell");
  ASSERT_TRUE(id.has_value());
  // The pointer form of the cast yields null for another element type, so the next check fails
  // instead of the read crashing.
  const auto* cell = dynamic_cast<const qelt2::widgets::StyledElementBase*>(f.h.tree.element(*id));
  ASSERT_NE(cell, nullptr);
  const qelt2::zss::StyleFields& fields = cell->fields();
  expect_channels_at(fields.border_color, "#3F4147", 0.4f, "border");
  expect_channels_at(fields.background, "#2B2D31", 0.3f, "background");
  ASSERT_NE(fields.hover_style, nullptr);
  expect_channels_at(fields.hover_style->border_color, "#3F4147", 0.6f, "hovered border");
  expect_channels_at(fields.hover_style->background, "#2B2D31", 0.6f, "hovered background");
}

}  // namespace
}  // namespace orvel_nuv::pages::schedules
