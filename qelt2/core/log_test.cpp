/*
 * Checks how filters choose levels, how loggers follow a newly installed filter, what a written
 * line looks like, and that captures can be attached and removed under concurrent logging. The
 * filter and the loggers are process-wide, so these tests use target names of their own.
 */
#include "qelt2/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "qelt2/core/testing/log_capture.h"

namespace qelt2::log {
namespace {

TEST(LogFilter, LongestModulePrefixWins) {
  const Filter filter = Filter::parse("orvel_nuv=info, orvel_nuv::api=debug,qelt2::zss=warn");
  struct Case {
    const char* target;
    spdlog::level::level_enum level;
  };
  const Case cases[] = {
      {"orvel_nuv", spdlog::level::info},
      {"orvel_nuv::config", spdlog::level::info},
      {"orvel_nuv::api::client", spdlog::level::debug},
      {"orvel_nuv_other", spdlog::level::off},
      {"qelt2::zss::fields", spdlog::level::warn},
      {"qelt2::app", spdlog::level::off},
  };
  for (const auto& c : cases) EXPECT_EQ(filter.level_for(c.target), c.level) << c.target;
}

TEST(LogFilter, BareLevelIsTheDefault) {
  // The upper-case level shows that level names ignore case.
  const Filter filter = Filter::parse("warn,qelt2=ERROR");
  EXPECT_EQ(filter.level_for("anything"), spdlog::level::warn);
  EXPECT_EQ(filter.level_for("qelt2::gpu"), spdlog::level::err);
}

TEST(LogFilter, InstallUpdatesExistingLoggers) {
  auto& logger = qelt2::log::logger("qelt2::log_test");
  install("qelt2::log_test=debug", false);
  EXPECT_EQ(logger.level(), spdlog::level::debug);
  // This filter does not name the target and has no bare level, so the existing logger goes off.
  install("orvel_nuv=info", false);
  EXPECT_EQ(logger.level(), spdlog::level::off);
  EXPECT_EQ(&qelt2::log::logger("qelt2::log_test"), &logger);
}

}  // namespace
}  // namespace qelt2::log

namespace qelt2::log {
namespace {

TEST(LogOutput, LineCarriesTimeLevelTargetAndMessage) {
  // With colour off, no escape codes get into the line that is matched below.
  install("qelt2::log_line_test=info", false);
  auto& logger = qelt2::log::logger("qelt2::log_line_test");
  ::testing::internal::CaptureStderr();
  logger.info("Настройки сохранены");
  logger.debug("filtered out");
  logger.flush();
  const std::string out = ::testing::internal::GetCapturedStderr();
  // The regex must match the whole output, so a leaked debug line would fail it too. Of the two
  // spaces before INFO, one separates the fields and one pads the level.
  EXPECT_THAT(out, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{6}Z  INFO "
                                           "qelt2::log_line_test: Настройки сохранены\n"));
  // Puts back the filter the registry starts with, since the change would outlast this test.
  install("orvel_nuv=info", false);
}

// Captures come and go while other threads log (a test's background tasks do): each keeps only
// its own target's lines, and nothing a capture does disturbs a thread that is logging.
TEST(LogCapture, ComesAndGoesWhileOtherThreadsLog) {
  std::atomic<bool> stop = false;
  std::thread writer([&] {
    auto& busy = logger("qelt2::log_capture_test::busy");
    while (!stop) busy.warn("busy");
  });
  for (int i = 0; i < 200; ++i) {
    qelt2::testing::LogCapture busy("qelt2::log_capture_test::busy");
    qelt2::testing::LogCapture quiet("qelt2::log_capture_test::quiet");
    logger("qelt2::log_capture_test::quiet").info("one");
    // A failed EXPECT lets the loop go on; leaving the test early would destroy a thread not yet
    // joined and end the process.
    EXPECT_EQ(quiet.messages(), std::vector<std::string>{"one"});
  }
  stop = true;
  writer.join();
}

}  // namespace
}  // namespace qelt2::log
