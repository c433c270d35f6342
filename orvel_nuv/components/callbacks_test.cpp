/*
 * Checks both number readers against the same texts, then a toggle handler called twice in a row.
 */
#include "orvel_nuv/components/callbacks.h"

#include <gtest/gtest.h>

namespace orvel_nuv::components::callbacks {

using qelt2::signal::Signal;
namespace {

TEST(Callbacks, NumbersReadWithOneLeadingPlusAtMost) {
  struct Case {
    const char* text;
    std::optional<std::size_t> index;
    std::uint64_t secs;
  };
  // The two longest numbers are the greatest 64-bit value and the one after it, which overflows.
  // For the seconds "0" and a bad text look alike; only the index tells them apart.
  const Case cases[] = {
      {"0", 0, 0},         {"+12", 12, 12},      {"", std::nullopt, 0}, {"+", std::nullopt, 0},
      {"-", std::nullopt, 0}, {"-1", std::nullopt, 0}, {"2a", std::nullopt, 0}, {"++1", std::nullopt, 0},
      {"abc", std::nullopt, 0}, {"18446744073709551615", std::size_t{18446744073709551615u}, 18446744073709551615u},
      {"18446744073709551616", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_index(c.text), c.index) << c.text;
    EXPECT_EQ(parse_interval_secs(c.text), c.secs) << c.text;
  }
}

TEST(Callbacks, TogglingAFlagTwiceOpensAndCloses) {
  Signal<bool> flag(false);
  // The handler reads the flag when it is called, not when it is made, so one handler can both
  // open and close.
  const auto toggle = toggle_flag(flag);
  toggle();
  EXPECT_TRUE(flag.get_untracked());
  toggle();
  EXPECT_FALSE(flag.get_untracked());
}

}  // namespace
}  // namespace orvel_nuv::components::callbacks
