/*
 * Checks that the click action of a chart bar hands over its rule's id and opens the dialog.
 */
#include "orvel_nuv/pages/schedules/gantt_actions.h"

#include <gtest/gtest.h>

namespace orvel_nuv::pages::schedules {
namespace {

TEST(GanttActions, AGanttBarOpensTheRuleDialogOnItsRule) {
  qelt2::signal::Signal<std::optional<json::Uuid>> edited(std::nullopt);
  qelt2::signal::Signal<bool> open(false);
  const json::Uuid rule = json::Uuid::parse("00000000-0000-4000-8000-000000000003").value();
  // The first call only makes the action; the second pair of brackets runs it.
  open_gantt_rule(edited, open, rule)();
  EXPECT_EQ(edited.get_untracked(), rule);
  EXPECT_TRUE(open.get_untracked());
}

}  // namespace
}  // namespace orvel_nuv::pages::schedules
