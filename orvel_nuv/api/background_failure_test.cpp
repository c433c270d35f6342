/*
 * Checks which successes clear a shown failure and that one failure is kept at a time. Both tests
 * feed report_outcome a sequence of runs, where an absent error means success, and read the signal
 * afterwards.
 */
#include "orvel_nuv/api/background_failure.h"

#include <gtest/gtest.h>

namespace orvel_nuv::api {
namespace {

using T = BackgroundTask;

TEST(BackgroundFailure, AnErrorIsShownUntilTheSameLoadSucceeds) {
  struct Case {
    T failed;
    T succeeded;
    bool cleared;
  };
  const Case cases[] = {
      {T::Refresh, T::Refresh, true},
      {T::DeviceReload, T::DeviceReload, true},
      {T::Preload, T::Preload, true},
      // The three loads of every list stand for each other.
      {T::StartupSync, T::Preload, true},
      {T::Preload, T::AccountReload, true},
      {T::AccountReload, T::StartupSync, true},
      {T::Refresh, T::Preload, false},
      {T::Preload, T::Refresh, false},
      {T::DeviceReload, T::Refresh, false},
      {T::Refresh, T::DeviceReload, false},
  };
  for (const Case& c : cases) {
    // A fresh signal for each row, so that a failure left uncleared does not carry over.
    BackgroundFailureSignal failure(std::nullopt);
    report_outcome(failure, c.failed, "Network: down");
    report_outcome(failure, c.succeeded, std::nullopt);
    EXPECT_EQ(failure.get_untracked().has_value(), !c.cleared)
        << static_cast<int>(c.failed) << " then " << static_cast<int>(c.succeeded);
  }
}

TEST(BackgroundFailure, TheNewestErrorReplacesTheOlderOne) {
  BackgroundFailureSignal failure(std::nullopt);
  // A success with nothing shown must leave the signal empty.
  report_outcome(failure, T::Refresh, std::nullopt);
  EXPECT_FALSE(failure.get_untracked());
  report_outcome(failure, T::Refresh, "Server 500: boom");
  report_outcome(failure, T::Preload, "Network: down");
  EXPECT_EQ(failure.get_untracked(), (BackgroundFailure{T::Preload, "Network: down"}));
  // The Refresh failure was replaced, not queued beneath the newer one, so its later success has
  // nothing to clear and must not touch the Preload failure.
  report_outcome(failure, T::Refresh, std::nullopt);
  EXPECT_EQ(failure.get_untracked(), (BackgroundFailure{T::Preload, "Network: down"}));
}

}  // namespace
}  // namespace orvel_nuv::api
