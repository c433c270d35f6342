#include "orvel_nuv/context/notice.h"

#include <gtest/gtest.h>

#include <string>

#include "qelt2/signal/effect.h"

namespace orvel_nuv::context {
namespace {

TEST(Notice, TheDetailIsItsFirstLineWithTokensMasked) {
  struct Case {
    std::string raw;
    std::string shown;
  };
  const Case cases[] = {
      {"Server 409: conflict", "Server 409: conflict"},
      {"Server 500: first\nsecond\r\nthird", "Server 500: first"},
      {"a\rb", "a"},
      {"Authorization: Bearer eyJhbGciOi.abc-_=", "Authorization: Bearer ***"},
      {"authorization: bearer  xyz rest", "authorization: bearer  *** rest"},
      {R"({"token": "s3cr3t", "user": "op"})", R"({"token": "***", "user": "op"})"},
      {R"({"access_token": "Bearer s3cr3t"})", R"({"access_token": "Bearer ***"})"},
      {"wss://h/ws?token=abc&x=1", "wss://h/ws?token=***&x=1"},
      {"access_token=abc; refresh_token:def", "access_token=***; refresh_token:***"},
      {"the token expired", "the token expired"},
      {"bearer", "bearer"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(notice_detail(c.raw), c.shown) << c.raw;
}

TEST(Notice, ALongDetailIsCutOnACharacterBoundaryWithAnEllipsis) {
  const std::string one_over(NOTICE_DETAIL_LIMIT + 1, 'x');
  // Two-byte letters: the cut may not split one.
  std::string letters;
  while (letters.size() < NOTICE_DETAIL_LIMIT + 10) letters += "ж";
  letters.insert(0, "x");
  const std::string shown = notice_detail(letters);
  EXPECT_EQ(shown.size(), NOTICE_DETAIL_LIMIT - 1 + std::string("…").size());
  EXPECT_TRUE(shown.ends_with("ж…"));
  EXPECT_EQ(notice_detail(std::string(NOTICE_DETAIL_LIMIT, 'x')), std::string(NOTICE_DETAIL_LIMIT, 'x'));
  EXPECT_EQ(notice_detail(one_over), std::string(NOTICE_DETAIL_LIMIT, 'x') + "…");
  // A huge body costs one line's cut, and a token cut by the limit is still masked.
  std::string huge(NOTICE_DETAIL_LIMIT - 10, 'x');
  huge += " Bearer " + std::string(std::size_t{1} << 24, 'k');
  EXPECT_EQ(notice_detail(huge), std::string(NOTICE_DETAIL_LIMIT - 10, 'x') + " Bearer ***…");
}

TEST(Notice, ShowReplacesTheNoticeAndDismissClearsIt) {
  const NoticeSignal notice(std::nullopt);
  show_notice(notice, NoticeKind::Error, "failure.refresh", "line one\nline two");
  EXPECT_EQ(notice.get_untracked(), (Notice{NoticeKind::Error, "failure.refresh", "line one"}));
  show_notice(notice, NoticeKind::Success, "settings.saved");
  EXPECT_EQ(notice.get_untracked(), (Notice{NoticeKind::Success, "settings.saved", ""}));
  dismiss_notice(notice);
  EXPECT_EQ(notice.get_untracked(), std::nullopt);
}

// The same failure again is a new event: the status bar shows it again.
TEST(Notice, TheSameErrorShownTwiceInARowReachesTheStatusBarTwice) {
  const NoticeSignal notice(std::nullopt);
  int runs = 0;
  qelt2::signal::create_effect([&] {
    notice.get();
    ++runs;
  });
  qelt2::signal::run_pending_effects();
  const int before = runs;
  for (int i = 1; i <= 2; ++i) {
    show_notice(notice, NoticeKind::Error, "failure.refresh", "timeout");
    qelt2::signal::run_pending_effects();
    EXPECT_EQ(runs, before + i);
  }
}

}  // namespace
}  // namespace orvel_nuv::context
