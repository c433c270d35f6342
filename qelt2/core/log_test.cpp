#include "qelt2/core/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
  const Filter filter = Filter::parse("warn,qelt2=ERROR");
  EXPECT_EQ(filter.level_for("anything"), spdlog::level::warn);
  EXPECT_EQ(filter.level_for("qelt2::gpu"), spdlog::level::err);
}

TEST(LogFilter, InstallUpdatesExistingLoggers) {
  auto& logger = qelt2::log::logger("qelt2::log_test");
  install("qelt2::log_test=debug", false);
  EXPECT_EQ(logger.level(), spdlog::level::debug);
  install("orvel_nuv=info", false);
  EXPECT_EQ(logger.level(), spdlog::level::off);
  EXPECT_EQ(&qelt2::log::logger("qelt2::log_test"), &logger);
}

}  // namespace
}  // namespace qelt2::log

namespace qelt2::log {
namespace {

TEST(LogOutput, LineCarriesTimeLevelTargetAndMessage) {
  install("qelt2::log_line_test=info", false);
  auto& logger = qelt2::log::logger("qelt2::log_line_test");
  testing::internal::CaptureStderr();
  logger.info("Настройки сохранены");
  logger.debug("filtered out");
  logger.flush();
  const std::string out = testing::internal::GetCapturedStderr();
  EXPECT_THAT(out, testing::MatchesRegex(
                       "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{6}Z  INFO "
                       "qelt2::log_line_test: Настройки сохранены\n"));
  install("orvel_nuv=info", false);
}

}  // namespace
}  // namespace qelt2::log
