/*
 * Drives Reactive and ShowIf through signals and harness frames, counting closure runs and
 * comparing element addresses to tell an updated child from a replaced one. A changed signal takes
 * effect at the next frame, so each step sets a value, runs a frame and then checks. The effects
 * test also flushes pending effects by hand.
 */
#include "qelt2/widgets/containers/reactive.h"

#include <gtest/gtest.h>

#include "qelt2/signal/effect.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/show_if.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::containers {
namespace {

using testing::WidgetHarness;
using widgets::basic::Text;
using widgets::basic::TextElement;

TEST(Reactive, RebuildsOnlyWhenAReadSignalChanges) {
  const signal::Signal<int> count(0);
  const signal::Signal<int> unread(0);
  WidgetHarness h;
  // The closure holds a copy of the signal, and copies share their value: setting count outside is
  // seen inside.
  h.mount(Reactive::of([count] { return Text(std::to_string(count.get())); }));
  h.frame();
  auto& reactive = h.element<ReactiveElement>("Reactive");
  EXPECT_EQ(reactive.runs(), 1);

  unread.set(5);
  h.frame();
  EXPECT_EQ(reactive.runs(), 1);
  count.set(1);
  h.frame();
  // Setting an equal value causes no run, so the count is 2 after both frames.
  count.set(1);
  h.frame();
  EXPECT_EQ(reactive.runs(), 2);
  // An update counts as a change even when it leaves the value alone, hence the third run.
  count.update([](int&) {});
  h.frame();
  EXPECT_EQ(reactive.runs(), 3);
  EXPECT_EQ(h.dump(), "text \"1\" 0,0 400x20.8 #000000ff size=16\n");
}

TEST(Reactive, KeepsAChildOfTheSameTypeAndReplacesAnotherType) {
  const signal::Signal<int> mode(0);
  WidgetHarness h;
  h.mount(Reactive::of([mode]() -> std::vector<std::unique_ptr<widget::Widget>> {
    std::vector<std::unique_ptr<widget::Widget>> out;
    if (mode.get() < 2) {
      out.push_back(std::make_unique<Text>(mode.get() == 0 ? "a" : "b"));
    } else {
      out.push_back(std::make_unique<DecoratedBox>());
    }
    return out;
  }));
  h.frame();
  TextElement* first = &h.element<TextElement>("Text");
  mode.set(1);
  h.frame();
  // The same address shows that the element was updated in place, not rebuilt.
  EXPECT_EQ(&h.element<TextElement>("Text"), first);
  EXPECT_EQ(first->shown_text(100), "b");
  mode.set(2);
  h.frame();
  EXPECT_FALSE(h.find("Text"));
  EXPECT_TRUE(h.find("DecoratedBox"));
}

TEST(Reactive, ANewClosureFromTheParentRebuildsAndTheSameOneDoesNot) {
  const signal::Signal<int> outer(0);
  // Created once outside the outer closure, so outer values 0 and 1 hand over the same pointer.
  auto inner = std::make_shared<const BuildFn>([] {
    std::vector<std::unique_ptr<widget::Widget>> out;
    out.push_back(std::make_unique<Text>("x"));
    return out;
  });
  WidgetHarness h;
  h.mount(Reactive::of([outer, inner] {
    return outer.get() < 2 ? Reactive(inner) : Reactive::of([] { return Text("y"); });
  }));
  h.frame();
  // Index 1 picks the nested Reactive; index 0 is the mounted one.
  auto& nested = h.element<ReactiveElement>("Reactive", 1);
  outer.set(1);
  h.frame();
  EXPECT_EQ(nested.runs(), 1);
  // Now the outer closure makes a fresh inner closure. The nested element stays and takes it over,
  // so the reference remains valid and its run count goes from 1 to 2.
  outer.set(2);
  h.frame();
  EXPECT_EQ(nested.runs(), 2);
  EXPECT_EQ(h.element<TextElement>("Text").shown_text(100), "y");
}

TEST(Reactive, DisposesTheEffectsOfEachRunAndOfItsRemoval) {
  const signal::Signal<int> rebuild(0);
  const signal::Signal<int> watched(0);
  const signal::Signal<int> present(1);
  int effect_runs = 0;
  WidgetHarness h;
  h.mount(Reactive::of([&, rebuild, watched, present]() -> std::vector<std::unique_ptr<widget::Widget>> {
    std::vector<std::unique_ptr<widget::Widget>> out;
    if (present.get() == 0) return out;
    out.push_back(std::make_unique<Reactive>(Reactive::of([&, rebuild, watched] {
      // Read only to subscribe the inner Reactive, so that setting rebuild runs it again.
      rebuild.get();
      signal::create_effect([&, watched] {
        watched.get();
        ++effect_runs;
      });
      return Text("t");
    })));
    return out;
  }));
  h.frame();
  rebuild.set(1);
  h.frame();
  // Two inner runs have each created an effect by now. Counting from 0, a surviving first effect
  // would make the next change count 2.
  effect_runs = 0;
  watched.set(1);
  signal::run_pending_effects();
  EXPECT_EQ(effect_runs, 1);  // only the effect of the last run

  // The outer closure now returns an empty list, which removes the inner Reactive; its destructor
  // disposes its scope, and the effect no longer answers to watched.
  present.set(0);
  h.frame();
  watched.set(2);
  signal::run_pending_effects();
  EXPECT_EQ(effect_runs, 1);
}

TEST(ShowIf, HidesWithoutRebuildingOrUnmountingItsChild) {
  const signal::Signal<std::int64_t> tab(2);
  WidgetHarness h;
  h.mount(DecoratedBox().child(ShowIf(tab, 2, Text("shown"))));
  h.frame();
  TextElement* child = &h.element<TextElement>("Text");
  const std::string box = "rect 0,0 400x300 #00000000\n";
  EXPECT_EQ(h.dump(), box + "text \"shown\" 0,0 400x20.8 #000000ff size=16\n");
  tab.set(3);
  h.frame();
  // The box is as large as its content, which is hidden now.
  EXPECT_EQ(h.dump(), "rect 0,0 0x0 #00000000\n");
  // The child was hidden, not unmounted, so showing it again needs no new element.
  EXPECT_EQ(&h.element<TextElement>("Text"), child);
  tab.set(2);
  h.frame();
  EXPECT_EQ(h.dump(), box + "text \"shown\" 0,0 400x20.8 #000000ff size=16\n");
}

TEST(ShowIf, MeasuresNothingInUnboundedSpace) {
  // The signal matches, so the child is shown; the size of 0 comes from the unbounded space, not
  // from hiding.
  const signal::Signal<std::int64_t> tab(0);
  WidgetHarness h;
  h.mount(ShowIf(tab, 0, Text("x")));
  const widget::tree::layout::Constraints unbounded{INFINITY, INFINITY, 0, INFINITY, 0, INFINITY};
  const auto size = h.element<ShowIfElement>("ShowIf").measure(unbounded);
  EXPECT_EQ(size.width, 0);
  EXPECT_EQ(size.height, 0);
}

}  // namespace
}  // namespace qelt2::widgets::containers
