/*
 * Checks the change from a journal entry with a text level to one with a coded level, then the
 * JSON of the result. journal_level is tried alone, to_log_entry on a parsed entry with all fields
 * set, and SchedulerLogEntry on its own text and on hand-written records.
 */
#include "orvel_nuv/models/scheduler_log_entry.h"

#include <gtest/gtest.h>

#include "orvel_nuv/json/document.h"
#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

TEST(SchedulerLogEntryRecord, OnlyTheExactLowerCaseTextsKeepTheirLevel) {
  // The comparison is exact: "Warning", "warn" and the empty text fall to Info.
  const std::pair<std::string_view, NotificationLevel> cases[] = {
      {"error", NotificationLevel::Error}, {"warning", NotificationLevel::Warning}, {"info", NotificationLevel::Info},
      {"", NotificationLevel::Info},       {"Warning", NotificationLevel::Info},    {"warn", NotificationLevel::Info},
      {"ERROR", NotificationLevel::Info},
  };
  for (const auto& [text, level] : cases) EXPECT_EQ(journal_level(text), level) << text;
}

TEST(SchedulerLogEntryRecord, MovesEveryFieldOfTheJournalEntryAcross) {
  const auto dto = json::from_text<SchedulerJournalDto>(
      R"({"timestamp":"2024-05-01T10:20:30Z","rule_name":"Ночной опрос",)"
      R"("device_id":"0f8fad5b-d9cb-469f-a165-70867728950e","device_name":"ТВ7 №1","message":"Опрос завершён",)"
      R"("level":"warning","progress":{"phase":"reading","current":3,"total":10},)"
      R"("progress_id":"7c9e6679-7425-40de-944b-e07fc1f90ae7"})");
  ASSERT_TRUE(dto) << dto.error().to_string();
  // dto is const, so the by-value parameter gets a copy and the moves inside leave dto whole for
  // the checks below.
  const auto entry = to_log_entry(*dto);
  EXPECT_EQ(entry.timestamp, dto->timestamp);
  EXPECT_EQ(entry.rule_name, dto->rule_name);
  EXPECT_EQ(entry.device_id, dto->device_id);
  EXPECT_EQ(entry.device_name, dto->device_name);
  EXPECT_EQ(entry.message, dto->message);
  EXPECT_EQ(entry.level, NotificationLevel::Warning);
  EXPECT_EQ(entry.progress, dto->progress);
  EXPECT_EQ(entry.progress_id, dto->progress_id);

  // Written and read back, the entry must come out equal; the level goes out as its lower-case
  // code.
  const std::string text = json::to_compact(entry);
  EXPECT_NE(text.find(R"("level":"warning")"), std::string::npos) << text;
  EXPECT_EQ(json::from_text<SchedulerLogEntry>(text), entry);
}

TEST(SchedulerLogEntryRecord, ReadsItsLevelAsACodeAndNamesItselfInErrors) {
  // Unlike journal_level, the record reader refuses an unknown level: "debug" is an error, not
  // Info. The five-element array ends just before level, the sixth field, which is required.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"timestamp":"2024-05-01T10:00:00Z","message":"m","level":"error"})", "ok"},
      {R"({"timestamp":"2024-05-01T10:00:00Z","message":"m","level":"debug"})",
       "unknown variant `debug`, expected one of `info`, `warning`, `error`"},
      {R"(["2024-05-01T10:00:00Z",null,null,null,"m"])",
       "invalid length 5, expected struct SchedulerLogEntry with 8 elements"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(testing::message_of<SchedulerLogEntry>(text), message) << text;
}

}  // namespace
}  // namespace orvel_nuv::models
