/*
 * Checks which signal writes mark nodes dirty, rerun effects and call listeners, how rebuilds
 * decide what a node follows, and what becomes of handles used on another thread. The fixture
 * works on the runtime of the thread that runs the tests, so signals made by one test are still
 * there in the next. Tests that need an empty runtime start a thread of their own. Writes posted
 * from other threads take effect when the test calls drain_ui_tasks.
 */
#include "qelt2/signal/signal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/signal/effect.h"
#include "qelt2/signal/text_binding.h"
#include "qelt2/signal/tracking.h"

namespace qelt2::signal {
namespace {

struct CountingListener : ChangeListener {
  void on_change() override { ++calls; }
  int calls = 0;
};

// Each test starts with an empty dirty set, no pending effects and a counting listener.
class SignalTest : public ::testing::Test {
 protected:
  // Clears what an earlier test left in the shared runtime. dirty_nodes returns a copy, so erasing
  // inside the loop does not disturb the iteration. Leftover effects run before the new listener
  // is set, so nothing they notify is counted in it.
  void SetUp() override {
    for (NodeId n : dirty_nodes()) clear_node_dirty(n);
    run_pending_effects();
    set_change_listener(listener);
  }
  void TearDown() override { clear_change_listeners(); }

  // Subscribes the node to what `reads` reads, as a rebuilding node would.
  template <class F>
  void rebuild(NodeId node, F reads) {
    begin_tracking(node);
    reads();
    end_tracking();
  }

