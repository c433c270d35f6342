/*
 * Checks the date conversion used for picked days, then mounts the toolbar in a test frame to see
 * what it says about the chosen period and how its dividers fall. The mounted tests start from one
 * custom period over December 2026, join it to the harness's language and device signals, and draw
 * a frame before looking at the tree. After a signal or the viewport changes, another frame is
 * drawn before the next look.
 */
#include "orvel_nuv/pages/readings/toolbar.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::pages::readings {
namespace {

using namespace std::chrono_literals;
using qelt2::widgets::pickers::PickerDate;

json::DateTime at(std::chrono::sys_days day, std::chrono::seconds time = 0s) { return {day + time}; }

// 29 February exists in 2024 but not in 2025. The year 300000 does not fit std::chrono::year,
// whose largest value is 32767; narrowed to 16 bits it would become -27680 and pass for a real
// year.
TEST(ReadingsToolbar, APickedDayBecomesItsStartOrEndAndADayThatDoesNotExistNothing) {
  using std::chrono::year;
  struct Case {
    PickerDate picked;
    std::chrono::seconds time;
    std::optional<json::DateTime> expected;
  };
  const Case cases[] = {
      {{2024, 2, 29}, 0s, at(year(2024) / 2 / 29)},
      {{2024, 2, 29}, 23h + 59min + 59s, at(year(2024) / 2 / 29, 23h + 59min + 59s)},
      {{2025, 2, 29}, 0s, std::nullopt},
      {{2026, 4, 31}, 0s, std::nullopt},
      {{2026, 13, 1}, 0s, std::nullopt},
      {{2026, 0, 1}, 0s, std::nullopt},
      {{2026, 1, 32}, 0s, std::nullopt},
      {{300000, 1, 1}, 0s, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(picked_utc_time(c.picked, c.time), c.expected) << c.picked.year << "-" << c.picked.month << "-" << c.picked.day;
  }
  // The time of day is dropped, not rounded: 23:30 on 5 March stays 5 March.
  EXPECT_EQ(utc_date_parts(at(year(2024) / 3 / 5, 23h + 30min)), (PickerDate{2024, 3, 5}));
}

// The values go in by position, so their order must follow the members of ReadingsState. No device
// is chosen, and the period ends at the last second of 31 December.
ReadingsState custom_december() {
  return ReadingsState{
      qelt2::signal::Signal<std::optional<json::Uuid>>(std::nullopt),
      qelt2::signal::Signal<std::size_t>(0),
      qelt2::signal::Signal(ReadingsPreset::Custom),
      qelt2::signal::Signal(at(std::chrono::year(2026) / 12 / 1)),
      qelt2::signal::Signal(at(std::chrono::year(2026) / 12 / 31, 23h + 59min + 59s)),
      qelt2::signal::Signal(false),
      qelt2::signal::Signal(false),
  };
}

// One empty function serves as all five actions, since these tests press no button.
ToolbarInputs inputs_of(const ReadingsState& state, const components::testing::FrameHarness& f) {
  const auto noop = std::make_shared<const std::function<void()>>([] {});
  return {state, f.app.language, f.app.devices, {noop, noop, noop, noop, noop}};
}

TEST(ReadingsToolbar, AStartAfterTheEndIsSaidInTheBar) {
  components::testing::FrameHarness f;
  const ReadingsState state = custom_december();
  f.h.mount(readings_toolbar_view(inputs_of(state, f)));
  f.h.frame();
  EXPECT_FALSE(f.with_class("readings-toolbar-warning"));
  EXPECT_TRUE(f.shows_text(i18n::translate("readings.select_device", f.app.language.get_untracked())));

  // One second past the end set above, 2026-12-31 23:59:59.
  state.from.set(at(std::chrono::year(2027) / 1 / 1));
  f.h.frame();
  EXPECT_TRUE(f.shows_text(i18n::translate("readings.period_reversed", f.app.language.get_untracked())));
}

// The bar wraps in a narrow window; each of its four dividers is drawn where the wrap puts it,
// a line's start or end included, inside the window.
TEST(ReadingsToolbar, EveryDividerIsDrawnWhereverTheBarWraps) {
  components::testing::FrameHarness f;
  const ReadingsState state = custom_december();
  f.h.mount(readings_toolbar_view(inputs_of(state, f)));
  for (const float width : {700.0f, 1100.0f, 2600.0f}) {
    f.h.viewport = {width, 600};
    f.h.frame();
    std::size_t dividers = 0;
    // Ends at the first index without a divider, so the counter then holds how many were found.
    for (; const auto id = f.with_class("readings-toolbar-divider", dividers); ++dividers) {
      const auto d = f.h.tree.element(*id)->bounds();
      EXPECT_EQ(d.width, 1) << width << " divider " << dividers;
      EXPECT_EQ(d.height, 24) << width << " divider " << dividers;
      EXPECT_LE(d.x + d.width, width) << width << " divider " << dividers;
    }
    EXPECT_EQ(dividers, 4u) << width;
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
