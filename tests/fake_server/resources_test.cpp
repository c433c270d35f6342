/*
 * Drives a running fake server over loopback HTTP, as a client would, and checks the replies of
 * its REST routes. The fixture starts a fresh server for each test, logs in as operator and keeps
 * the device list of that moment; its helpers then send requests with the token. Expected counts,
 * such as 50 devices, rest on the server's initial data, so a change there moves them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string_view>

#include "tests/fake_server/demo_workbook.h"
#include "tests/fake_server/fake_server.h"
#include "tests/fake_server/testing/loopback_client.h"

namespace tests::fake_server {
namespace {

using nlohmann::json;
namespace client = testing;

// A well-formed id that no initial record has, so it serves both for creating records and for
// asking after missing ones.
constexpr const char* NEW_ID = "0a1b2c3d-0000-4000-8000-00000000abcd";

// Each test has its own server, so the records one test creates or deletes are not seen by the
// next.
class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running against a server that did not start or
    // a missing token.
    ASSERT_TRUE(server.start());
    token = client::login(server.port(), "operator", "operator");
    ASSERT_FALSE(token.empty());
    devices = json::parse(call("GET", "/api/devices").body);
  }

  // Sends the operator's token with the request; tests of routes that need none use client::get
  // instead.
  client::HttpReply call(const std::string& method, const std::string& target, const std::string& body = {}) {
    return client::request(server.port(), method, target, body, token);
  }
  // Text that is not JSON gives a discarded value instead of a parse exception, and the caller's
  // expectations then fail on it.
  json get_json(const std::string& target) { return json::parse(call("GET", target).body, nullptr, false); }
  std::string device_id(std::size_t n) const { return devices[n]["id"]; }
  // The import's answer to the spreadsheet sent as the form's file.
  json import_sheet(const std::string& sheet) {
    // The boundary must not occur in the sheet. Each part opens with "--XyZ42" and the form closes
    // with "--XyZ42--"; the header names the boundary without the dashes.
    const std::string boundary = "XyZ42";
    const std::string body = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"devices.xlsx\"\r\n"
                             "Content-Type: application/xml\r\n\r\n" + sheet + "\r\n--" + boundary + "--\r\n";
    const auto reply = client::request(server.port(), "POST", "/api/devices/import-xls", body, token,
                                       {.content_type = "multipart/form-data; boundary=" + boundary});
    EXPECT_EQ(reply.status, 200u) << reply.body;
    return json::parse(reply.body, nullptr, false);
  }

  FakeServer server;
  std::string token;
  // A snapshot from SetUp: later changes on the server do not alter it, so an index keeps naming
  // the same device throughout a test.
  json devices;
};

// A collection and a complete record for it; the record's own address is the path followed by "/"
// and its id.
struct CollectionCase {
  const char* path;
  json record;
};

// Takes one record through its whole life in each collection; the steps depend on their order, and
// the last one returns the collection to its initial size.
TEST_F(ResourcesTest, RecordsAreCreatedReplacedAndDeletedAsAServerWould) {
  const json stamp = "2026-12-01T00:00:00Z";
  const CollectionCase cases[] = {
      {"/api/devices",
       {{"id", NEW_ID}, {"name", "Новый прибор"}, {"device_type", {{"custom", "Пульсар"}}}, {"resource_type", "heating"},
        {"connection", {{"server", {{"listen_port", 5555}}}}}, {"modbus_address", 3}, {"enabled", true},
        {"created_at", stamp}, {"updated_at", stamp}}},
      {"/api/schedules",
       {{"id", NEW_ID}, {"name", "Новое правило"}, {"device_ids", json::array()}, {"interval_secs", 60},
        {"enabled", true}, {"poll_period", {{"type", "all_data"}}}, {"created_at", stamp}, {"updated_at", stamp}}},
  };
  for (const CollectionCase& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string item = std::string(c.path) + "/" + NEW_ID;
    const auto before = get_json(c.path).size();
    // Replacing does not create: the id is still unknown here, so the same request that succeeds
    // later gets 404.
    EXPECT_EQ(call("PUT", item, c.record.dump()).status, 404u);
    const auto created = call("POST", c.path, c.record.dump());
    ASSERT_EQ(created.status, 201u);
    // The reply equals the record sent, so the server may neither add fields nor rewrite values
    // such as the timestamps.
    EXPECT_EQ(json::parse(created.body), c.record);
    // The same id a second time is a conflict, while a malformed id is refused as a bad request.
    EXPECT_EQ(call("POST", c.path, c.record.dump()).status, 409u);
    EXPECT_EQ(call("POST", c.path, R"({"id":"not-a-uuid"})").status, 400u);

    json changed = c.record;
    changed["name"] = "Переименовано";
    ASSERT_EQ(call("PUT", item, changed.dump()).status, 200u);
    // One more than before shows that neither the refused POSTs nor the PUT added a record; the
    // new one stands last.
    EXPECT_EQ(get_json(c.path).size(), before + 1);
    EXPECT_EQ(get_json(c.path).back()["name"], "Переименовано");

    EXPECT_EQ(call("DELETE", item).status, 204u);
    // Deleting again gets 404, not a second 204, so a client can tell that the record was already
    // gone.
    EXPECT_EQ(call("DELETE", item).status, 404u);
    EXPECT_EQ(get_json(c.path).size(), before);
  }
  // Facilities are checked for creation and conflict only; the null coordinates are accepted, as a
  // facility may have no point.
  const json facility = {{"id", NEW_ID}, {"name", "Объект"}, {"city", "Алматы"}, {"address", "ул. Абая, 1"},
                         {"lat", nullptr}, {"lng", nullptr}, {"linked_device_ids", json::array()}, {"enabled", true},
                         {"created_at", stamp}, {"updated_at", stamp}};
  EXPECT_EQ(call("POST", "/api/facilities", facility.dump()).status, 201u);
  EXPECT_EQ(call("POST", "/api/facilities", facility.dump()).status, 409u);
}

// A client can store a value of the wrong type, here text for "enabled". The route that reads it
// as a boolean answers 500 through the router's catch of JSON exceptions, and the next request
// shows that the server still serves.
TEST_F(ResourcesTest, StoredRecordOfAnOddShapeFailsTheRequestNotTheServer) {
  json odd = devices[0];
  odd["id"] = NEW_ID;
  odd["enabled"] = "yes";
  ASSERT_EQ(call("POST", "/api/devices", odd.dump()).status, 201u);
  EXPECT_EQ(client::get(server.port(), "/api/status").status, 500u);
  EXPECT_EQ(call("GET", "/api/devices").status, 200u);
}

// An unknown path is 404, while a known path with a method it lacks is 405. The other requests
// reach existing routes and get 404 for the id, model or user they name.
TEST_F(ResourcesTest, UnknownPathsAndMethodsAndIdsAre404Or405) {
  EXPECT_EQ(call("GET", "/api/nothing").status, 404u);
  EXPECT_EQ(call("PATCH", "/api/devices").status, 405u);
  EXPECT_EQ(call("GET", std::string("/api/devices/") + NEW_ID + "/protocol-logs").status, 404u);
  EXPECT_EQ(call("POST", std::string("/api/scheduler/run/") + NEW_ID).status, 404u);
  EXPECT_EQ(call("PUT", "/api/server/drivers/no_such_model/enabled", R"({"enabled":true})").status, 404u);
  EXPECT_EQ(call("PUT", "/api/users/nobody/role", R"({"role_id":null})").status, 404u);
}

// Reads one day's data, then writes the same override twice to show that the second write replaces
// the first.
TEST_F(ResourcesTest, ReadingsOfAPeriodWithOverridesAndTheirUpsert) {
  const std::string device = device_id(0);
  const std::string period = "device_id=" + device + "&from=2026-12-02T00:00:00Z&to=2026-12-02T23:00:00Z";
  // Both ends of the period count: hours 00 to 23 make 24 readings, and the day itself makes one
  // daily reading.
  EXPECT_EQ(get_json("/api/readings?" + period + "&data_type=hourly").size(), 24u);
  EXPECT_EQ(get_json("/api/readings?" + period + "&data_type=daily").size(), 1u);
  // A device without a period is refused rather than answered with all its readings.
  EXPECT_EQ(call("GET", "/api/readings?device_id=" + device).status, 400u);

  const json request = {{"device_id", device}, {"timestamp", "2026-12-02T05:00:00Z"}, {"data_type", "hourly"},
                        {"param_name", "mass_1_ta1"}, {"override_value", 12.5}};
  const auto before = get_json("/api/readings/overrides?" + period)["overrides"].size();
  // Both rounds must succeed, yet the list grows by one: device, time, data type and parameter are
  // the same in each.
  for (int round = 0; round < 2; ++round) ASSERT_EQ(call("PUT", "/api/readings/override", request.dump()).status, 200u);
  const json overrides = get_json("/api/readings/overrides?" + period)["overrides"];
  ASSERT_EQ(overrides.size(), before + 1);
  const json& stored = overrides.back();
  EXPECT_EQ(stored["timestamp"], "2026-12-02T05:00:00Z");
  EXPECT_EQ(stored["override_value"], 12.5);
  // The request carries neither the user nor the original value; the server adds them from the
  // token and the stored reading.
  EXPECT_EQ(stored["user_name"], "operator");
  EXPECT_TRUE(stored["original_value"].is_number());

  const json recent = get_json("/api/readings/recent?limit=20");
  ASSERT_EQ(recent.size(), 20u);
  // Newest first. The timestamps are compared as text, which gives time order because they share
  // one ISO format.
  EXPECT_GE(recent[0]["timestamp"], recent[19]["timestamp"]);
}

// December has 31 days, so a full archive holds 31 * 24 = 744 hourly and 31 daily readings. The
// last device stands for one that was never read: its count is 0 and its last reading null.
TEST_F(ResourcesTest, ReadingStatusCountsTheMonthsReadings) {
  const json statuses = get_json("/api/devices/reading-status?year=2026&month=12")["statuses"];
  ASSERT_EQ(statuses.size(), 50u);
  EXPECT_EQ(statuses[0]["hourly_count"], 744);
  EXPECT_EQ(statuses[0]["hourly_expected"], 744);
  EXPECT_EQ(statuses[0]["daily_count"], 31);
  EXPECT_GT(statuses[0]["error_count"], 0);
  EXPECT_EQ(statuses[49]["hourly_count"], 0);
  EXPECT_TRUE(statuses[49]["last_reading_at"].is_null());
  EXPECT_EQ(call("GET", "/api/devices/reading-status?year=2026&month=13").status, 400u);
}

// Deletes ever larger parts of one device's archive, a day, a month, then everything, and checks
// after each what is left.
TEST_F(ResourcesTest, ArchiveStatusOfAYearOrMonthAndDeletionOfADay) {
  const std::string device = device_id(0);
  // One status for each month and data type: 12 * 2 = 24 for the year, and 2 for a single month.
  EXPECT_EQ(get_json("/api/archive-status?device_id=" + device + "&year=2026")["statuses"].size(), 24u);
  const std::string month = "/api/archive-status?device_id=" + device + "&year=2026&month=12";
  ASSERT_EQ(get_json(month)["statuses"].size(), 2u);

  const auto deleted = call("DELETE", "/api/archive?device_id=" + device + "&scope=day&data_type=hourly&year=2026&month=12&day=5");
  ASSERT_EQ(deleted.status, 200u);
  // Day 5 loses its 24 hourly readings; the daily one is of another data type and stays.
  EXPECT_EQ(json::parse(deleted.body), (json{{"deleted_readings", 24}, {"scope", "day"}, {"entity_id", device}}));
  const json statuses = get_json(month)["statuses"];
  // Day 5 must be absent from the hourly status and still present in the other, so one comparison
  // covers both.
  for (const json& status : statuses)
    EXPECT_EQ(status["days"].contains("5"), status["data_type"] != "hourly");
  // A scope needs its whole date: a day without year, month and day is refused, and so is a month
  // without its month number.
  EXPECT_EQ(call("DELETE", "/api/archive?device_id=" + device + "&scope=day").status, 400u);
  EXPECT_EQ(call("DELETE", "/api/archive?device_id=" + device + "&scope=month&year=2026").status, 400u);

  // A month clears every kind of that month and leaves the others.
  ASSERT_EQ(call("DELETE", "/api/archive?device_id=" + device + "&scope=month&year=2026&month=11").status, 200u);
  const json year = get_json("/api/archive-status?device_id=" + device + "&year=2026");
  // True on both sides for November and false on both for the other months, so it catches a missed
  // deletion as well as an excess one.
  for (const json& status : year["statuses"]) EXPECT_EQ(status["days"].empty(), status["month"] == 11) << status["month"];
  EXPECT_EQ(call("DELETE", "/api/archive?device_id=" + device + "&scope=all").status, 200u);
  // The range spans all of 2026, so an empty array means that no month survived.
  EXPECT_TRUE(get_json("/api/readings?device_id=" + device + "&from=2026-01-01T00:00:00Z&to=2027-01-01T00:00:00Z").empty());
}

// Pages run from newest to oldest: the last entry of one page gives the "before" of the next.
TEST_F(ResourcesTest, SchedulerJournalPagesBackwardsAndControlChangesTheState) {
  const json first = get_json("/api/scheduler/journal?limit=50");
  ASSERT_EQ(first.size(), 50u);
  const std::string last = first.back()["timestamp"];
  // The first 19 characters are the date and time to the second. The offset "+00:00" is written
  // encoded, since a bare "+" in a query would decode to a space.
  const std::string before = last.substr(0, 19) + "%2B00%3A00";
  const json older = get_json("/api/scheduler/journal?limit=50&before=" + before);
  ASSERT_EQ(older.size(), 50u);
  // Strictly less: the entry that marked the end of the first page must not appear again on the
  // second.
  EXPECT_LT(older.front()["timestamp"], last);
  EXPECT_EQ(get_json("/api/scheduler/journal?limit=50&before=2000-01-01T00%3A00%3A00%2B00%3A00").size(), 0u);

  EXPECT_EQ(call("POST", "/api/scheduler/control", R"({"action":"pause"})").status, 200u);
  EXPECT_EQ(get_json("/api/scheduler/status")["state"], "paused");
  // An unknown action is refused; the accepted "pause" is stored as the state "paused".
  EXPECT_EQ(call("POST", "/api/scheduler/control", R"({"action":"explode"})").status, 400u);
}

// Each change is sent and then read back, from a new request or from the reply itself, so a mere
// 200 is not enough.
TEST_F(ResourcesTest, ServerConfigurationDriversAndRoles) {
  json config = get_json("/api/server/config");
  config["read_retries"] = 7;
  ASSERT_EQ(call("PUT", "/api/server/config", config.dump()).status, 200u);
  EXPECT_EQ(get_json("/api/server/config")["read_retries"], 7);

  ASSERT_EQ(call("PUT", "/api/server/drivers/karat307/enabled", R"({"enabled":false})").status, 200u);
  const json drivers = get_json("/api/server/drivers");
  ASSERT_EQ(drivers.size(), 16u);
  EXPECT_EQ(drivers[0]["enabled"], false);
  EXPECT_GT(drivers[0]["device_count"], 0);
  // The flag must be a JSON boolean; the text "no" is refused instead of being converted.
  EXPECT_EQ(call("PUT", "/api/server/drivers/karat307/enabled", R"({"enabled":"no"})").status, 400u);

  const json users = get_json("/api/users");
  const std::string viewer_id = users["users"][1]["id"];
  // A null role takes the user's role away, while a role id that does not exist gets 404 although
  // the user does.
  const auto assigned = call("PUT", "/api/users/" + viewer_id + "/role", R"({"role_id":null})");
  ASSERT_EQ(assigned.status, 200u);
  EXPECT_TRUE(json::parse(assigned.body)["role_id"].is_null());
  EXPECT_EQ(call("PUT", "/api/users/" + viewer_id + "/role", R"({"role_id":"pope"})").status, 404u);
  EXPECT_EQ(get_json("/api/roles").size(), 3u);
}

// The sheet has a header and three rows: a new device with a known model, a name already in use,
// and a new device with an unknown model. Two are imported and one is skipped, so 50 devices
// become 52.
TEST_F(ResourcesTest, SpreadsheetImportAddsTheNewRowsAndSkipsKnownNames) {
  const std::string existing = devices[3]["name"];
  const std::string sheet = "<?xml version=\"1.0\"?><Workbook><Worksheet><Table>"
                            "<Row><Cell><Data ss:Type=\"String\">Название</Data></Cell><Cell><Data>Модель</Data></Cell></Row>"
                            "<Row><Cell><Data>Узел &amp; учёт</Data></Cell><Cell><Data>vkt7</Data></Cell></Row>"
                            "<Row><Cell><Data>" + existing + "</Data></Cell></Row>"
                            "<Row><Cell><Data>Самодельный</Data></Cell><Cell><Data>ТУ-9</Data></Cell></Row>"
                            "</Table></Worksheet></Workbook>";
  const json result = import_sheet(sheet);
  EXPECT_EQ(result["imported"], 2);
  EXPECT_EQ(result["skipped"], 1);
  EXPECT_EQ(result["errors"].size(), 1u);
  const json after = get_json("/api/devices");
  ASSERT_EQ(after.size(), 52u);
  // Imported devices are appended in row order, and the "&amp;" of the XML has become a plain "&".
  EXPECT_EQ(after[50]["name"], "Узел & учёт");
  EXPECT_EQ(after[50]["device_type"], "vkt7");
  // A model the server does not know is kept as an object with the text under "custom", not
  // rejected.
  EXPECT_EQ(after[51]["device_type"], (json{{"custom", "ТУ-9"}}));
  // A body that is not a multipart form is a bad request.
  EXPECT_EQ(call("POST", "/api/devices/import-xls", "plain").status, 400u);
}

// The workbook the demo's file dialog offers: each of its devices is new to the demo data.
TEST_F(ResourcesTest, TheDemoWorkbookImportsEveryOneOfItsDevices) {
  // Fails when a workbook name matches an existing device, as that row would be skipped. The 50
  // initial devices and 3 new ones make 53, with the last at index 52.
  const json result = import_sheet(demo_workbook());
  EXPECT_EQ(result["imported"], 3);
  EXPECT_EQ(result["skipped"], 0);
  const json after = get_json("/api/devices");
  ASSERT_EQ(after.size(), 53u);
  EXPECT_EQ(after[52]["device_type"], "orvel_automatic");
  EXPECT_EQ(after[52]["resource_type"], "electricity");
}

// Every byte as "%XX", which any client's encoding of the text decodes to as well.
std::string percent_encoded(std::string_view text) {
  constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  // The bytes are taken as unsigned because those of Cyrillic letters are above 127 and could
  // otherwise give a negative index. "A" is 0x41: 4 and 1 make "%41".
  for (const unsigned char c : text) out += {'%', HEX[c >> 4], HEX[c & 15]};
  return out;
}

// A query matches with the whole address or without its city. House 1 must not find house 10, nor
// may another city's name be ignored. No match and an empty query are both a 200 with an empty
// array.
TEST_F(ResourcesTest, AddressSearchFindsAPlacedFacilityByItsAddress) {
  const json abaya_10 = json::array({{{"lat", "43.2389"}, {"lon", "76.8897"}, {"display_name", "Алматы, ул. Абая, 10"}}});
  const struct {
    const char* query;
    json hits;
  } cases[] = {
      {"Алматы, ул. Абая, 10", abaya_10},
      {"ул. Абая, 10", abaya_10},
      {"ул. Абая, 1", json::array()},
      {"Астана, ул. Абая, 10", json::array()},
      {"ул. Толе би, 200", json::array()},  // a facility without a point
      {"", json::array()},
  };
  for (const auto& c : cases) {
    // Sent without a token, as the search is open to anyone.
    const auto reply = client::get(server.port(), "/search?q=" + percent_encoded(c.query) + "&format=json&limit=1");
    EXPECT_EQ(reply.status, 200u) << c.query;
    EXPECT_EQ(json::parse(reply.body, nullptr, false), c.hits) << c.query;
  }
}

}  // namespace
}  // namespace tests::fake_server
