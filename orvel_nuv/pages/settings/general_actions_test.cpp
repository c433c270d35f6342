/*
 * Checks that a choice reaches both the signal and the settings, with a signed number and with
 * text that is no number.
 */
#include "orvel_nuv/pages/settings/general_actions.h"

#include <gtest/gtest.h>

#include "orvel_nuv/context/testing/app_ctx_fixture.h"

namespace orvel_nuv::pages::settings {
namespace {

TEST(GeneralActions, TheRefreshIntervalIsStoredAndSaved) {
  const context::AppCtx app = context::testing::test_app_ctx();
  qelt2::signal::Signal<std::uint64_t> interval(60);
  set_refresh_interval(app, interval, "+10");
  EXPECT_EQ(interval.get_untracked(), 10u);
  EXPECT_EQ(app.settings->snapshot().refresh_interval_secs, 10u);
  // The 0 replaces the 10 stored before, so unreadable text does not keep the old interval.
  set_refresh_interval(app, interval, "abc");
  EXPECT_EQ(interval.get_untracked(), 0u);
  EXPECT_EQ(app.settings->snapshot().refresh_interval_secs, 0u);
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
