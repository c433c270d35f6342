/*
 * Checks how enumerations and permissions turn into JSON texts and back. Codes are read by two
 * roads, straight from text and from a buffered value, which differ in their messages and in one
 * accepted form, so each road has its own failure cases. Permissions also have a direct lookup by
 * name, tried over the whole enumeration by number.
 */
#include "orvel_nuv/models/codes.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/device_type.h"
#include "orvel_nuv/models/permission.h"
#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::buffered_message_of;
using testing::message_of;

TEST(CodeReading, StringOrOneKeyObjectWithNull) {
  EXPECT_EQ(json::from_text<SchedulerState>(R"("paused")"), SchedulerState::Paused);
  // An object with one key and a null value means the same as the bare string.
  EXPECT_EQ(json::from_text<SchedulerState>(R"({"stopped": null})"), SchedulerState::Stopped);
  EXPECT_EQ(json::from_text<DataKind>(R"({"events":null})"), DataKind::Events);
  EXPECT_EQ(json::from_text<ConnectionKind>(R"("server")"), ConnectionKind::Server);
  EXPECT_EQ(json::to_compact(DataKind::EmergencyDaily), R"("emergency_daily")");
  EXPECT_EQ(as_str(DataKind::ProtectedJournal), "protected_journal");
}

TEST(CodeReading, FailuresOnTheTextRoad) {
  // Columns count from 1. The text "Paused" with its quotes ends at column 8, where the unknown
  // name is reported. A map payload is reported at column 11, before its brace, but a number at
  // column 12, on its digit. A second key fails right after the first null, at column 15.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"("Paused")", "unknown variant `Paused`, expected one of `running`, `paused`, `stopped` at line 1 column 8"},
      {"5", "expected value at line 1 column 1"},
      {"true", "expected value at line 1 column 1"},
      {"null", "expected value at line 1 column 1"},
      {R"(["paused"])", "expected value at line 1 column 1"},
      {"{}", "expected value at line 1 column 2"},
      {R"({"paused": {}})", "invalid type: map, expected unit at line 1 column 11"},
      {R"({"paused": 1})", "invalid type: integer `1`, expected unit at line 1 column 12"},
      {R"({"paused": null, "running": null})", "expected value at line 1 column 15"},
      {R"({"paused": null)", "EOF while parsing an object at line 1 column 15"},
  };
  for (const auto& [text, message] : cases) {
    auto result = json::from_text<SchedulerState>(text);
    ASSERT_FALSE(result) << text;
    EXPECT_EQ(result.error().to_string(), message) << text;
  }
  EXPECT_EQ(message_of<ResourceType>(R"({"heating":null,"hot_water":null})"), "expected value");
  // With two codes the message joins them with "or" instead of listing them after "one of".
  EXPECT_EQ(message_of<ConnectionKind>(R"("Client")"), "unknown variant `Client`, expected `client` or `server`");
}

TEST(CodeReading, BufferedRoadAcceptsAnEmptyObjectPayload) {
  // The text road refuses this same payload as a map.
  EXPECT_EQ(buffered_message_of<SchedulerState>(R"({"paused": {}})"), "ok");
  EXPECT_EQ(buffered_message_of<SchedulerState>(R"({"paused": null})"), "ok");
  EXPECT_EQ(buffered_message_of<SchedulerState>("5"), "invalid type: integer `5`, expected string or map");
  EXPECT_EQ(buffered_message_of<SchedulerState>("null"), "invalid type: null, expected string or map");
  // Having no key and having two give the same message here, unlike on the text road, which
  // reports a position instead of a count.
  EXPECT_EQ(buffered_message_of<SchedulerState>("{}"), "invalid value: map, expected map with a single key");
  EXPECT_EQ(buffered_message_of<SchedulerState>(R"({"paused":null,"stopped":null})"),
            "invalid value: map, expected map with a single key");
  EXPECT_EQ(buffered_message_of<SchedulerState>(R"({"paused": 1})"), "invalid type: integer `1`, expected unit");
}

TEST(Permissions, AllNamesRoundTripExactly) {
  // The cast needs the enumerators to run from 0 without gaps up to PERMISSION_COUNT.
  for (std::size_t i = 0; i < PERMISSION_COUNT; ++i) {
    const auto permission = static_cast<Permission>(i);
    EXPECT_EQ(permission_from_str(as_str(permission)), permission);
    EXPECT_EQ(json::from_text<Permission>("\"" + std::string(as_str(permission)) + "\""), permission);
    EXPECT_FALSE(label(permission).empty());
  }
  EXPECT_EQ(permission_from_str("devices:read"), Permission::DevicesRead);
  EXPECT_EQ(as_str(Permission::ServerConfigUpdate), "server:config:update");
  EXPECT_EQ(label(Permission::SchedulerControl), "Управление планировщиком (старт/стоп)");
  EXPECT_EQ(debug_text(Permission::UsersManage), "UsersManage");
  EXPECT_EQ(debug_text(std::optional<Permission>(Permission::UsersManage)), "Some(UsersManage)");
  EXPECT_EQ(debug_text(std::optional<Permission>()), "None");
  // Letter case, surrounding spaces and partial names all count: the lookup neither trims nor
  // folds, and its error is the given text itself, even when empty.
  for (std::string_view text : {"Devices:read", " devices:read", "devices", "devices:read ", ""}) {
    auto permission = permission_from_str(text);
    ASSERT_FALSE(permission) << text;
    EXPECT_EQ(permission.error(), text);
    EXPECT_EQ(message_of<Permission>("\"" + std::string(text) + "\""), "unknown permission: " + std::string(text));
  }
  EXPECT_EQ(message_of<Permission>("7"), "invalid type: integer `7`, expected a string");
}

}  // namespace
}  // namespace orvel_nuv::models
