/*
 * Checks how the status bar shows a user notice: its wording, masking of tokens, colour, lifetime,
 * replacement and shortening. Tests put notices into `app.notice` through `show_notice`, paint a
 * frame and look at the element tree. Where timing matters a manual clock is passed in, and the UI
 * queue must be drained before the frame so that an expiry can take effect. The signal holds one
 * notice at a time, which is why a newer one replaces the older.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "orvel_nuv/components/status_bar/status_bar.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/async_runtime/manual_clock.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/widgets/navigation/tooltip.h"
#include "qelt2/widgets/testing/render_png.h"

namespace orvel_nuv::components::status_bar {
namespace {

// One second short of a success notice's life, so a notice of this age must still be on the bar.
constexpr auto SUCCESS_TIME_LESS_A_BIT = context::SUCCESS_NOTICE_TIME - std::chrono::seconds(1);

struct NoticeFixture : testing::FrameHarness {
  NoticeFixture() {
    h.mount(*status_bar());
    h.frame();
  }
  void click_class(std::string_view name) {
    // Index 1 is the text of the segment; index 0 is its icon, which has the same class.
    const auto r = h.tree.element(with_class(name, 1).value())->bounds();
    h.move_to(r.x + r.width / 2, r.y + r.height / 2);
    h.press(r.x + r.width / 2, r.y + r.height / 2);
    h.release(r.x + r.width / 2, r.y + r.height / 2);
    h.frame();
  }
};

TEST(NoticeSegment, AnErrorShowsTranslatedWithItsTokenFreeDetailUntilClicked) {
  NoticeFixture f;
  EXPECT_FALSE(f.with_class("status-bar-failure"));
  // The error holds a bearer token and a second line. The bar must show "Server 401: Bearer ***
  // rejected": the token masked and everything from the line break on dropped.
  context::show_notice(f.app.notice, context::NoticeKind::Error, "failure.refresh",
                       "Server 401: Bearer abc.def rejected\n<html>page</html>");
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Ошибка обновления данных: Server 401: Bearer *** rejected")) << f.h.dump();
  EXPECT_EQ(f.h.dump().find("abc.def"), std::string::npos);
  EXPECT_EQ(f.h.dump().find("<html>"), std::string::npos);

  f.app.language.set(i18n::Language::En);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Data refresh failed: Server 401: Bearer *** rejected")) << f.h.dump();
  // Left of the scheduler button, as the failure of a background load.
  EXPECT_LT(f.bounds_of("status-bar-failure").x, f.bounds_of("scheduler-status-btn").x);

  f.click_class("status-bar-failure");
  // The click has to empty the signal itself, not merely hide the segment, or the next rebuild
  // would bring the notice back.
  EXPECT_EQ(f.app.notice.get_untracked(), std::nullopt);
  EXPECT_FALSE(f.with_class("status-bar-failure"));
}

TEST(NoticeSegment, ASuccessIsPaintedInTheSuccessColourAndANewerNoticeReplacesIt) {
  NoticeFixture f;
  // Both notices are set before a frame is painted, so the bar only ever sees the second.
  context::show_notice(f.app.notice, context::NoticeKind::Error, "failure.refresh", "down");
  context::show_notice(f.app.notice, context::NoticeKind::Success, "settings.saved");
  f.h.frame();
  // This notice has no detail, so the text stands alone without a trailing colon.
  EXPECT_TRUE(f.shows_text("Настройки сохранены")) << f.h.dump();
  EXPECT_FALSE(f.with_class("status-bar-failure")) << "one notice at a time";

  // The text checks come first, so they still count where rendering is impossible and the rest is
  // skipped.
  auto image = qelt2::widgets::testing::render_frame(f.h);
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  qelt2::widgets::testing::write_png_if_asked(*image, "status_bar_notice");
  const auto icon = f.bounds_of("status-bar-success");
  const int plain = qelt2::widgets::testing::pixels_near(*image, icon, {35, 165, 90});
  EXPECT_GE(plain, 40) << "icon at " << icon.x << "," << icon.y;
}

TEST(NoticeSegment, ANoticeLeavesByItselfAfterItsTimeAFailureAfterTimeToReadIt) {
  NoticeFixture f;
  qelt2::async_runtime::ManualClock clock;
  // The order matters: advancing the clock makes timers due, draining runs the UI tasks they
  // posted, and the frame brings the result into the tree. Otherwise the checks would see the bar
  // one step behind.
  const auto after = [&](qelt2::async_runtime::Clock::Duration time) {
    clock.advance(time);
    qelt2::async_runtime::drain_ui_tasks();
    f.h.frame();
  };
  context::show_notice(f.app.notice, context::NoticeKind::Success, "settings.saved", {}, clock);
  after(SUCCESS_TIME_LESS_A_BIT);
  EXPECT_TRUE(f.shows_text("Настройки сохранены"));
  // A newer success keeps its own time; the older one's end does not take it away.
  context::show_notice(f.app.notice, context::NoticeKind::Success, "theme.saved", {}, clock);
  // With a success time of T, the clock now stands at (T - 1) + 2 = T + 1 seconds. The first
  // notice's time has passed, while the second is only 2 seconds old and must remain.
  after(std::chrono::seconds(2));
  EXPECT_TRUE(f.shows_text("Тема сохранена")) << f.h.dump();
  // The second notice is now T + 2 seconds old, past its own end.
  after(context::SUCCESS_NOTICE_TIME);
  EXPECT_FALSE(f.with_class("status-bar-success"));
  EXPECT_EQ(f.app.notice.get_untracked(), std::nullopt);

  context::show_notice(f.app.notice, context::NoticeKind::Error, "failure.refresh", "down", clock);
  after(context::FAILURE_NOTICE_TIME - std::chrono::seconds(1));
  EXPECT_TRUE(f.with_class("status-bar-failure"));
  // This lands exactly on the failure time: a notice is gone when its time is reached, not only
  // once it is exceeded.
  after(std::chrono::seconds(1));
  EXPECT_FALSE(f.with_class("status-bar-failure"));
  EXPECT_EQ(f.app.notice.get_untracked(), std::nullopt);
}

// A reason the client words itself is worded anew in the language the user turns to.
TEST(NoticeSegment, AReasonOfTheClientsOwnIsShownInTheLanguageOfTheMoment) {
  NoticeFixture f;
  f.app.language.set(i18n::Language::En);
  // The reason is given as a translation key, not as finished words, so a change of language can
  // reword it together with the main text. The detail `scheduler:control` is no key and stays the
  // same in both languages.
  context::show_notice(f.app.notice, context::Notice{context::NoticeKind::Error, "schedules.config_refused",
                                                     "scheduler:control", "failure.no_permission", 0});
  f.h.frame();
  EXPECT_TRUE(f.shows_text("The global rules were not saved: missing permission (scheduler:control)")) << f.h.dump();
  f.app.language.set(i18n::Language::Kz);
  f.h.frame();
  EXPECT_TRUE(f.shows_text("Жалпы ережелер сақталмады: құқық жеткіліксіз (scheduler:control)")) << f.h.dump();
}

// A failure of an action ends when a later try of it is taken; another action's success leaves
// it, and a failure of another action replaces it.
TEST(NoticeSegment, AFailureEndsWhenTheSameActionLaterSucceeds) {
  NoticeFixture f;
  context::show_notice(f.app.notice, context::NoticeKind::Error, "scheduler.command_refused", "Network: down");
  // The text key identifies the action. "scheduler.run_refused" differs from the key on show, so
  // the notice must stay.
  context::end_failure_notice(f.app.notice, "scheduler.run_refused");
  // Drained although nothing should change: a removal that was wrongly posted would otherwise go
  // unnoticed.
  qelt2::async_runtime::drain_ui_tasks();
  f.h.frame();
  EXPECT_TRUE(f.with_class("status-bar-failure"));
  context::end_failure_notice(f.app.notice, "scheduler.command_refused");
  qelt2::async_runtime::drain_ui_tasks();
  f.h.frame();
  EXPECT_FALSE(f.with_class("status-bar-failure"));
  EXPECT_EQ(f.app.notice.get_untracked(), std::nullopt);
}


TEST(NoticeSegment, ALongNoticeEndsInAnEllipsisAndLeavesTheSchedulerAndTheVersionOnTheBar) {
  NoticeFixture f;
  // The content column of the smallest window.
  f.h.viewport = {900, 800};
  // Marks the end of a text of 150 + 19 = 169 characters; if it is missing from the dump, the text
  // was cut.
  const std::string tail = "THE-END-OF-THE-TEXT";
  context::show_notice(f.app.notice, context::NoticeKind::Error, "failure.refresh", std::string(150, 'n') + tail);
  f.h.frame();
  // Taken before the pointer moves, because the tooltip shown later contains the whole text, tail
  // included.
  const std::string dump = f.h.dump();
  EXPECT_EQ(dump.find(tail), std::string::npos) << dump;
  EXPECT_NE(dump.find("…"), std::string::npos) << dump;
  for (const char* kept : {"status-bar-failure", "scheduler-status-btn", "status-bar-version"}) {
    const auto r = f.bounds_of(kept);
    EXPECT_GE(r.x, 0) << kept;
    EXPECT_LE(r.x + r.width, 900) << kept;
  }
  EXPECT_LT(f.bounds_of("status-bar-failure").x + f.bounds_of("status-bar-failure").width,
            f.bounds_of("scheduler-status-btn").x);
  // Resting the pointer on the cut text shows it whole.
  const auto message = f.bounds_of("status-bar-message");
  f.h.move_to(message.x + message.width / 2, message.y + message.height / 2);
  // The tooltip opens after the pointer has rested for a while, so animation time is moved on by
  // hand.
  f.h.tree.tick_animations(std::chrono::seconds(1));
  f.h.frame();
  const auto& tip = f.h.element<qelt2::widgets::navigation::TooltipElement>("Tooltip");
  EXPECT_TRUE(tip.shown());
  // The tooltip keeps the translated prefix as well as the full detail, so nothing lost to the
  // ellipsis is out of reach.
  EXPECT_EQ(tip.accessibility()->name, "Ошибка обновления данных: " + std::string(150, 'n') + tail);
  // The picture is an extra here: the checks are already done, so a missing display does not skip
  // the test.
  auto image = qelt2::widgets::testing::render_frame(f.h);
  if (image) qelt2::widgets::testing::write_png_if_asked(*image, "status_bar_long_notice");
}

}  // namespace
}  // namespace orvel_nuv::components::status_bar
