#include "orvel_nuv/pages/readings/toolbar.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/translate.h"

namespace orvel_nuv::pages::readings {
namespace {

using namespace std::chrono_literals;
using qelt2::widgets::pickers::PickerDate;

json::DateTime at(std::chrono::sys_days day, std::chrono::seconds time = 0s) { return {day + time}; }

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
  EXPECT_EQ(utc_date_parts(at(year(2024) / 3 / 5, 23h + 30min)), (PickerDate{2024, 3, 5}));
}

TEST(ReadingsToolbar, AStartAfterTheEndIsSaidInTheBar) {
  components::testing::FrameHarness f;
  const ReadingsState state{
      qelt2::signal::Signal<std::optional<json::Uuid>>(std::nullopt),
      qelt2::signal::Signal<std::size_t>(0),
      qelt2::signal::Signal(ReadingsPreset::Custom),
      qelt2::signal::Signal(at(std::chrono::year(2026) / 12 / 1)),
      qelt2::signal::Signal(at(std::chrono::year(2026) / 12 / 31, 23h + 59min + 59s)),
      qelt2::signal::Signal(false),
      qelt2::signal::Signal(false),
  };
  const auto noop = std::make_shared<const std::function<void()>>([] {});
  const ToolbarInputs inputs{state, f.app.language, f.app.devices, {noop, noop, noop, noop, noop}};
  f.h.mount(readings_toolbar_view(inputs));
  f.h.frame();
  EXPECT_FALSE(f.with_class("readings-toolbar-warning"));
  EXPECT_TRUE(f.shows_text(i18n::translate("readings.select_device", f.app.language.get_untracked())));

  state.from.set(at(std::chrono::year(2027) / 1 / 1));
  f.h.frame();
  EXPECT_TRUE(f.shows_text(i18n::translate("readings.period_reversed", f.app.language.get_untracked())));
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
