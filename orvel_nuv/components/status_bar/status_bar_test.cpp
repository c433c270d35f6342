/*
 * Checks the permanent parts of the status bar: scheduler state, server connection and version.
 * Each test mounts the bar, changes a signal of the application context or clicks, paints a frame
 * and then looks at the element tree or the signal.
 */
#include "orvel_nuv/components/status_bar/status_bar.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"

namespace orvel_nuv::components::status_bar {
namespace {

using components::testing::FrameHarness;

struct Mounted : FrameHarness {
  Mounted() {
    h.mount(*status_bar());
    h.frame();
  }
};

TEST(StatusBar, ShowsTheStatesInTheLanguageAndFollowsALanguageChange) {
  Mounted f;
  // Nothing has been set yet, so these are the starting values: scheduler stopped, server being
  // checked, texts in Russian.
  EXPECT_TRUE(f.shows_text("Управление планировщиком: Остановлен")) << f.h.dump();
  EXPECT_TRUE(f.shows_text("Проверка..."));
  EXPECT_TRUE(f.shows_text("Версия 0.1.1"));

  f.app.language.set(i18n::Language::En);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Scheduler control: Stopped")) << f.h.dump();
  EXPECT_TRUE(f.shows_text("Checking..."));
  // The version text does not follow the language, so it is expected unchanged.
  EXPECT_TRUE(f.shows_text("Версия 0.1.1"));
}

TEST(StatusBar, EachStateHasItsDotTextAndIcon) {
  struct ServerCase {
    context::ConnectionStatus status;
    const char* dot;
    const char* text;
    const char* icon;
  };
  // The bar starts out as Checking, so that case comes last and each `set` is a real change of
  // state.
  const ServerCase servers[] = {
      {context::ConnectionStatus::Online, "status-dot-online", "В сети", "\ue63e"},
      {context::ConnectionStatus::Offline, "status-dot-offline", "Не в сети", "\ue648"},
      {context::ConnectionStatus::Checking, "status-dot-checking", "Проверка...", "\ue863"},
  };
  Mounted f;
  for (const ServerCase& c : servers) {
    f.app.server_status.set(c.status);
    f.h.frame();
    EXPECT_TRUE(f.with_class(c.dot)) << c.dot;
    EXPECT_TRUE(f.shows_text(c.text)) << c.text;
    // An icon is a glyph of a font, so it is looked up as text by its code point.
    EXPECT_TRUE(f.shows_text(c.icon)) << c.text;
  }
  struct SchedulerCase {
    models::SchedulerState state;
    const char* dot;
    const char* text;
  };
  // Stopped is the starting state and comes last for the same reason as Checking above.
  const SchedulerCase schedulers[] = {
      {models::SchedulerState::Running, "scheduler-dot-running", "Управление планировщиком: Работает"},
      {models::SchedulerState::Paused, "scheduler-dot-paused", "Управление планировщиком: Приостановлен"},
      {models::SchedulerState::Stopped, "scheduler-dot-stopped", "Управление планировщиком: Остановлен"},
  };
  for (const SchedulerCase& c : schedulers) {
    f.app.scheduler_state.set(c.state);
    f.h.frame();
    EXPECT_TRUE(f.with_class(c.dot)) << c.dot;
    EXPECT_TRUE(f.shows_text(c.text)) << c.text;
  }
}

TEST(StatusBar, TwoClicksOnTheSchedulerButtonOpenAndCloseItsWindow) {
  Mounted f;
  const auto button = f.bounds_of("scheduler-status-btn");
  const float x = button.x + button.width / 2;
  const float y = button.y + button.height / 2;
  // The panel starts closed, so the first click must set the flag to true and the second back to
  // false. The bounds are read once, as the button stays in place between the clicks.
  for (const bool expected : {true, false}) {
    f.h.move_to(x, y);
    f.h.press(x, y);
    f.h.release(x, y);
    f.h.frame();
    EXPECT_EQ(f.app.show_scheduler_panel.get_untracked(), expected);
  }
}

}  // namespace
}  // namespace orvel_nuv::components::status_bar
