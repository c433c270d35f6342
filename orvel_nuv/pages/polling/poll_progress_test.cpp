#include "orvel_nuv/pages/polling/poll_progress.h"

#include <gtest/gtest.h>

namespace orvel_nuv::pages::polling {
namespace {

using namespace api;

models::PollProgressEvent::Exchange exchange(std::optional<std::string> error) {
  return {7, "Часовой архив", "01 03", "01 03 10", 95, std::move(error)};
}

TEST(PollProgress, EveryUpdateGivesItsPhaseLinesAndDataMark) {
  constexpr std::string_view S = "[14:05:09] ";
  const auto session = *json::Uuid::parse("7C9E6679-7425-40DE-944B-E07FC1F90AE7");
  struct Case {
    PollUpdate update;
    bool show_hex;
    PollOutcome expected;
  };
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
    EXPECT_EQ(poll_outcome(c.update, c.show_hex, S), c.expected) << c.update.index();
  }
}

TEST(PollProgress, NoErrorLineCarriesTheToken) {
  const PollOutcome connect =
      poll_outcome(PollConnectFailed{"отказ ws://127.0.0.1:8080/ws?token=abc.def-123"}, false, "");
  EXPECT_EQ(connect.lines, (std::vector<std::string>{"Ошибка WS: отказ ws://127.0.0.1:8080/ws?token=***"}));
  const PollOutcome api = poll_outcome(PollStartFailed{{ApiError::Server{401, "Bearer abc.def rejected"}}}, false, "");
  EXPECT_EQ(api.lines, (std::vector<std::string>{"Ошибка API: Server 401: Bearer *** rejected"}));
}

TEST(PollProgress, TheLogKeepsTheNewestLines) {
  PollLog log = std::make_shared<const std::vector<std::string>>();
  std::vector<std::string> many;
  for (int i = 0; i < 1999; ++i) many.push_back(std::to_string(i));
  log = appended(log, many);
  log = appended(log, {"a", "b", "c"});
  ASSERT_EQ(log->size(), POLL_LOG_LIMIT);
  EXPECT_EQ(log->front(), "2");
  EXPECT_EQ(log->back(), "c");
  std::vector<std::string> more(POLL_LOG_LIMIT + 5, "x");
  more.back() = "last";
  log = appended(log, more);
  EXPECT_EQ(log->size(), POLL_LOG_LIMIT);
  EXPECT_EQ(log->back(), "last");
}

}  // namespace
}  // namespace orvel_nuv::pages::polling
