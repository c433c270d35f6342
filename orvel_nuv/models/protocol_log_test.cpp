/*
 * Checks how session logs fall back to defaults and how device traffic entries read their rates
 * and insist on `since`. The log cases are arrays built from one shared run of elements, cut or
 * extended to reach a given length. The traffic cases edit one valid object text.
 */
#include "orvel_nuv/models/protocol_log.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/device_traffic.h"
#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

// The six required log elements in table order, without the outer brackets. The first exchange is
// an object without `error`, the second an array with it, so both forms are read in one list.
constexpr std::string_view SIX =
    R"("67e55044-10b1-426f-9247-bb680e5fe0c8","2024-05-01T10:00:00Z","67e55044-10b1-426f-9247-bb680e5fe0c9",)"
    R"([{"sequence":1,"request_hex":"01","response_hex":"02","duration_ms":5,"description":"d"},)"
    R"([2,"03","",7,"e","timeout"]],120,"ok")";

TEST(ProtocolLogRecord, DefaultsForCountersAndLines) {
  // The outer bracket is the list and the inner one the log itself.
  auto logs = ProtocolLog::deserialize_list("[[" + std::string(SIX) + "]]");
  ASSERT_TRUE(logs) << logs.error().to_string();
  ASSERT_EQ(logs->size(), 1u);
  const ProtocolLog& log = logs->front();
  EXPECT_EQ(log.exchanges.size(), 2u);
  EXPECT_FALSE(log.exchanges[0].error);
  EXPECT_EQ(log.exchanges[1].error, "timeout");
  EXPECT_EQ(log.bytes_tx_ok + log.bytes_rx_ok + log.bytes_tx_err + log.bytes_rx_err, 0u);
  EXPECT_TRUE(log.log_lines.empty());
  EXPECT_EQ(ProtocolLog::deserialize_list("[]"), std::vector<ProtocolLog>{});

  // Cuts at the last comma, which removes the status "ok" and leaves five elements, so the cases
  // below can add their own status.
  const std::string five = std::string(SIX).substr(0, std::string(SIX).rfind(','));
  EXPECT_EQ(message_of<ProtocolLog>("[" + five + "]"), "invalid length 5, expected struct ProtocolLog with 13 elements");
  // A device error has to carry its message, so the bare code is refused.
  EXPECT_EQ(message_of<ProtocolLog>("[" + five + R"(,"device_error"])"),
            "invalid type: unit variant, expected newtype variant");
  // Five elements plus these eight make the full 13. message_of answers "ok" when the read
  // succeeds.
  EXPECT_EQ(message_of<ProtocolLog>("[" + five + R"(,"ok",1,2,3,4,5,6,[{"after_sequence":9,"text":"t"}]])"), "ok");
  EXPECT_EQ(message_of<ProtocolLog>("[" + five + R"(,"ok",-1])"), "invalid value: integer `-1`, expected u64");
  EXPECT_EQ(message_of<ExchangeEntry>(R"([1,"a","b",2,"d"])"),
            "invalid length 5, expected struct ExchangeEntry with 6 elements");
  EXPECT_EQ(message_of<LogEntry>(R"({"text":"t"})"), "missing field `after_sequence`");
}

TEST(DeviceTrafficRecord, ReadsRatesAndRequiresEveryKey) {
  const std::string entry =
      R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","device_name":"M","bytes_tx_ok":1,"bytes_rx_ok":2,)"
      R"("bytes_tx_err":3,"bytes_rx_err":4,"exchanges_ok":5,"exchanges_err":6,"success_rate":0.69,"period_hours":24,)"
      R"("since":"2024-05-01T10:00:00Z"})";
  auto list = DeviceTrafficDto::deserialize_list("[" + entry + "]");
  ASSERT_TRUE(list) << list.error().to_string();
  // 0.69 has no exact binary form, so the comparison allows a small rounding difference.
  EXPECT_FLOAT_EQ(list->front().success_rate, 0.69f);
  std::string integer_rate = entry;
  integer_rate.replace(integer_rate.find("0.69"), 4, "1");
  // A rate may be written as an integer, and 1 is exact as a float, so plain equality is enough.
  EXPECT_EQ(json::from_text<DeviceTrafficDto>(integer_rate)->success_rate, 1.0f);
  std::string text_rate = entry;
  text_rate.replace(text_rate.find("0.69"), 4, "\"1\"");
  EXPECT_EQ(message_of<DeviceTrafficDto>(text_rate), R"(invalid type: string "1", expected f32)");
  // Cuts from the comma before `since` and closes the object again, so the text stays valid JSON
  // and only the key is missing.
  std::string no_since = entry.substr(0, entry.find(",\"since\"")) + "}";
  EXPECT_EQ(message_of<DeviceTrafficDto>(no_since), "missing field `since`");
}

}  // namespace
}  // namespace orvel_nuv::models
