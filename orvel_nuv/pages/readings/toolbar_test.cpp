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

  state.from.set(at(std::chrono::year(2027) / 1 / 1));
  f.h.frame();
  EXPECT_TRUE(f.shows_text(i18n::translate("readings.period_reversed", f.app.language.get_untracked())));
}

TEST(ReadingsToolbar, ADividerIsDrawnOnlyBetweenTwoGroupsOfItsLine) {
  components::testing::FrameHarness f;
  const ReadingsState state = custom_december();
  f.h.mount(readings_toolbar_view(inputs_of(state, f)));
  using Rect = qelt2::widget::Element::Rect;
  const auto on_line = [](const Rect& group, const Rect& divider) {
    const float middle = divider.y + divider.height / 2;
    return middle >= group.y && middle <= group.y + group.height;
  };
  // Two lines, three lines, and one line that holds the whole bar.
  for (const float width : {1100.0f, 700.0f, 2600.0f}) {
    f.h.viewport = {width, 600};
    f.h.frame();
    std::vector<Rect> groups;
    for (std::size_t n = 0; const auto id = f.with_class("readings-toolbar-group", n); ++n)
      groups.push_back(f.h.tree.element(*id)->bounds());
    ASSERT_EQ(groups.size(), 5u);
    bool one_line = true;
    // Groups of one line are centred on it, so they share a middle, not a top.
    for (const Rect& g : groups) one_line = one_line && on_line(groups.front(), g);
    EXPECT_EQ(one_line, width == 2600.0f) << width;
    for (std::size_t n = 0; const auto id = f.h.find("Divider", n); ++n) {
      const Rect d = f.h.tree.element(*id)->bounds();
      bool before = false;
      bool after = false;
      for (const Rect& g : groups) {
        before = before || (on_line(g, d) && g.x + g.width <= d.x);
        after = after || (on_line(g, d) && g.x >= d.x + d.width);
      }
      EXPECT_EQ(d.height > 0, before && after) << width << " divider " << n;
    }
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::readings
