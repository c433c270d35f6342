/*
 * Checks the history, position and change flag of a bare Router, without a lock or a view.
 */
#include "qelt2/widgets/routing/router.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::routing {
namespace {

using Paths = std::vector<std::string>;

TEST(Router, NavigatingToTheCurrentPathChangesNothing) {
  Router r("a");
  r.navigate("a");
  EXPECT_EQ(r.history(), Paths{"a"});
  EXPECT_EQ(r.position(), 0u);
  EXPECT_FALSE(r.changed()->load());
}

TEST(Router, BackStepsThroughTheHistoryAndNavigateDropsTheEntriesAfterIt) {
  Router r("a");
  r.navigate("b");
  r.navigate("c");
  EXPECT_EQ(r.history(), (Paths{"a", "b", "c"}));
  EXPECT_EQ(r.position(), 2u);
  // The navigations raised the flag; clearing it lets the next check show that back raises it
  // itself.
  r.changed()->store(false);

  EXPECT_TRUE(r.back());
  EXPECT_TRUE(r.changed()->exchange(false));
  EXPECT_TRUE(r.back());
  EXPECT_EQ(r.current(), "a");
  EXPECT_EQ(r.position(), 0u);
  // The later entries stay until the next navigation.
  EXPECT_EQ(r.history().size(), 3u);
  r.changed()->store(false);
  EXPECT_FALSE(r.back());
  EXPECT_FALSE(r.changed()->load());

  // At position 0 the history is cut to one entry before d is appended, so b and c go.
  r.navigate("d");
  EXPECT_EQ(r.history(), (Paths{"a", "d"}));
  EXPECT_EQ(r.position(), 1u);
  EXPECT_EQ(r.current(), "d");
  EXPECT_TRUE(r.changed()->load());
}

}  // namespace
}  // namespace qelt2::widgets::routing
