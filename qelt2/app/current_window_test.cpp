#include "qelt2/app/current_window.h"

#include <gtest/gtest.h>

#include "qelt2/signal/effect.h"

namespace qelt2::app {
namespace {

TEST(FullscreenState, WithoutAWindowTheRecordIsWhatTheNextWindowOpensWith) {
  ASSERT_FALSE(CURRENT_WINDOW());
  set_fullscreen(false);
  int runs = 0;
  bool seen = true;
  // An owner of its own, so the effect goes with the test.
  constexpr NodeId kOwner = 0xF011'5C4EE7;
  signal::with_owner(kOwner, [&] {
    signal::create_effect([&] {
      ++runs;
      seen = fullscreen_state().get();
    });
  });
  toggle_fullscreen();
  signal::run_pending_effects();
  EXPECT_TRUE(fullscreen_state().get_untracked());
  EXPECT_TRUE(seen);
  toggle_fullscreen();
  set_fullscreen(false);
  signal::run_pending_effects();
  EXPECT_FALSE(seen);
  // A set to the recorded value notifies nobody.
  EXPECT_EQ(runs, 3);
  sync_fullscreen_state();
  EXPECT_FALSE(fullscreen_state().get_untracked());
  signal::dispose_scope(kOwner);
}

}  // namespace
}  // namespace qelt2::app
