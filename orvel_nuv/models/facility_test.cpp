/*
 * Covers the JSON forms of facilities, driver descriptions and data kind codes, from reading
 * through writing to failure messages. Facilities are checked in a full round trip and in both the
 * object and the array form. The driver tests show which fields fall back to defaults, and the
 * last test covers a bare code outside any record.
 */
#include "orvel_nuv/models/facility.h"

#include <cmath>

#include <gtest/gtest.h>

#include "orvel_nuv/models/data_kind.h"
#include "orvel_nuv/models/driver_info.h"
#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

constexpr std::string_view ID = "67e55044-10b1-426f-9247-bb680e5fe0c8";

// `extra` stands in the middle of the object, so it must be empty or end with a comma, as in
// "lat":43, followed by the next key.
std::string facility(std::string_view extra) {
  return R"({"id":")" + std::string(ID) + R"(","name":"Котельная","city":"Астана","address":"ул. 1",)" +
         std::string(extra) +
         R"("linked_device_ids":[],"enabled":true,"created_at":"2024-05-01T10:00:00Z","updated_at":"2024-05-01T10:00:00.5Z"})";
}

TEST(FacilityRecord, RoundTripAndGoldenBody) {
  auto read = json::from_text<Facility>(facility(""));
  ASSERT_TRUE(read) << read.error().to_string();
  EXPECT_FALSE(read->lat || read->lng);
  // The written body differs from the text read: absent lat and lng appear as null, and half a
  // second turns from .5 into .500, while a whole second gets no fraction.
  EXPECT_EQ(read->serialize(),
            R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","name":"Котельная","city":"Астана","address":"ул. 1",)"
            R"("lat":null,"lng":null,"linked_device_ids":[],"enabled":true,"created_at":"2024-05-01T10:00:00Z",)"
            R"("updated_at":"2024-05-01T10:00:00.500Z"})");
  EXPECT_EQ(json::from_text<Facility>(read->serialize()), read);

  auto placed = json::from_text<Facility>(facility(R"("lat":43,"lng":76.9,)"));
  ASSERT_TRUE(placed);
  // An integer is accepted for a double and comes back with a fraction: 43 is read as 43.0 and
  // written as 43.0.
  EXPECT_EQ(placed->lat, 43.0);
  // JSON has no NaN, so it must be written as null. The check looks at the text because a record
  // holding NaN would not equal itself.
  placed->lng = NAN;
  placed->linked_device_ids = {*json::Uuid::parse(ID)};
  EXPECT_NE(placed->serialize().find(R"("lat":43.0,"lng":null,"linked_device_ids":["67e55044-10b1-426f-9247-bb680e5fe0c8"])"),
            std::string::npos);

  // The array form has no keys, so all ten values stand in table order and null holds the places
  // of lat and lng.
  auto array = json::from_text<Facility>(
      R"(["67e55044-10b1-426f-9247-bb680e5fe0c8","n","c","a",null,null,[],false,"2024-05-01T10:00:00Z","2024-05-01T10:00:00Z"])");
  ASSERT_TRUE(array) << array.error().to_string();
  EXPECT_FALSE(array->lat);
}

TEST(FacilityRecord, Failures) {
  // A null still counts as an occurrence, so a second `lng` is a duplicate. When several fields
  // are missing, the first in table order is named, here `city`. Nine elements are too few and
  // give a length error, while an eleventh gives "trailing characters".
  const std::pair<std::string, std::string_view> cases[] = {
      {facility(R"("lat":"43",)"), R"(invalid type: string "43", expected f64)"},
      {facility(R"("lng":null,"lng":1,)"), "duplicate field `lng`"},
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","name":"n","address":"a"})", "missing field `city`"},
      {R"(["67e55044-10b1-426f-9247-bb680e5fe0c8","n","c","a",null,null,[],false,"2024-05-01T10:00:00Z"])",
       "invalid length 9, expected struct Facility with 10 elements"},
      {"[" + std::string(R"("67e55044-10b1-426f-9247-bb680e5fe0c8","n","c","a",null,null,[],false,"2024-05-01T10:00:00Z","2024-05-01T10:00:00Z",1)") + "]",
       "trailing characters"},
      {"true", "invalid type: boolean `true`, expected struct Facility"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<Facility>(text), message) << text;
  // One bad element fails the whole list; the empty object misses `id` first.
  EXPECT_EQ(message_of<std::vector<Facility>>("[" + facility("") + ",{}]"), "missing field `id`");
}

TEST(DriverRecord, DefaultsCapabilitiesAndFailures) {
  // The first driver leaves out enabled and device_count and gets true and 0; the second gives all
  // five values by position.
  auto drivers = DriverInfo::deserialize_list(
      R"([{"device_type":"tv7","display_name":"ТВ7","capabilities":["hourly_archive","error_status"]},)"
      R"(["karat307","Карат",[],false,3]])");
  ASSERT_TRUE(drivers) << drivers.error().to_string();
  ASSERT_EQ(drivers->size(), 2u);
  EXPECT_TRUE((*drivers)[0].enabled);
  EXPECT_EQ((*drivers)[0].device_count, 0u);
  EXPECT_EQ((*drivers)[0].capabilities, (std::vector{DataType::HourlyArchive, DataType::ErrorStatus}));
  EXPECT_EQ((*drivers)[1], (DriverInfo{"karat307", "Карат", {}, false, 3}));
  // Trailing fields with defaults may be left off an array: three of five values are enough, while
  // two fail in the cases below.
  EXPECT_EQ(json::from_text<DriverInfo>(R"(["tv7","T",[]])"), (DriverInfo{"tv7", "T", {}, true, 0}));

  // A default covers an absent key only, so an explicit null for `enabled` is an error. `hourly`
  // is a valid DataKind code but not a capability, which is spelled `hourly_archive`.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"({"device_type":"tv7","display_name":"T","capabilities":[],"enabled":null})",
       "invalid type: null, expected a boolean"},
      {R"({"device_type":"tv7","display_name":"T","capabilities":["hourly"]})",
       "unknown variant `hourly`, expected one of `current_values`, `hourly_archive`, `daily_archive`, "
       "`monthly_archive`, `integral_archive`, `emergency_archive`, `events_journal`, `protected_journal`, "
       "`device_info`, `time_sync`, `battery_voltage`, `error_status`"},
      {R"({"device_type":"tv7","display_name":"T","capabilities":[],"device_count":-1})",
       "invalid value: integer `-1`, expected u32"},
      {R"({"display_name":"T"})", "missing field `device_type`"},
      {R"(["tv7","T"])", "invalid length 2, expected struct DriverInfo with 5 elements"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<DriverInfo>(text), message) << text;
  EXPECT_EQ((DriverEnabledRequest{true}).serialize(), R"({"enabled":true})");
}

TEST(DataKindCodes, WrittenAndRead) {
  EXPECT_EQ(json::to_compact(DataKind::EmergencyDaily), R"("emergency_daily")");
  EXPECT_EQ(as_str(DataKind::EmergencyDaily), "emergency_daily");
  EXPECT_EQ(json::from_text<DataKind>(R"({"events":null})"), DataKind::Events);
  // The first 24 characters end at the comma after `Daily`, so the list of codes that follows is
  // left unchecked.
  EXPECT_EQ(message_of<DataKind>(R"("Daily")").substr(0, 24), "unknown variant `Daily`,");
  EXPECT_EQ(message_of<DataKind>("3"), "expected value");
}

}  // namespace
}  // namespace orvel_nuv::models
