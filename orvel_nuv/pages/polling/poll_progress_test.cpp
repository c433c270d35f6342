/*
 * Covers the wording and effect of each kind of update, the masking of secrets in error texts, and
 * the bounded log that receives the lines. Most checks call `poll_outcome` directly with a fixed
 * stamp, so they need neither a panel nor a clock. The log tests use `appended` alone and look at
 * both ends of the log, where lines are dropped and added.
 */
#include "orvel_nuv/pages/polling/poll_progress.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/shown_line.h"

namespace orvel_nuv::pages::polling {
namespace {

using namespace api;

// Only the error varies. The 95 is the duration the lines show, and the 7 appears in none of them.
models::PollProgressEvent::Exchange exchange(std::optional<std::string> error) {
  return {7, "Часовой архив", "01 03", "01 03 10", 95, std::move(error)};
}

TEST(PollProgress, EveryUpdateGivesItsPhaseLinesAndDataMark) {
  constexpr std::string_view S = "[14:05:09] ";
  // Written in upper case here, while the expected session line has it in lower case.
  const auto session = *json::Uuid::parse("7C9E6679-7425-40DE-944B-E07FC1F90AE7");
  struct Case {
    PollUpdate update;
    bool show_hex;
    PollOutcome expected;
  };
  // Outcomes are compared whole, so a case that leaves out the last member also states that the
  // update must not mark new data. Of the phase numbers, 1 and 5 are the ends of the accepted
  // range and 9 lies outside it.
  const Case cases[] = {
      {PollStartFailed{{ApiError::Server{500, "сбой"}}}, false,
       {PollPhase::Error, {"[14:05:09] Ошибка API: Server 500: сбой"}}},
      {PollSessionStarted{session}, false,
       {std::nullopt, {"[14:05:09] Сессия: 7c9e6679-7425-40de-944b-e07fc1f90ae7"}}},
      {PollConnectFailed{"WS ошибка подключения: отказ"}, false,
       {PollPhase::Error, {"[14:05:09] Ошибка WS: WS ошибка подключения: отказ"}}},
      {PollSubscribeFailed{"разрыв"}, false, {std::nullopt, {"Ошибка подписки WS: разрыв"}}},
      {PollPhaseChanged{1}, false, {PollPhase::Connecting, {}}},
      {PollPhaseChanged{3}, false, {PollPhase::ReadingData, {}}},
      {PollPhaseChanged{5}, false, {PollPhase::Error, {}}},
      {PollPhaseChanged{9}, false, {}},
      {PollLogLine{"Чтение архива"}, false, {std::nullopt, {"[14:05:09] Чтение архива"}, true}},
      {PollExchange{exchange(std::nullopt)}, false, {std::nullopt, {"[14:05:09] Часовой архив (95мс)"}}},
      {PollExchange{exchange("таймаут")}, false,
       {std::nullopt, {"[14:05:09] Часовой архив (95мс)", "  Ошибка: таймаут"}}},
      {PollExchange{exchange(std::nullopt)}, true,
       {std::nullopt, {"[14:05:09] Часовой архив (95мс)", "  TX: 01 03", "  RX: 01 03 10"}}},
      {PollExchange{exchange("таймаут")}, true,
       {std::nullopt, {"[14:05:09] Часовой архив (95мс)", "  TX: 01 03", "  RX: 01 03 10", "  Ошибка: таймаут"}}},
      {PollFinished{24, 1310}, false, {PollPhase::Done, {"[14:05:09] Готово: 24 показаний, 1310мс"}, true}},
      {PollFailed{"нет связи"}, false, {PollPhase::Error, {"[14:05:09] Ошибка: нет связи"}}},
      {PollDuplicatesSkipped{2}, false, {std::nullopt, {"[14:05:09] Пропущено 2 дубликатов"}}},
      {PollSocketClosed{10}, false, {std::nullopt, {"[14:05:09] WS закрыт (получено 10 сообщений)"}}},
  };
  for (const Case& c : cases) {
    // The index printed on failure tells which alternative of the update was being tried.
    EXPECT_EQ(poll_outcome(c.update, c.show_hex, S), c.expected) << c.update.index();
  }
}

TEST(PollProgress, NoErrorLineCarriesTheToken) {
  // Only the value after `token=` is replaced; the address before it must stay readable.
  const PollOutcome connect =
      poll_outcome(PollConnectFailed{"отказ ws://127.0.0.1:8080/ws?token=abc.def-123"}, false, "");
  EXPECT_EQ(connect.lines, (std::vector<std::string>{"Ошибка WS: отказ ws://127.0.0.1:8080/ws?token=***"}));
  // Here the secret stands in the middle, so the mask has to end at the space and keep the word
  // after it.
  const PollOutcome api = poll_outcome(PollStartFailed{{ApiError::Server{401, "Bearer abc.def rejected"}}}, false, "");
  EXPECT_EQ(api.lines, (std::vector<std::string>{"Ошибка API: Server 401: Bearer *** rejected"}));
}

TEST(PollProgress, TheLogKeepsTheNewestLines) {
  PollLog log;
  std::vector<std::string> many;
  // Numbers 0 to 1998 leave room for one more line. Adding three makes 2002, so "0" and "1" are
  // dropped and "2" becomes the front.
  for (int i = 0; i < 1999; ++i) many.push_back(std::to_string(i));
  log = appended(log, many);
  log = appended(log, {"a", "b", "c"});
  ASSERT_EQ(log.size(), POLL_LOG_LIMIT);
  EXPECT_EQ(*log.front(), "2");
  EXPECT_EQ(*log.back(), "c");
  // A single batch larger than the limit: 2000 old and 2005 new lines make 4005, and dropping 2005
  // removes the whole old log and the first five new lines.
  std::vector<std::string> more(POLL_LOG_LIMIT + 5, "x");
  more.back() = "last";
  log = appended(log, more);
  EXPECT_EQ(log.size(), POLL_LOG_LIMIT);
  EXPECT_EQ(*log.back(), "last");
}

// Adding lines copies no kept line: the new log holds the very lines of the old one.
TEST(PollProgress, TheLogSharesItsLinesAndCutsEachToWhatALineShows) {
  // The second line is 4 MiB long, so it is cut when first added; the later call must keep it as
  // it is.
  const PollLog before = appended({}, {"first", std::string(std::size_t{4} << 20, 'x')});
  const PollLog after = appended(before, {"next"});
  ASSERT_EQ(after.size(), 3u);
  // Equal text would not show sharing, so these two checks compare `.line` instead of the
  // dereferenced text.
  EXPECT_EQ(after[0].line, before[0].line);
  EXPECT_EQ(after[1].line, before[1].line);
  // The ellipsis comes on top of the limit and is not counted in it.
  EXPECT_EQ(*after[1], std::string(models::SHOWN_LINE_BYTES, 'x') + "…");
  EXPECT_EQ(*after[2], "next");
}

// An error of any size from outside becomes one line of the usual size, with its secrets masked
// even where the cut ends them.
TEST(PollProgress, AHugeErrorIsCutBeforeItIsMasked) {
  std::string error = "отказ Bearer abc ";
  while (error.size() < models::SHOWN_LINE_BYTES - 100) error += "token=s3cr3t ";
  // The cut falls inside the last value.
  error.resize(models::SHOWN_LINE_BYTES - 10, ' ');
  // The text is now 10 bytes short of the limit. "Bearer " takes 7 of them, so just three letters
  // of the value fit before the cut, and that stump must still be recognised and masked.
  error += "Bearer " + std::string(std::size_t{4} << 20, 'k');
  const PollOutcome out = poll_outcome(PollFailed{error}, false, "");
  ASSERT_EQ(out.lines.size(), 1u);
  const std::string& line = out.lines[0];
  // The 64 spare bytes leave room for the prefix and the ellipsis, which are added outside the cut
  // text.
  EXPECT_LT(line.size(), models::SHOWN_LINE_BYTES + 64);
  EXPECT_TRUE(line.starts_with("Ошибка: отказ Bearer *** token=***")) << line.substr(0, 80);
  // The mask stands directly before the ellipsis: no letter of the cut value is left between them.
  EXPECT_TRUE(line.ends_with("Bearer ***…")) << line.substr(line.size() - 40);
  EXPECT_EQ(line.find("s3cr3t"), std::string::npos);
}

}  // namespace
}  // namespace orvel_nuv::pages::polling