  std::shared_ptr<CountingListener> listener = std::make_shared<CountingListener>();
};

// Ids are indexes into the runtime's signal list, so they start at 0 only where no signal was made
// before; the thread provides such a runtime.
TEST_F(SignalTest, IdsAreDenseFromZeroInAFreshThread) {
  std::vector<SignalId> ids;
  std::thread([&] {
    ids.push_back(Signal<int>(1).id());
    ids.push_back(Signal<std::string>("x").id());
  }).join();
  EXPECT_EQ(ids, (std::vector<SignalId>{0, 1}));
}

TEST_F(SignalTest, WritesNotifyOnlyWhenTheValueMayHaveChanged) {
  struct Case {
    const char* name;
    std::function<void(Signal<double>)> write;
    bool notifies;
  };
  const Case cases[] = {
      {"set equal", [](Signal<double> s) { s.set(1.0); }, false},
      {"set different", [](Signal<double> s) { s.set(2.0); }, true},
      {"set_always equal", [](Signal<double> s) { s.set_always(1.0); }, true},
      {"update without change", [](Signal<double> s) { s.update([](double&) {}); }, true},
  };
  for (const Case& c : cases) {
    Signal<double> s(1.0);
    // Rebuilding node 7 in each case also drops its subscription to the signal of the case before.
    rebuild(7, [&] { s.get(); });
    int runs = 0;
    create_effect([&] {
      s.get();
      ++runs;
    });
    // Counting starts here, so the setup above cannot add to the one call expected from the write.
    listener->calls = 0;
    c.write(s);
    EXPECT_EQ(is_node_dirty(7), c.notifies) << c.name;
    EXPECT_EQ(listener->calls, c.notifies ? 1 : 0) << c.name;
    run_pending_effects();
    // The first run is the one that subscribes the effect; a second can only come from the write.
    EXPECT_EQ(runs, c.notifies ? 2 : 1) << c.name;
    clear_node_dirty(7);
  }
}

// NaN compares unequal even to itself, so the equality check in set never skips it and the write
// notifies.
TEST_F(SignalTest, NanNeverEqualsTheStoredValue) {
  Signal<float> s(NAN);
  s.set(NAN);
  EXPECT_EQ(listener->calls, 1);
  EXPECT_TRUE(std::isnan(s.get_untracked()));
}

TEST_F(SignalTest, SharedListsCompareByValue) {
  using List = std::shared_ptr<const std::vector<int>>;
  Signal<List> s(std::make_shared<const std::vector<int>>(std::vector{1, 2}));
  // A different pointer to equal contents: values_equal looks through the pointers, finds {1, 2}
  // on both sides and skips the write.
  s.set(std::make_shared<const std::vector<int>>(std::vector{1, 2}));
  EXPECT_EQ(listener->calls, 0);
  s.set(std::make_shared<const std::vector<int>>(std::vector{1, 2, 3}));
  EXPECT_EQ(listener->calls, 1);

  struct Row {
    std::string name;
    double value;
    bool operator==(const Row&) const = default;
  };
  Signal<std::vector<Row>> rows(std::vector<Row>{{"a", 1.0}});
  rows.set({{"a", 1.0}});
  EXPECT_EQ(listener->calls, 1);
  // A vector has no overload of its own, so its operator== decides, here by the differing lengths
  // 1 and 2.
  rows.set({{"a", 1.0}, {"a", 1.0}});
  EXPECT_EQ(listener->calls, 2);
}

// Signal a is read with no observer and b is read untracked, so writing them dirties nothing; c is
// read inside the rebuild of node 2.
TEST_F(SignalTest, OnlyTrackedReadsInsideARebuildSubscribe) {
  Signal<int> a(0), b(0), c(0);
  a.get();
  rebuild(1, [&] { b.get_untracked(); });
  rebuild(2, [&] { c.get(); });
  a.set(1);
  b.set(1);
  EXPECT_FALSE(has_dirty_nodes());
  c.set(1);
  EXPECT_EQ(dirty_nodes(), std::vector<NodeId>{2});
}

TEST_F(SignalTest, ARebuildReplacesTheNodesSubscriptions) {
  Signal<int> a(0), b(0);
  rebuild(3, [&] {
    a.get();
    b.get();
  });
  // begin_tracking drops both earlier subscriptions and this build reads a alone, so the write to
  // b below finds no subscriber.
  rebuild(3, [&] { a.get(); });
  b.set(1);
  EXPECT_FALSE(is_node_dirty(3));
  a.set(1);
  a.set(2);
  EXPECT_EQ(dirty_nodes(), std::vector<NodeId>{3});
  // Asking twice gives the same answer, because reading the dirty set does not empty it; the two
  // writes to a left a single entry.
  EXPECT_EQ(dirty_nodes(), std::vector<NodeId>{3});
}

TEST_F(SignalTest, NestedTrackingSubscribesTheInnermostNode) {
  Signal<int> outer_read(0), inner_read(0);
  begin_tracking(5);
  begin_tracking(6);
  inner_read.get();
  // Popping node 6 makes node 5 the observer again, so the next read belongs to the outer node.
  end_tracking();
  outer_read.get();
  end_tracking();
  inner_read.set(1);
  EXPECT_EQ(dirty_nodes(), std::vector<NodeId>{6});
  clear_node_dirty(6);
  outer_read.set(1);
  EXPECT_EQ(dirty_nodes(), std::vector<NodeId>{5});
}

TEST_F(SignalTest, SubscribeNodeFollowsWithoutReading) {
  Signal<int> s(0);
  s.subscribe_node(4);
  s.set(1);
  EXPECT_TRUE(is_node_dirty(4));
  end_tracking();  // an empty observer stack is left alone
}

TEST_F(SignalTest, MarkAllDirtyMarksSubscribersAndNeverEffects) {
  // A fresh runtime, so no subscriber of another test is marked.
  std::thread([this] {
    auto own = std::make_shared<CountingListener>();
    set_change_listener(own);
    Signal<int> s(0);
    // With no node subscribed nothing becomes dirty, yet the listener is still called once.
    mark_all_dirty();
    EXPECT_FALSE(has_dirty_nodes());
    EXPECT_EQ(own->calls, 1);
    int runs = 0;
    create_effect([&] {
      s.get();
      ++runs;
    });
    rebuild(5, [&] { s.get(); });
    mark_all_dirty();
    EXPECT_EQ(dirty_nodes(), std::vector<NodeId>{5});
    run_pending_effects();
    // The effect reads the same signal as node 5 but is not scheduled, so the count stays at its
    // first run.
    EXPECT_EQ(runs, 1);
  }).join();
}

TEST_F(SignalTest, WrongTypeStopsEveryAccess) {
  const Signal<int> s(1);
  // The id is valid and the runtime is the right one, so the stored type is the only check that
  // can fail.
  const auto wrong = Signal<std::string>::from_id(s.id());
  EXPECT_DEATH(wrong.get(), "Signal type mismatch");
  EXPECT_DEATH(wrong.get_untracked(), "Signal type mismatch");
  EXPECT_DEATH(wrong.set("x"), "Signal type mismatch");
  EXPECT_DEATH(wrong.set_always("x"), "Signal type mismatch");
  EXPECT_DEATH(wrong.update([](std::string&) {}), "Signal type mismatch");
  // Each death statement runs in a child process, so the value here is untouched.
  EXPECT_EQ(s.get_untracked(), 1);
}

// set calls the listeners while it still holds the runtime, so even an untracked read from
// on_change finds it in use.
TEST_F(SignalTest, AListenerTouchingASignalStopsTheProgram) {
  struct Reader : ChangeListener {
    explicit Reader(Signal<int> s) : s(s) {}
    void on_change() override { s.get_untracked(); }
    Signal<int> s;
  };
  Signal<int> s(0);
  add_change_listener(std::make_shared<Reader>(s));
  EXPECT_DEATH(s.set(1), "Reactive runtime already in use");
}

TEST_F(SignalTest, SetAnywhereOnTheOwningThreadWritesAtOnce) {
  Signal<int> s(0);
  rebuild(6, [&] { s.get(); });
  s.set_anywhere(5);
  EXPECT_EQ(s.get_untracked(), 5);
  EXPECT_TRUE(is_node_dirty(6));
}

TEST_F(SignalTest, WritesFromOtherThreadsWaitForTheDrainInPostingOrder) {
  Signal<std::string> s("a");
  rebuild(8, [&] { s.get(); });
  std::thread([s] {
    s.set_anywhere("b");
    s.set_anywhere("c");
    s.set("d");  // a plain set off its thread is forwarded too, never lost
    s.set_always_anywhere("d");
  }).join();
  EXPECT_EQ(s.get_untracked(), "a");
  EXPECT_FALSE(is_node_dirty(8));
  async_runtime::drain_ui_tasks();
  EXPECT_EQ(s.get_untracked(), "d");
  EXPECT_TRUE(is_node_dirty(8));
  // The writes of b, c and the first d each change the value; the last d is equal but comes
  // through set_always, which makes the fourth call.
  EXPECT_EQ(listener->calls, 4);
}

TEST_F(SignalTest, ABoundTextFieldNotifiesOnlyOnChangedText) {
  Signal<std::string> s("same");
  const auto on_change = bind_text(s);
  on_change("same");
  EXPECT_EQ(listener->calls, 0);
  on_change("");
  EXPECT_EQ(s.get_untracked(), "");
  EXPECT_EQ(listener->calls, 1);
}

// The comparison is made when the posted write is applied, against the value stored at that time.
TEST_F(SignalTest, APostedEqualWriteNotifiesNothing) {
  Signal<int> s(3);
  std::thread([s] { s.set_anywhere(3); }).join();
  async_runtime::drain_ui_tasks();
  EXPECT_EQ(listener->calls, 0);
}

// The first signal of a fresh thread has id 0, which the draining thread's runtime may also hold.
// The runtime serial in the handle tells them apart, so the write is dropped instead of landing in
// a signal with the same id.
TEST_F(SignalTest, AHandleOfAnotherThreadsRuntimeIsDroppedAtTheDrain) {
  std::optional<Signal<int>> foreign;
  std::thread([&] { foreign.emplace(Signal<int>(0)); }).join();
  Signal<int> mine(0);
  foreign->set_anywhere(9);
  async_runtime::drain_ui_tasks();
  EXPECT_EQ(listener->calls, 0);
  EXPECT_EQ(mine.get_untracked(), 0);
  EXPECT_DEATH(foreign->get(), "Signal used outside the thread that created it");
}

}  // namespace
}  // namespace qelt2::signal
