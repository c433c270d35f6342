/*
 * Runs a RouterView in a widget harness and checks which page is shown, how often pages are built
 * and when their effects end. The tests change the router directly or by a back request, then
 * advance one frame: the tick notices the change and the frame rebuilds the child. Build counters
 * tell a page that was kept from one that was built again.
 */
#include "qelt2/widgets/routing/router_view.h"

#include <gtest/gtest.h>

#include <map>

#include "qelt2/signal/effect.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widget/input_event.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::routing {
namespace {

using testing::WidgetHarness;

// Pages "a" and "b" are texts, "box" a decorated box; "a" appears twice, the second never wins.
struct Fixture {
  explicit Fixture(std::string initial = "a") : router(make_router(std::move(initial))) {
    view = h.mount(RouterView(router, routes()));
    h.frame();
  }
  std::vector<Route> routes() {
    const auto text_page = [this](std::string path) {
      return Route{path, [this, path] {
                     ++builds[path];
                     return std::make_unique<basic::Text>(path);
                   }};
    };
    // The views capture this, so a Fixture has to stay where it was constructed while its tree is
    // in use.
    return {text_page("a"), text_page("b"),
            Route{"box", [this] {
                    ++builds["box"];
                    return std::make_unique<containers::DecoratedBox>();
                  }},
            Route{"a", [this] {
                    ++builds["second a"];
                    return std::make_unique<containers::DecoratedBox>();
                  }}};
  }
  void next_frame() {
    // The tick has to come first: it takes the change flag and sets needs_rebuild_, on which the
    // frame then acts.
    h.tree.tick_animations(std::chrono::milliseconds(16));
    h.frame();
  }
  void navigate(std::string_view path) { router->lock()->navigate(path); }
  RouterViewElement& element() { return h.element<RouterViewElement>(view); }
  std::vector<NodeId> children() const { return h.tree.node(view)->children; }
  std::string_view shown() {
    const auto c = children();
    return c.empty() ? std::string_view{} : h.tree.element(c[0])->type_name();
  }

