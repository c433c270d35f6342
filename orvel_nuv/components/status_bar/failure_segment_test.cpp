/*
 * Drives the mounted status bar against a loopback server whose scripted faults make background
 * loads fail, and checks the failure segment's text, place, colour and dismissal. A test scripts a
 * fault, starts a load, then drains the UI queue until `background_failure` changes. Two tests set
 * that signal directly, as they are about display alone. A changed signal shows in the element
 * tree once a frame has been painted, so checks of text or classes come after one.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdlib>

#include <fmt/format.h>

#include "orvel_nuv/api/data_loads.h"
#include "orvel_nuv/api/refresh_loop.h"
#include "orvel_nuv/api/startup_sync.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/status_bar/status_bar.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/context/data_results.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/testing/render_png.h"

namespace orvel_nuv::components::status_bar {
namespace {

using namespace std::chrono_literals;
using tests::fake_server::Fault;

constexpr std::string_view FAILURE_CLASS = "status-bar-failure";

// The mounted bar of a signed-in client of the loopback server.
struct FailureFixture : api::testing::ServerFixture, testing::FrameHarness {
  qelt2::async_runtime::ManualClock clock;
  // Built from `clock`, so it must stay declared after it: members are initialised in declaration
  // order.
  api::LiveListenerSlot listener{clock};
  // Null except in the test that starts the refresh loop, which keeps the loop's flag here for the
  // destructor to clear.
  std::shared_ptr<std::atomic<bool>> refreshing;

  // One frame is painted after mounting, so tests start from a laid-out bar whose bounds can be
  // read.
  FailureFixture() {
    qelt2::async_runtime::record_ui_thread();
    sign_in();
    h.mount(*status_bar());
    h.frame();
  }
  // The body runs before members and bases are destroyed, so the loop's flag is already false
  // while `clock`, `client` and `app` still exist.
  ~FailureFixture() {
    if (refreshing) *refreshing = false;
  }

  void run_startup_sync() {
    api::startup_sync_task(client, std::nullopt, std::nullopt, app.settings,
                           context::startup_sync_applied(app, api::AuthCtx{client}, listener));
  }
  // Runs the UI queue until the failure is shown (or gone), then paints a frame.
  bool wait_shown(bool shown) {
    // Comparing `has_value()` with `shown` lets one helper wait for both the arrival and the end
    // of a failure. The frame below is painted even when the wait fails, so a dump then shows the
    // latest state.
    const bool reached =
        api::testing::drain_until([&] { return app.background_failure.get_untracked().has_value() == shown; });
    h.frame();
    return reached;
  }
  bool segment_shown() const { return with_class(FAILURE_CLASS).has_value(); }
  void click_segment() {
    // The icon and the text carry the same class; the icon comes first in the row, so index 0 is
    // the icon and index 1 the text.
    const auto text = bounds_of_nth(FAILURE_CLASS, 1);
    const float x = text.x + text.width / 2;
    const float y = text.y + text.height / 2;
    h.move_to(x, y);
    h.press(x, y);
    h.release(x, y);
    h.frame();
  }
  // `value()` throws when there is no such match, so a missing segment ends the test instead of
  // yielding a meaningless rectangle.
  qelt2::widget::Element::Rect bounds_of_nth(std::string_view name, std::size_t nth) {
    return h.tree.element(with_class(name, nth).value())->bounds();
  }
};

TEST(FailureSegment, AFailedStartupSyncShowsInTheLanguageUntilTheSyncSucceeds) {
  FailureFixture f;
  EXPECT_FALSE(f.segment_shown());
  // `once()` uses the fault up on the first request, so the second sync at the end of the test
  // meets a working server.
  f.server.script("GET", "/api/devices", Fault::reply(500, "boom").once());
  f.run_startup_sync();
  ASSERT_TRUE(f.wait_shown(true));
  // The message is the translated name of the failed task, then ": ", then the error: status 500
  // and body "boom" give "Server 500: boom".
  EXPECT_TRUE(f.shows_text("Ошибка синхронизации с сервером: Server 500: boom")) << f.h.dump();
  EXPECT_TRUE(f.shows_text("\ue000"));
  // Left of the scheduler button, the rest of the bar as it was.
  EXPECT_LT(f.bounds_of_nth(FAILURE_CLASS, 1).x, f.bounds_of("scheduler-status-btn").x);
  EXPECT_TRUE(f.shows_text("Управление планировщиком: Остановлен"));
  EXPECT_TRUE(f.shows_text("Версия 0.1.1"));

  // Only the language changes here; the stored failure stays as it was, and the indicator words it
  // again because it also tracks the language.
  f.app.language.set(i18n::Language::En);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Server sync failed: Server 500: boom")) << f.h.dump();
  f.app.language.set(i18n::Language::Kz);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Сервермен синхрондау қатесі: Server 500: boom")) << f.h.dump();

  // Nothing clears the failure by hand: the successful sync has to do it.
  f.run_startup_sync();
  ASSERT_TRUE(f.wait_shown(false));
  EXPECT_FALSE(f.segment_shown());
}

TEST(FailureSegment, AStartupCheckThatFailsOtherwiseThanByARefusalShowsItsError) {
  // Only the start of each message is given, so the words after "Network: " are left open.
  const std::pair<Fault, std::string_view> cases[] = {
      {Fault::drop(), "Network: "},
      {Fault::reply(502, "Bad Gateway", "text/html"), "Server 502: Bad Gateway"},
  };
  for (const auto& [fault, shown] : cases) {
    SCOPED_TRACE(shown);
    // A new fixture for each case keeps the failure of one case from satisfying the wait of the
    // next.
    FailureFixture f;
    f.server.script("GET", "/api/auth/me", fault);
    f.run_startup_sync();
    ASSERT_TRUE(f.wait_shown(true));
    // The searched string opens a quote after `text` and never closes it, which makes this a match
    // on the beginning of the text.
    EXPECT_NE(f.h.dump().find(fmt::format("text \"Ошибка синхронизации с сервером: {}", shown)), std::string::npos)
        << f.h.dump();
    // A check that fails this way does not sign the user out: the token is kept, but the live
    // listener is not started.
    EXPECT_TRUE(f.client.token());
    EXPECT_FALSE(f.listener.running());
  }
}

TEST(FailureSegment, AFailedPreloadShowsAndAClickDismissesIt) {
  FailureFixture f;
  f.server.script("GET", "/api/facilities", Fault::reply(503, "busy"));
  // One failed request does not undo the rest of the preload: the 50 devices still arrive and the
  // listener still starts, with the failure reported beside them.
  api::post_login_preload_task(f.client, context::preload_applied(f.app, api::AuthCtx{f.client}, f.listener));
  ASSERT_TRUE(f.wait_shown(true));
  EXPECT_TRUE(f.shows_text("Ошибка загрузки данных: Server 503: busy")) << f.h.dump();
  EXPECT_EQ(f.app.devices.get_untracked()->size(), 50u);
  EXPECT_TRUE(f.listener.running());

  f.click_segment();
  EXPECT_FALSE(f.app.background_failure.get_untracked());
  EXPECT_FALSE(f.segment_shown());
  // The segment sits next to the scheduler button, so this confirms that the click did not open
  // the scheduler panel as well.
  EXPECT_FALSE(f.app.show_scheduler_panel.get_untracked());
}

TEST(FailureSegment, AFailureOfManyLinesShowsItsFirstLineOnly) {
  FailureFixture f;
  // Of the three lines, only "Network: connection refused" may reach the bar; "socket 7" on the
  // second line serves as the marker of a leak.
  f.app.background_failure.set(
      api::BackgroundFailure{api::BackgroundTask::DeviceReload, "Network: connection refused\n  at socket 7\n  retry"});
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Ошибка загрузки приборов: Network: connection refused")) << f.h.dump();
  EXPECT_EQ(f.h.dump().find("socket 7"), std::string::npos);
}

TEST(FailureSegment, AFailedRefreshShowsUntilAPassSucceeds) {
  FailureFixture f;
  f.server.script("GET", "/api/readings/recent", Fault::reply(500, "boom"));
  f.refreshing = api::refresh_loop(f.client, 30, context::refresh_applied(f.app), f.clock);
  // The step equals the loop's interval of 30, so a pass falls due without any real waiting.
  f.clock.advance(30s);
  ASSERT_TRUE(f.wait_shown(true));
  EXPECT_TRUE(f.shows_text("Ошибка обновления данных: Server 500: boom")) << f.h.dump();

  f.server.clear_faults();
  // Each poll moves the clock one more interval, so the test does not depend on which pass is the
  // first to succeed.
  ASSERT_TRUE(api::testing::drain_until([&] {
    f.clock.advance(30s);
    return !f.app.background_failure.get_untracked();
  }));
  f.h.frame();
  EXPECT_FALSE(f.segment_shown());
}

TEST(FailureSegment, IsPaintedInTheDangerColour) {
  FailureFixture f;
  f.app.background_failure.set(api::BackgroundFailure{api::BackgroundTask::Refresh, "Network: down"});
  auto image = qelt2::widgets::testing::render_frame(f.h);
  // Without a display there are no pixels to count, so the test is skipped, not failed.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  qelt2::widgets::testing::write_png_if_asked(*image, "status_bar_failure");
  // The error glyph is a filled disc: most of its box is the plain colour.
  const auto icon = f.bounds_of_nth(FAILURE_CLASS, 0);
  const int plain = qelt2::widgets::testing::pixels_near(*image, icon, {0xF2, 0x3F, 0x42});
  EXPECT_GE(plain, 40) << "icon at " << icon.x << "," << icon.y;
}

}  // namespace
}  // namespace orvel_nuv::components::status_bar
