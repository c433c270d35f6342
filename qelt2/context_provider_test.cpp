/*
 * Checks that contexts are kept by type: asking for a type nothing was provided for ends the
 * process, and providing a type again replaces its value while copies already handed out keep
 * their handles.
 */
#include "qelt2/context_provider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qelt2/signal/signal.h"

namespace qelt2 {
namespace ctx_test {

struct SessionCtx {
  std::shared_ptr<std::string> server;
  signal::Signal<int> counter;
};

struct NeverProvided {};

}  // namespace ctx_test

namespace {

TEST(Contexts, AMissingContextStopsWithTheTypeNamedTwice) {
  EXPECT_DEATH(use_context<ctx_test::NeverProvided>(),
               "Context not provided for type: qelt2::ctx_test::NeverProvided\\. "
               "Call provide_context::<qelt2::ctx_test::NeverProvided>\\(\\) first\\.");
}

TEST(Contexts, CopiesShareHandlesAndASecondValueReplacesTheFirst) {
  auto first = std::make_shared<std::string>("first");
  provide_context(ctx_test::SessionCtx{first, signal::Signal<int>(0)});
  const auto a = use_context<ctx_test::SessionCtx>();
  const auto b = use_context<ctx_test::SessionCtx>();
  // Each lookup returned its own copy, so b sees the 5 only because both copies refer to one
  // counter.
  a.counter.set(5);
  EXPECT_EQ(b.counter.get_untracked(), 5);
  EXPECT_EQ(a.server, b.server);

  std::weak_ptr<std::string> watched = first;
  // Drops the test's own reference, so the count at the end covers just the copies and whatever
  // the provider still holds.
  first.reset();
  const auto kept = a.server;  // a holder's copy survives the replacement
  provide_context(ctx_test::SessionCtx{std::make_shared<std::string>("second"), signal::Signal<int>(0)});
  EXPECT_EQ(*use_context<ctx_test::SessionCtx>().server, "second");
  EXPECT_EQ(watched.use_count(), 3);  // a, b and kept; the map's value is gone
}

}  // namespace
}  // namespace qelt2
