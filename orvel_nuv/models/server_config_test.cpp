#include "orvel_nuv/models/server_config.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

TEST(PollConfigRecord, EveryKeyHasItsDefault) {
  EXPECT_EQ(PollConfig::deserialize("{}"), PollConfig{});
  EXPECT_EQ(PollConfig::deserialize("[]"), PollConfig{});
  EXPECT_EQ(PollConfig{}.serialize(),
            R"({"read_retries":3,"connect_retries":3,"connect_timeout_ms":8000,"response_timeout_ms":5000,)"
            R"("assembly_timeout_ms":1500,"overwrite_existing":false,"expected_records_per_day":24,)"
            R"("traffic_stats_period_hours":24})");
  PollConfig five;
  five.read_retries = 5;
  EXPECT_EQ(PollConfig::deserialize(R"({"read_retries":5})"), five);
  five.connect_retries = 2;
  EXPECT_EQ(PollConfig::deserialize("[5, 2]"), five);
  PollConfig largest;
  largest.connect_timeout_ms = UINT64_MAX;
  EXPECT_NE(largest.serialize().find(R"("connect_timeout_ms":18446744073709551615)"), std::string::npos);
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"read_retries":-1})", "invalid value: integer `-1`, expected u32"},
      {R"({"read_retries":4294967296})", "invalid value: integer `4294967296`, expected u32"},
      {R"({"connect_timeout_ms":2.5})", "invalid type: floating point `2.5`, expected u64"},
      {R"({"overwrite_existing":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"read_retries":null})", "invalid type: null, expected u32"},
      {R"({"read_retries":1,"read_retries":1})", "duplicate field `read_retries`"},
      {"[1,2,3,4,5,false,7,8,9]", "trailing characters"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<PollConfig>(text), message) << text;
}

TEST(OrvelDriverConfigRecord, DefaultsAndSignedThreshold) {
  auto read = OrvelDriverConfig::deserialize("{}");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->connection, "ws://" + std::string(DEFAULT_DRIVER_HOST) + ":9344");
  EXPECT_FALSE(read->enabled);
  EXPECT_EQ(read->reconnect_interval_secs, 10u);
  EXPECT_EQ(read->time_correction_threshold_secs, 300);
  auto negative = OrvelDriverConfig::deserialize(R"({"connection":"ws://a\"b","time_correction_threshold_secs":-30})");
  ASSERT_TRUE(negative);
  EXPECT_EQ(negative->serialize(),
            R"({"connection":"ws://a\"b","enabled":false,"reconnect_interval_secs":10,)"
            R"("time_correction_enabled":false,"time_correction_threshold_secs":-30})");
  EXPECT_EQ(message_of<OrvelDriverConfig>(R"({"reconnect_interval_secs":null})"), "invalid type: null, expected u64");
  EXPECT_EQ(message_of<OrvelDriverConfig>(R"({"time_correction_threshold_secs":9223372036854775808})"),
            "invalid value: integer `9223372036854775808`, expected i64");
}

}  // namespace
}  // namespace orvel_nuv::models
