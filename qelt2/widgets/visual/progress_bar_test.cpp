/*
 * Pins the bar's painting and animation to exact results: still bars are compared as display list
 * text, moving ones by ticking the element or the tree with chosen durations. Each test mounts
 * into its own harness and runs a frame before it reads anything, because elements get their
 * bounds and style there.
 */
#include "qelt2/widgets/visual/progress_bar.h"

#include <gtest/gtest.h>

#include "qelt2/signal/signal.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/containers/show_if.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::visual {
namespace {

using containers::Column;
using testing::HarnessOptions;
using testing::WidgetHarness;

// A 200 px bar in a column, under the sheet.
std::string painted(const ProgressBar& bar, std::string_view sheet = "ProgressBar { width: 200; }") {
  WidgetHarness h(HarnessOptions{.sheet = sheet});
  h.mount(Column(bar));
  h.frame();
  return h.dump();
}

TEST(ProgressBar, FillsInProportionWithoutClampingTheValue) {
  struct Case {
    float value;
    const char* fill;
  };
  // The track stays 200 px while the fill is value times width: 0.5 gives 100, and 1.5 gives 300,
  // past the track's end. A value of 0 paints no fill rectangle at all.
  const Case cases[] = {
      {0, ""},
      {0.5f, "rect 0,0 100x8 #3b82f6ff r=4\n"},
      {1.5f, "rect 0,0 300x8 #3b82f6ff r=4\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(painted(ProgressBar(c.value)), std::string("rect 0,0 200x8 #e5e7ebff r=4\n") + c.fill) << c.value;
  }
}

TEST(ProgressBar, LabelShowsTheTruncatedPercentAboveTheBar) {
  // The fill uses the exact value, 0.999 * 200 = 199.8, while the label cuts 99.9 down to 99. The
  // 40 px label box is centred at (200 - 40) / 2 = 80.
  EXPECT_EQ(painted(ProgressBar(0.999f).with_label(true), "ProgressBar { width: 200; accent-color: #000000; }"),
            "rect 0,0 200x8 #e5e7ebff r=4\n"
            "rect 0,0 199.8x8 #000000ff r=4\n"
            "text \"99%\" 80,-16 40x14 #374151ff size=12 align=5\n");
}

TEST(ProgressBar, SizesFromTheStyle) {
  // The percentage resolves against the 300 px viewport: 50% is 150 px, and half of that is
  // filled.
  WidgetHarness h(HarnessOptions{.sheet = "ProgressBar { width: 50%; background: #ff0000; }", .viewport = {300, 100}});
  h.mount(Column(ProgressBar(0.5f)));
  h.frame();
  // Without an accent colour the fill takes the background's.
  EXPECT_EQ(h.dump(), "rect 0,0 150x8 #ff0000ff r=4\nrect 0,0 75x8 #ff0000ff r=4\n");
}

TEST(ProgressBar, SlidesItsSegmentAndKeepsThePhaseWhileSwitchedOff) {
  WidgetHarness h;
  h.mount(Column(ProgressBar().with_indeterminate(true)));
  h.frame();
  auto& bar = h.element<ProgressBarElement>("ProgressBar");
  EXPECT_TRUE(bar.is_animating());
  EXPECT_TRUE(bar.tick(std::chrono::milliseconds(1000)));
  EXPECT_FLOAT_EQ(bar.phase(), 0.5f);
  bar.tick(std::chrono::milliseconds(1200));
  EXPECT_FLOAT_EQ(bar.phase(), -0.3f);  // wrapped past the right end
  widget::UpdateCtx ctx;
  // Switching to a fixed value stops the ticking but leaves the phase alone, so the 500 ms that
  // follow must not move it.
  bar.update(ProgressBar(0.2f), ctx);
  EXPECT_FALSE(bar.tick(std::chrono::milliseconds(500)));
  EXPECT_FLOAT_EQ(bar.phase(), -0.3f);
}

TEST(ProgressBar, AHiddenIndeterminateBarDoesNotKeepFramesComing) {
  const signal::Signal<std::int64_t> shown(1);
  WidgetHarness h;
  h.mount(Column(containers::ShowIf(shown, 1, ProgressBar().with_indeterminate(true))));
  h.frame();
  EXPECT_TRUE(h.tree.tick_animations(std::chrono::milliseconds(16)));
  shown.set(0);
  // The signal's change reaches the tree in a frame, so one has to run before the ticks are
  // checked.
  h.frame();
  EXPECT_FALSE(h.tree.tick_animations(std::chrono::milliseconds(16)));
  EXPECT_FALSE(h.tree.tick_animations(std::chrono::milliseconds(16)));
  shown.set(1);
  h.frame();
  EXPECT_TRUE(h.tree.tick_animations(std::chrono::milliseconds(16)));
}

}  // namespace
}  // namespace qelt2::widgets::visual
