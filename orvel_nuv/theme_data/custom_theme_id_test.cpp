/*
 * Checks the ids against a fixed time, so the real clock plays no part.
 */
#include "orvel_nuv/theme_data/custom_theme_id.h"

#include <gtest/gtest.h>

namespace orvel_nuv::theme_data {
namespace {

TEST(CustomThemeId, MillisecondsSinceTheEpochAndTheNextFreeOneWhenTaken) {
  const std::chrono::system_clock::time_point now{std::chrono::milliseconds(1'700'000'000'123)};
  std::vector<config::NamedTheme> saved;
  const std::string first = new_custom_theme_id(saved, now);
  EXPECT_EQ(first, "custom-1700000000123");

  // With 123 and 124 both taken, the search has to step twice and ends at 125.
  saved.push_back({first, "Custom 1", false, {}, {}});
  saved.push_back({"custom-1700000000124", "Custom 2", false, {}, {}});
  EXPECT_EQ(new_custom_theme_id(saved, now), "custom-1700000000125");
  // A second later the first candidate is free and is used as it stands.
  EXPECT_EQ(new_custom_theme_id(saved, now + std::chrono::seconds(1)), "custom-1700000001123");
}

}  // namespace
}  // namespace orvel_nuv::theme_data