  SharedRouter router;
  std::map<std::string, int> builds;
  // Declared after the router and the counters, so the tree is destroyed before what its routes
  // refer to.
  WidgetHarness h;
  NodeId view = 0;
};

TEST(RouterView, MountsTheFirstMatchingRouteAndFillsItsArea) {
  Fixture f;
  EXPECT_EQ(f.builds["a"], 1);
  EXPECT_EQ(f.builds["second a"], 0);
  EXPECT_EQ(f.shown(), "Text");
  EXPECT_EQ(f.element().bounds(), (Rect{0, 0, 400, 300}));
}

TEST(RouterView, FollowsANavigationAtTheNextFrame) {
  Fixture f;
  f.navigate("box");
  f.next_frame();
  EXPECT_EQ(f.shown(), "DecoratedBox");
  EXPECT_EQ(f.element().path(), "box");
  // The frame has called refresh, and the tick's exchange has left the flag down.
  EXPECT_FALSE(f.element().needs_rebuild());
  EXPECT_FALSE(f.router->lock()->changed()->load());
}

TEST(RouterView, APageOfTheSameTypeIsUpdatedInPlace) {
  Fixture f;
  // Pages a and b are both texts, so the rebuild hands the new text to the existing node and the
  // id stays the same.
  const NodeId before = f.children().at(0);
  f.navigate("b");
  f.next_frame();
  EXPECT_EQ(f.builds["b"], 1);
  EXPECT_EQ(f.children(), std::vector<NodeId>{before});
}

TEST(RouterView, AnUnknownPathLeavesNoChild) {
  Fixture f;
  f.navigate("nowhere");
  f.next_frame();
  EXPECT_TRUE(f.children().empty());
  // A view that starts on an unknown path takes another way: mount_children gets a null page and
  // mounts nothing, while above rebuild_children returned an empty list.
  Fixture g("nowhere");
  EXPECT_TRUE(g.children().empty());
}

TEST(RouterView, ANavigationThereAndBackBeforeAFrameRebuildsNothing) {
  Fixture f;
  f.navigate("b");
  f.navigate("a");
  // The flag is up, but tick finds the path equal to the one it holds; the single build of a is
  // the one from mounting.
  f.next_frame();
  EXPECT_EQ(f.builds["a"], 1);
  EXPECT_EQ(f.builds["b"], 0);
  EXPECT_FALSE(f.router->lock()->changed()->load());
}

TEST(RouterView, TheFirstOfTwoViewsToTickTakesTheChange) {
  Fixture f;
  // Never attached, so its destructor disposes no effect scope.
  RouterViewElement other{RouterView(f.router, f.routes())};
  f.navigate("b");
  // The views share one flag and the exchange clears it, so the mounted view's own tick finds it
  // down and keeps path a.
  EXPECT_TRUE(other.tick({}));
  f.next_frame();
  EXPECT_EQ(f.builds["b"], 0);
  EXPECT_EQ(f.element().path(), "a");
}

TEST(RouterView, NewRoutesWaitForTheNextChangeOfPath) {
  Fixture f;
  const Route only_box{"a", [] { return std::make_unique<containers::DecoratedBox>(); }};
  widget::UpdateCtx ctx;
  // Replaces the routes without asking for a rebuild: the text stays until the path changes, then
  // b has no route and a gives the box.
  f.element().update(RouterView(f.router, {only_box}), ctx);
  f.next_frame();
  EXPECT_EQ(f.shown(), "Text");
  f.navigate("b");
  f.next_frame();
  EXPECT_TRUE(f.children().empty());
  f.navigate("a");
  f.next_frame();
  EXPECT_EQ(f.shown(), "DecoratedBox");
}

TEST(RouterView, BackRequestStepsTheRouterBackUntilItsFirstEntry) {
  Fixture f;
  f.navigate("b");
  f.next_frame();
  EXPECT_TRUE(f.h.send({widget::InputEvent::BackPressed{}}));
  f.next_frame();
  EXPECT_EQ(f.element().path(), "a");
  // One build from mounting and one from stepping back.
  EXPECT_EQ(f.builds["a"], 2);
  EXPECT_FALSE(f.h.send({widget::InputEvent::BackPressed{}}));
}

// A page that starts an effect on a signal; each visit starts one.
TEST(RouterView, APageEffectEndsWhenThePageIsLeft) {
  const signal::Signal<int> watched(0);
  // The effects hold both counters by reference, and cleanups can run while the tree is torn down,
  // so the counters are declared before the harness.
  int runs = 0;
  int cleanups = 0;
  const auto watching_page = [&] {
    signal::create_effect(signal::EffectBody([&, watched]() -> std::optional<signal::EffectCleanup> {
      watched.get();
      ++runs;
      return signal::EffectCleanup([&] { ++cleanups; });
    }));
    return std::make_unique<basic::Text>("watching");
  };
  const auto router = make_router("watch");
  WidgetHarness h;
  const NodeId view = h.mount(RouterView(router, {Route{"watch", watching_page}, Route{"other", watching_page}}));
  h.frame();
  const auto visit = [&](std::string_view path) {
    router->lock()->navigate(path);
    h.tree.tick_animations(std::chrono::milliseconds(16));
    h.frame();
  };
  visit("other");
  visit("watch");
  // Mounting and two visits start three effects; the two pages left behind account for the
  // cleanups.
  ASSERT_EQ(runs, 3);
  EXPECT_EQ(cleanups, 2);

  runs = 0;
  watched.set(1);
  h.frame();
  // An effect surviving from an earlier page would add a run here.
  EXPECT_EQ(runs, 1);

  // Removing the view ends its scope, so the next change of the signal reaches no effect.
  h.tree.remove_subtree(view);
  watched.set(2);
  h.frame();
  EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace qelt2::widgets::routing
