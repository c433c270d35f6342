/*
 * Checks the built filter by parsing it with the real log filter and asking for the level of a
 * target, so the directives' effect counts and not their text.
 */
#include "orvel_nuv/shell/log_filter.h"

#include <gtest/gtest.h>

#include "qelt2/core/log.h"

namespace orvel_nuv::shell {
namespace {

using spdlog::level::level_enum;

TEST(AppLogFilter, TheApplicationLogsAtInfoWhateverTheEnvironmentAsks) {
  struct Case {
    const char* environment;
    const char* target;
    level_enum level;
  };
  // With an empty environment only the application's directive remains, so other targets are off.
  // A directive for the narrower "orvel_nuv::api" survives, and neither an unknown level nor an
  // empty piece spoils the directives after it.
  const Case cases[] = {
      {"", "orvel_nuv", level_enum::info},
      {"", "orvel_nuv::context", level_enum::info},
      {"", "qelt2::app", level_enum::off},
      {"orvel_nuv=debug", "orvel_nuv", level_enum::info},
      {" orvel_nuv = trace ", "orvel_nuv", level_enum::info},
      {"orvel_nuv", "orvel_nuv", level_enum::info},
      {"qelt2::zss=warn", "qelt2::zss::parser", level_enum::warn},
      {"qelt2::zss=warn", "orvel_nuv", level_enum::info},
      {"orvel_nuv::api=debug", "orvel_nuv::api::client", level_enum::debug},
      {"error", "qelt2::app", level_enum::err},
      {"bogus=loud,,qelt2=info", "qelt2", level_enum::info},
  };
  for (const Case& c : cases) {
    const qelt2::log::Filter filter = qelt2::log::Filter::parse(app_log_filter(c.environment));
    EXPECT_EQ(filter.level_for(c.target), c.level) << c.environment << " / " << c.target;
  }
}

}  // namespace
}  // namespace orvel_nuv::shell
