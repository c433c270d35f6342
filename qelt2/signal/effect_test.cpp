#include "qelt2/signal/effect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qelt2/signal/signal.h"
#include "qelt2/signal/tracking.h"

namespace qelt2::signal {
namespace {

class EffectTest : public ::testing::Test {
 protected:
  void SetUp() override { run_pending_effects(); }
};

TEST_F(EffectTest, RunsOnceAtCreationAndAgainOncePerChangeOfWhatItRead) {
  Signal<int> a(0), b(0);
  int runs = 0;
  int untouched = 0;
  create_effect([&] { ++untouched; });
  create_effect([&] {
    ++runs;
    a.get();
    if (runs == 1) b.get();
  });
  EXPECT_EQ(runs, 1);
  a.set(1);
  a.set(2);
  run_pending_effects();
  EXPECT_EQ(runs, 2);
  b.set(1);  // read only in the first run
  run_pending_effects();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(untouched, 1);
}

TEST_F(EffectTest, EffectsPendingFromSeveralWritesRunInCreationOrder) {
  constexpr int COUNT = 12;
  std::vector<std::unique_ptr<Signal<int>>> signals;
  std::vector<int> order;
  for (int i = 0; i < COUNT; ++i) {
    signals.push_back(std::make_unique<Signal<int>>(0));
    create_effect([&order, &signals, i] {
      signals[static_cast<std::size_t>(i)]->get();
      order.push_back(i);
    });
  }
  std::vector<int> created(COUNT);
  for (int i = 0; i < COUNT; ++i) created[static_cast<std::size_t>(i)] = i;
  // Written first to last, then last to first: the drain's order must not follow either.
  for (const bool reversed : {false, true}) {
    order.clear();
    for (int k = 0; k < COUNT; ++k) {
      const int i = reversed ? COUNT - 1 - k : k;
      signals[static_cast<std::size_t>(i)]->set(signals[static_cast<std::size_t>(i)]->get_untracked() + 1);
    }
    run_pending_effects();
    EXPECT_EQ(order, created) << (reversed ? "written last to first" : "written first to last");
  }
}

TEST_F(EffectTest, CleanupRunsBeforeEachRerun) {
  Signal<int> s(0);
  std::vector<std::string> log;
  create_effect(EffectBody([&]() -> std::optional<EffectCleanup> {
    const int v = s.get();
    log.push_back("run " + std::to_string(v));
    return EffectCleanup([&log, v] { log.push_back("cleanup " + std::to_string(v)); });
  }));
  s.set(1);
  run_pending_effects();
  EXPECT_EQ(log, (std::vector<std::string>{"run 0", "cleanup 0", "run 1"}));
}

TEST_F(EffectTest, ABodyThatChangesWhatItReadRunsAgainInTheSameDrain) {
  Signal<int> s(0);
  int runs = 0;
  create_effect([&] {
    ++runs;
    if (s.get() < 3) s.set(s.get_untracked() + 1);
  });
  run_pending_effects();
  EXPECT_EQ(s.get_untracked(), 3);
  EXPECT_EQ(runs, 4);
}

TEST_F(EffectTest, AnEndlessChainStopsAfterEightPassesAndStaysPending) {
  Signal<int> s(0);
  int runs = 0;
  constexpr NodeId owner = 0xE0E0;
  with_owner(owner, [&] {
    create_effect([&] {
      ++runs;
      s.set(s.get() + 1);
    });
  });
  runs = 0;
  run_pending_effects();
  EXPECT_EQ(runs, 8);
  EXPECT_TRUE(has_pending_effects());
  dispose_scope(owner);
  run_pending_effects();
  EXPECT_FALSE(has_pending_effects());
  EXPECT_EQ(runs, 8);
}

TEST_F(EffectTest, ReadsInABodyDoNotSubscribeTheBuildingNode) {
  Signal<int> s(0);
  begin_tracking(41);
  create_effect([&] { s.get(); });
  end_tracking();
  s.set(1);
  EXPECT_FALSE(is_node_dirty(41));
  run_pending_effects();  // the body refers to this test's locals
}

TEST_F(EffectTest, AnInnerEffectLeavesTheOuterOneTracked) {
  Signal<int> before(0), after(0);
  int outer_runs = 0;
  create_effect([&] {
    ++outer_runs;
    before.get();
    if (outer_runs == 1) create_effect([] {});
    after.get();
  });
  after.set(1);
  run_pending_effects();
  EXPECT_EQ(outer_runs, 2);
}

TEST_F(EffectTest, SetCleanupReplacesWithoutRunningTheOldOne) {
  int old_runs = 0;
  int new_runs = 0;
  Signal<int> s(0);
  const EffectId id = create_effect(EffectBody([&]() -> std::optional<EffectCleanup> {
    s.get();
    return EffectCleanup([&] { ++old_runs; });
  }));
  set_effect_cleanup(id, [&] { ++new_runs; });
  cleanup_effect(id);
  EXPECT_EQ(old_runs, 0);
  EXPECT_EQ(new_runs, 1);
}

TEST_F(EffectTest, DisposingTheOwnerRunsTheCleanupOnceAndStopsTheEffect) {
  Signal<int> s(0);
  int runs = 0;
  int cleanups = 0;
  with_owner(42, [&] {
    create_effect(EffectBody([&]() -> std::optional<EffectCleanup> {
      ++runs;
      s.get();
      return EffectCleanup([&] { ++cleanups; });
    }));
  });
  create_effect([&] { s.get(); });  // owned by nobody
  s.set(1);                         // both pending now
  dispose_scope(42);
  run_pending_effects();
  s.set(2);
  run_pending_effects();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(cleanups, 1);
}

TEST_F(EffectTest, ANewBuildUnderAnOwnerDisposesTheEffectsOfTheLastOne) {
  Signal<int> s(0);
  int loads = 0;
  int cleanups = 0;
  const auto build = [&] {
    create_effect(EffectBody([&]() -> std::optional<EffectCleanup> {
      s.get();
      ++loads;
      return EffectCleanup([&] { ++cleanups; });
    }));
  };
  with_owner(43, build);
  with_owner(43, build);
  with_owner(43, build);
  EXPECT_EQ(cleanups, 2);
  s.set(1);
  run_pending_effects();
  EXPECT_EQ(loads, 4);  // three first runs and one rerun of the live effect
  dispose_scope(43);
}

TEST_F(EffectTest, DisposingANodeWithoutEffectsClearsItsMarkAndSubscriptions) {
  Signal<int> s(0);
  begin_tracking(44);
  s.get();
  end_tracking();
  s.set(1);
  dispose_scope(44);
  EXPECT_FALSE(is_node_dirty(44));
  s.set(2);
  EXPECT_FALSE(is_node_dirty(44));
}

}  // namespace
}  // namespace qelt2::signal
