/*
 * Checks the mapping from tray input to user events with two tables of cases. Each case gets a
 * fresh recorder, whose proxy is passed to the handler under test, so the recorded events belong
 * to that case alone.
 */
#include "qelt2/app/tray/tray_events.h"

#include <gtest/gtest.h>

#include "qelt2/app/tray/tray_config.h"
#include "qelt2/testing/event_recorder.h"

namespace qelt2::app::tray {
namespace {

TEST(TrayMenuEvents, FixedIdsMatchExactlyAndOthersAreForwarded) {
  // The near misses differ from a reserved id by case, by one extra letter or by one missing
  // letter, so a prefix or case-blind comparison would fail here. The empty id is forwarded like
  // any other.
  struct Case {
    std::string id;
    QeltUserEvent sent;
  } cases[] = {
      {"__qelt2_tray_show", user_event::ShowWindow{}},
      {"__qelt2_tray_hide", user_event::HideWindow{}},
      {"__qelt2_tray_exit", user_event::Exit{}},
      {"__qelt2_tray_EXIT", user_event::TrayMenuItem{"__qelt2_tray_EXIT"}},
      {"__qelt2_tray_exitx", user_event::TrayMenuItem{"__qelt2_tray_exitx"}},
      {"__qelt2_tray_sho", user_event::TrayMenuItem{"__qelt2_tray_sho"}},
      {"settings", user_event::TrayMenuItem{"settings"}},
      {"", user_event::TrayMenuItem{""}},
  };
  for (const auto& c : cases) {
    testing::EventRecorder recorder;
    handle_tray_menu_event(recorder.proxy(), c.id);
    auto events = recorder.events();
    ASSERT_EQ(events.size(), 1u) << c.id;
    EXPECT_EQ(events[0], c.sent) << c.id;
  }
}

TEST(TrayIconEvents, OnlyLeftButtonReleaseToggles) {
  using E = TrayIconEvent;
  // The first row is the one that toggles; the next four each change one field of it. The last
  // three leave button and state at their defaults, Left and Up, so the kind alone must rule them
  // out.
  struct Case {
    E event;
    bool toggles;
  } cases[] = {
      {{E::Kind::Click, E::Button::Left, E::State::Up}, true},
      {{E::Kind::Click, E::Button::Left, E::State::Down}, false},
      {{E::Kind::Click, E::Button::Right, E::State::Up}, false},
      {{E::Kind::Click, E::Button::Middle, E::State::Up}, false},
      {{E::Kind::DoubleClick, E::Button::Left, E::State::Up}, false},
      {{E::Kind::Enter}, false},
      {{E::Kind::Move}, false},
      {{E::Kind::Leave}, false},
  };
  for (const auto& c : cases) {
    testing::EventRecorder recorder;
    handle_tray_icon_event(recorder.proxy(), c.event);
    auto events = recorder.events();
    EXPECT_EQ(events.size(), c.toggles ? 1u : 0u);
    if (c.toggles && !events.empty()) {
      EXPECT_EQ(events[0], QeltUserEvent(user_event::ToggleWindow{}));
    }
  }
}

}  // namespace
}  // namespace qelt2::app::tray
