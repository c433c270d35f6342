/*
 * Pins down how audit entries, several short server replies and the poll request body pass through
 * JSON. The entry tests start from one valid text and either append members or swap a single value
 * in it. Failures are compared by their whole message, so a change of wording, of field order or
 * of a code list shows up here as well as a change of behaviour.
 */
#include "orvel_nuv/models/event_log.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/archive_delete.h"
#include "orvel_nuv/models/poll_request.h"
#include "orvel_nuv/models/server_status.h"
#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

// `extra` lands just before the closing brace, so it must be empty or begin with a comma. The
// quoted texts "login", "auth" and "7" each occur once, which lets the tests find and replace
// them.
std::string entry(std::string_view extra) {
  return R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","user_id":"7","username":"op","action":"login",)"
         R"("entity_type":"auth","entity_id":"x","timestamp":"2024-05-01T10:00:00+02:00")" +
         std::string(extra) + "}";
}

TEST(EventLogRecord, OptionalFieldsDetailsAndCodes) {
  auto plain = json::from_text<EventLog>(entry(""));
  ASSERT_TRUE(plain) << plain.error().to_string();
  EXPECT_FALSE(plain->entity_name || plain->details);
  // The offset is folded into UTC: 10:00 at +02:00 becomes 08:00Z.
  EXPECT_EQ(json::format_rfc3339(plain->timestamp), "2024-05-01T08:00:00Z");
  // An explicit null equals an absent optional field, and the unlisted key `other` is skipped
  // without an error.
  EXPECT_EQ(json::from_text<EventLog>(entry(R"(,"entity_name":null,"details":null,"other":[1])")), plain);
  // A code may also come as an object with the code as its key and null as its value. The length 7
  // covers the five letters and both quotes.
  EXPECT_EQ(json::from_text<EventLog>(entry("").replace(entry("").find(R"("login")"), 7, R"({"login":null})")), plain);

  auto detailed = json::from_text<EventLog>(entry(R"(,"details":{"b":[1,2.50],"a":"x"})"));
  ASSERT_TRUE(detailed);
  // Keys come out sorted although `b` arrived first, and 2.50 keeps its trailing zero, so the
  // number is not passed through a double.
  EXPECT_EQ(json::to_compact(*detailed->details), R"({"a":"x","b":[1,2.50]})");

  auto list = EventLog::deserialize_list("[" + entry("") + "," + entry("") + "]");
  ASSERT_TRUE(list);
  EXPECT_EQ(list->size(), 2u);
  EXPECT_EQ(as_str(JournalAction::RoleAssign), "role_assign");
}

TEST(EventLogRecord, Failures) {
  // Each case breaks one thing in a valid entry. Codes are case-sensitive, so `Login` is unknown,
  // and the object form takes null only, so {"login":1} fails. The last case lacks both
  // entity_type and entity_id, and the earlier one is reported.
  const std::pair<std::string, std::string_view> cases[] = {
      {entry("").replace(entry("").find(R"("login")"), 7, R"("Login")"),
       "unknown variant `Login`, expected one of `create`, `update`, `delete`, `login`, `login_failed`, `logout`, "
       "`access_denied`, `rule_start`, `rule_stop`, `role_assign`"},
      {entry("").replace(entry("").find(R"("auth")"), 6, R"("host")"),
       "unknown variant `host`, expected one of `device`, `facility`, `schedule`, `user`, `archive`, `role`, `auth`"},
      {entry("").replace(entry("").find(R"("login")"), 7, "3"), "expected value"},
      {entry("").replace(entry("").find(R"("login")"), 7, R"({"login":1})"), "invalid type: integer `1`, expected unit"},
      {entry("").replace(entry("").find(R"("7")"), 3, "null"), "invalid type: null, expected a string"},
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","user_id":"7","username":"op","action":"login"})",
       "missing field `entity_type`"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<EventLog>(text), message) << text;
  EXPECT_EQ(message_of<std::vector<EventLog>>("{}"), "invalid type: map, expected a sequence");
  // message_of gives "ok" for a text that reads, so an empty list is a success.
  EXPECT_EQ(message_of<std::vector<EventLog>>("[]"), "ok");
}

TEST(ServerReplies, ReadAndFail) {
  auto status = ServerStatus::deserialize(
      R"({"version":"1.2","uptime_secs":18446744073709551615,"active_connections":1,"devices_total":2,"devices_online":1})");
  ASSERT_TRUE(status) << status.error().to_string();
  // The largest 64-bit value must arrive exactly; a double on the way would round it to 2^64.
  EXPECT_EQ(status->uptime_secs, UINT64_MAX);
  // Records also read from an array of values in field order, here a single session id.
  EXPECT_EQ(StartPollResponse::deserialize(R"(["67e55044-10b1-426f-9247-bb680e5fe0c8"])")->session_id,
            *json::Uuid::parse("67e55044-10b1-426f-9247-bb680e5fe0c8"));
  EXPECT_TRUE(StopPollResponse::deserialize(R"({"stopped":true})")->stopped);
  auto deleted = ArchiveDeleteResponse::deserialize(R"([12,"day","x"])");
  ASSERT_TRUE(deleted);
  EXPECT_EQ(*deleted, (ArchiveDeleteResponse{12, "day", "x"}));

  // The bad value is reported although later fields are missing too, because reading stops at the
  // first failure. Likewise 1e3 below is refused for its floating point form, even though it
  // equals a whole number.
  EXPECT_EQ(message_of<ServerStatus>(R"({"version":"1","uptime_secs":-1})"), "invalid value: integer `-1`, expected u64");
  EXPECT_EQ(message_of<ServerStatus>(R"({"version":"1","uptime_secs":1,"active_connections":1e3})"),
            "invalid type: floating point `1000.0`, expected usize");
  EXPECT_EQ(message_of<ServerStatus>(R"(["1",1,1,1])"), "invalid length 4, expected struct ServerStatus with 5 elements");
  EXPECT_EQ(message_of<StopPollResponse>(R"({"stopped":"true"})"), R"(invalid type: string "true", expected a boolean)");
  EXPECT_EQ(message_of<StartPollResponse>("[]"), "invalid length 0, expected struct StartPollResponse with 1 element");
  EXPECT_EQ(message_of<ArchiveDeleteResponse>(R"({"deleted_readings":1,"scope":"day"})"), "missing field `entity_id`");
  EXPECT_EQ(message_of<ArchiveDeleteResponse>(R"({"deleted_readings":1.5})"),
            "invalid type: floating point `1.5`, expected u64");
}

TEST(PollRequestBody, GoldenBodies) {
  // A default request still writes all six keys, with null for each unset optional.
  EXPECT_EQ(PollRequest{}.serialize(),
            R"({"data_types":[],"hex_data":false,"from":null,"to":null,"from_index":null,"max_records":null})");
  // A from_index of 0 is a set value and is written as 0, unlike the null of an unset one.
  PollRequest request{{DataKind::Hourly, DataKind::EmergencyDaily}, true,
                      *json::parse_rfc3339_relaxed("2024-05-01T00:00:00Z"), std::nullopt, 0, 65535};
  EXPECT_EQ(request.serialize(),
            R"({"data_types":["hourly","emergency_daily"],"hex_data":true,"from":"2024-05-01T00:00:00Z","to":null,)"
            R"("from_index":0,"max_records":65535})");
}

}  // namespace
}  // namespace orvel_nuv::models
