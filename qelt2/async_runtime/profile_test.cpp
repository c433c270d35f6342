/*
 * Checks the rule on sample values, then that the first answer holds after the environment
 * changes.
 */
#include "qelt2/async_runtime/profile.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace qelt2::async_runtime {
namespace {

TEST(ProfileFlag, AnyValidUtf8ValueEnablesProfiling) {
  struct Case {
    const char* value;
    bool enabled;
  } cases[] = {
      {nullptr, false}, {"", true}, {"0", true}, {"false", true}, {"1", true},
      {"\xd0\xb4\xd0\xb0", true}, {"\xff", false}, {"a\xc3", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(profile_flag_from(c.value), c.enabled) << (c.value ? c.value : "(unset)");
  }
}

TEST(ProfileFlag, IsReadOnce) {
  bool first = profile_enabled();
  // Whichever answer came first, the variable is changed to what would give the opposite one if it
  // were read again.
  if (first) {
    unsetenv("QELT_PROFILE");
  } else {
    setenv("QELT_PROFILE", "", 1);
  }
  EXPECT_EQ(profile_enabled(), first);
}

}  // namespace
}  // namespace qelt2::async_runtime
