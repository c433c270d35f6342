#include "qelt2/app/quit_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "qelt2/testing/wait_until.h"

namespace qelt2::app {
namespace {

// A loop that has ended: every event comes back unsent.
std::optional<QeltUserEvent> ended_loop(QeltUserEvent event) { return event; }

// Each in a fresh process, so that the handlers stay out of the other tests.
TEST(QuitSignals, EachQuitSignalAsksTheNewestLoopToExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        static std::atomic<int> exits{0};
        exit_loop_on_quit_signals(ended_loop);
        exit_loop_on_quit_signals([](QeltUserEvent event) -> std::optional<QeltUserEvent> {
          if (std::holds_alternative<user_event::Exit>(event)) ++exits;
          return std::nullopt;
        });
        int expected = 0;
        for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
          ::raise(number);
          if (!qelt2::testing::wait_until([&] { return exits == expected + 1; })) ::_exit(1);
          ++expected;
        }
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// Once the loop is over, a quit signal ends the program as it would without the handlers.
TEST(QuitSignals, ASignalAfterTheLoopEndedEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        exit_loop_on_quit_signals(ended_loop);
        ::raise(SIGTERM);
        qelt2::testing::wait_until([] { return false; });
        ::_exit(0);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
}  // namespace qelt2::app
