#include "orvel_nuv/models/scheduler_config.h"
#include "orvel_nuv/models/scheduler_status.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

constexpr std::string_view ID = R"("id":"67e55044-10b1-426f-9247-bb680e5fe0c8")";
constexpr std::string_view UPDATED = R"("updated_at":"2024-05-01T10:00:00Z")";

std::string config(std::string_view extra) {
  return "{" + std::string(ID) + "," + std::string(extra) + (extra.empty() ? "" : ",") + std::string(UPDATED) + "}";
}

TEST(SchedulerConfigRecord, DefaultsAndWrittenForm) {
  auto read = SchedulerConfig::deserialize(config(""));
  ASSERT_TRUE(read) << read.error().to_string();
  EXPECT_EQ(read->max_concurrent_connections, 5u);
  EXPECT_FALSE(read->daily_traffic_limit_mb);
  EXPECT_TRUE(read->retry_on_failure);
  EXPECT_EQ(read->retry_delay_secs, 30u);
  EXPECT_EQ(read->serialize(),
            R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","max_concurrent_connections":5,)"
            R"("daily_traffic_limit_mb":null,"retry_on_failure":true,"retry_delay_secs":30,)"
            R"("quiet_hours_start":null,"quiet_hours_end":null,"updated_at":"2024-05-01T10:00:00Z"})");
  EXPECT_EQ(SchedulerConfig::deserialize(read->serialize()), read);
  EXPECT_EQ(SchedulerConfig::deserialize(config(R"("daily_traffic_limit_mb":null)")), read);
  EXPECT_FALSE(SchedulerConfig::deserialize(config(R"("retry_on_failure":false)"))->retry_on_failure);
  EXPECT_EQ(SchedulerConfig::deserialize(config(R"("quiet_hours_start":"")"))->quiet_hours_start, "");
}

TEST(SchedulerConfigRecord, Failures) {
  const std::pair<std::string, std::string_view> cases[] = {
      {config(R"("max_concurrent_connections":-1)"), "invalid value: integer `-1`, expected u32"},
      {config(R"("max_concurrent_connections":4294967296)"), "invalid value: integer `4294967296`, expected u32"},
      {config(R"("retry_delay_secs":2.5)"), "invalid type: floating point `2.5`, expected u64"},
      {config(R"("retry_delay_secs":null)"), "invalid type: null, expected u64"},
      {"{}", "missing field `id`"},
      {"{" + std::string(ID) + "}", "missing field `updated_at`"},
      {R"(["67e55044-10b1-426f-9247-bb680e5fe0c8",5,null,true,30,null,null])",
       "invalid length 7, expected struct SchedulerConfig with 8 elements"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<SchedulerConfig>(text), message) << text;
}

constexpr std::string_view ENTRY = R"({"timestamp":"2024-05-01T10:00:00Z","message":"started","level":"debug"})";

TEST(SchedulerStatusRecords, JournalEntries) {
  auto entry = json::from_text<SchedulerJournalDto>(ENTRY);
  ASSERT_TRUE(entry) << entry.error().to_string();
  EXPECT_EQ(entry->level, "debug");
  EXPECT_FALSE(entry->rule_name || entry->device_id || entry->device_name || entry->progress || entry->progress_id);
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"timestamp":"2024-05-01T10:00:00Z","message":"m","level":""})", "ok"},
      {R"({"timestamp":"2024-05-01T10:00:00Z","message":"m","level":"x","progress":{"phase":"reading","current":30,"total":10}})",
       "ok"},
      {R"({"timestamp":"2024-05-01T10:00:00Z","message":"m","level":"x","progress":{"phase":"reading","current":3}})",
       "missing field `total`"},
      {R"({"timestamp":"2024-05-01T10:00:00Z","message":"m","level":"x","progress":["reading",3]})",
       "invalid length 2, expected struct JournalProgress with 3 elements"},
      {R"({"timestamp":"2024-05-01T10:00:00Z","message":"m","level":"x","device_id":"nope"})",
       "UUID parsing failed: invalid character: found `n` at 1"},
      {R"({"timestamp":"2024-05-01T10:00:00Z","level":"x"})", "missing field `message`"},
      {R"(["2024-05-01T10:00:00Z",null,null,null,"m"])",
       "invalid length 5, expected struct SchedulerJournalDto with 8 elements"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<SchedulerJournalDto>(text), message) << text;
  EXPECT_EQ(SchedulerJournalDto::deserialize_list("[]"), std::vector<SchedulerJournalDto>{});
}

TEST(SchedulerStatusRecords, StatusReply) {
  auto status = SchedulerStatusResponse::deserialize(
      R"({"state":{"stopped":null},"active_rules":2,"running_polls":0,"journal":[)" + std::string(ENTRY) + "]}");
  ASSERT_TRUE(status) << status.error().to_string();
  EXPECT_EQ(status->state, SchedulerState::Stopped);
  EXPECT_EQ(status->journal.size(), 1u);
  EXPECT_EQ(message_of<SchedulerStatusResponse>(R"({"state":"running","active_rules":2,"running_polls":0})"),
            "missing field `journal`");
  EXPECT_EQ(message_of<SchedulerStatusResponse>(R"({"state":"Paused","active_rules":2,"running_polls":0,"journal":[]})"),
            "unknown variant `Paused`, expected one of `running`, `paused`, `stopped`");
  EXPECT_EQ(message_of<SchedulerStatusResponse>(R"({"state":"paused","active_rules":-2,"running_polls":0,"journal":[]})"),
            "invalid value: integer `-2`, expected u64");
}

}  // namespace
}  // namespace orvel_nuv::models
