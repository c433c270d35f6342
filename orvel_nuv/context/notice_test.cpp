/*
 * Checks how a raw error text becomes what the user or a log may see, and how a notice signal
 * holds and drops it. Texts go through `notice_detail`, `mask_secrets` and `masked_excerpt`, the
 * first two over the shared `MASKED` table, since a short one-line text must come out of both
 * alike. The later tests put notices into a signal, read it back untracked and count the runs of
 * an effect that listens to it.
 */
#include "orvel_nuv/context/notice.h"

#include <gtest/gtest.h>

#include <string>

#include "qelt2/signal/effect.h"

namespace orvel_nuv::context {
namespace {

struct Masked {
  std::string_view raw;
  std::string_view masked;
};

// One-line texts and what masking leaves of them.
constexpr Masked MASKED[] = {
    {"Server 409: conflict", "Server 409: conflict"},
    {"Authorization: Bearer eyJhbGciOi.abc-_=", "Authorization: Bearer ***"},
    {"authorization: bearer  xyz rest", "authorization: bearer  *** rest"},
    {R"({"token": "s3cr3t", "user": "op"})", R"({"token": "***", "user": "op"})"},
    {R"({"access_token": "Bearer s3cr3t"})", R"({"access_token": "Bearer ***"})"},
    {"wss://h/ws?token=abc&x=1", "wss://h/ws?token=***&x=1"},
    {"access_token=abc; refresh_token:def", "access_token=***; refresh_token:***"},
    {"TOKEN = abc BEARER xyz", "TOKEN = *** BEARER ***"},
    {"the token expired", "the token expired"},
    {"tokentoken=abc", "tokentoken=***"},
    {"bearer", "bearer"},
    {"token:", "token:"},
    {"", ""},
};

TEST(Notice, TheDetailIsItsFirstLineWithTokensMasked) {
  const Masked first_lines[] = {
      {"Server 500: first\nsecond\r\nthird", "Server 500: first"},
      {"a\rb", "a"},
      {"token=abc\nBearer xyz", "token=***"},
  };
  for (const Masked& c : first_lines) EXPECT_EQ(notice_detail(c.raw), c.masked) << c.raw;
  // No row of the table has a line break or comes near the limit, so here the detail differs from
  // its text by masking alone.
  for (const Masked& c : MASKED) EXPECT_EQ(notice_detail(c.raw), c.masked) << c.raw;
}

std::string repeated(std::string_view unit, std::size_t times) {
  std::string out;
  out.reserve(unit.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += unit;
  return out;
}

// Every secret masked in a short text is masked the same way among many others, and a text of
// megabytes of bare "token" words, which once cost a search to the end per word, is one pass.
TEST(Notice, EverySecretIsMaskedHoweverManyTheTextHolds) {
  for (const Masked& c : MASKED) {
    EXPECT_EQ(mask_secrets(c.raw), c.masked) << c.raw;
    // The bar must not pass for a secret: the row "token:" becomes "token: |", which has to stay
    // as it is.
    const std::string unit = std::string(c.raw) + " |\n";
    EXPECT_EQ(mask_secrets(repeated(unit, 1000)), repeated(std::string(c.masked) + " |\n", 1000)) << c.raw;
  }
  // 16 MiB / 10 gives 1677721 words, so the nine-byte unit makes about 15 MB. The only secret of
  // the first text stands at its very end, where a pass that gave up early would miss it.
  const std::size_t words = (std::size_t{16} << 20) / 10;
  const std::string bare = repeated("a token, ", words) + "Bearer abc";
  EXPECT_EQ(mask_secrets(bare), repeated("a token, ", words) + "Bearer ***");
  const std::string keys = repeated("token=abc ", words);
  EXPECT_EQ(mask_secrets(keys), repeated("token=*** ", words));
}

// The limit counts raw bytes; the mask and the ellipsis come on top. Of "Server 401: Bearer
// abcdef", 22 bytes keep "abc", which turns into "***", while 17 bytes end in "Beare", with no key
// and no secret left. A limit of 3 would split the second two-byte letter, so one letter stays.
TEST(Notice, AMaskedExcerptIsCutBeforeItIsMasked) {
  struct Case {
    std::string raw;
    std::size_t limit;
    std::string shown;
  };
  const Case cases[] = {
      {"Server 401: Bearer abc\nnext line", 100, "Server 401: Bearer ***\nnext line"},
      {"Server 401: Bearer abcdef", 22, "Server 401: Bearer ***…"},
      {"Server 401: Bearer abcdef", 17, "Server 401: Beare…"},
      {"жж token=abc", 3, "ж…"},
      {"Bearer " + std::string(std::size_t{4} << 20, 'k'), 10, "Bearer ***…"},
  };
  for (const Case& c : cases) EXPECT_EQ(masked_excerpt(c.raw, c.limit), c.shown) << c.raw.substr(0, 40);
}

TEST(Notice, ALongDetailIsCutOnACharacterBoundaryWithAnEllipsis) {
  const std::string one_over(NOTICE_DETAIL_LIMIT + 1, 'x');
  // Two-byte letters: the cut may not split one.
  std::string letters;
  while (letters.size() < NOTICE_DETAIL_LIMIT + 10) letters += "ж";
  // The extra byte moves each letter to an odd offset: the one starting at 199 crosses the limit
  // of 200, so the cut steps back to 199 bytes.
  letters.insert(0, "x");
  const std::string shown = notice_detail(letters);
  EXPECT_EQ(shown.size(), NOTICE_DETAIL_LIMIT - 1 + std::string("…").size());
  EXPECT_TRUE(shown.ends_with("ж…"));
  EXPECT_EQ(notice_detail(std::string(NOTICE_DETAIL_LIMIT, 'x')), std::string(NOTICE_DETAIL_LIMIT, 'x'));
  EXPECT_EQ(notice_detail(one_over), std::string(NOTICE_DETAIL_LIMIT, 'x') + "…");
  // A huge body costs one line's cut, and a token cut by the limit is still masked.
  std::string huge(NOTICE_DETAIL_LIMIT - 10, 'x');
  // The 190 letters and the eight bytes of " Bearer " leave two bytes of the secret inside the
  // limit, and those must be masked too.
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
  // Flushes what is pending from creating the effect, so that `before` is a settled count.
  qelt2::signal::run_pending_effects();
  const int before = runs;
  for (int i = 1; i <= 2; ++i) {
    show_notice(notice, NoticeKind::Error, "failure.refresh", "timeout");
    qelt2::signal::run_pending_effects();
    // The two notices compare equal, so a signal that skipped equal values would stop at before +
    // 1. The flush inside the loop keeps the showings from sharing one run.
    EXPECT_EQ(runs, before + i);
  }
}

}  // namespace
}  // namespace orvel_nuv::context
