/*
 * Checks the display texts of devices, above all which source wins when several are present and
 * what counts as absent. The fixtures build a dialled or a listening device from a name, a host or
 * port, and optional metadata JSON; the tests then vary one source at a time.
 */
#include "orvel_nuv/models/device_texts.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::models {
namespace {

using testing::client_device;
using testing::listening_device;

TEST(DeviceMetaText, EveryJsonKindHasItsText) {
  // Covers each JSON kind once or more. `big` is 2^64 - 1, the largest unsigned 64-bit value,
  // which would lose digits if it went through a double.
  const auto device = client_device("d", "", R"({
    "no": false, "yes": true, "zero": 0, "neg": -42, "half": 12.5, "whole": 3.0, "big": 18446744073709551615,
    "exp": 1e2, "nothing": null, "spaced": "  a  ", "list": [1, 2], "nested": {"a": [true, null], "b": "x"}})");
  const std::pair<const char*, const char*> cases[] = {
      {"no", "Нет"},
      {"yes", "Да"},
      {"zero", "0"},
      {"neg", "-42"},
      {"half", "12.5"},
      {"whole", "3.0"},
      {"big", "18446744073709551615"},
      {"exp", "100.0"},
      {"nothing", ""},
      {"spaced", "  a  "},
      {"list", "[1,2]"},
      {"nested", R"({"a":[true,null],"b":"x"})"},
      {"absent", ""},
  };
  for (const auto& [key, text] : cases) EXPECT_EQ(device_meta_text(device, key), text) << key;
}

TEST(DeviceAddressText, StreetDecidesBetweenTheAddressLineAndTheLocation) {
  struct Case {
    const char* metadata;
    std::optional<std::string> location;
    const char* address;
  };
  // House numbers appear both as a number and as a string and must read alike. In the fourth case
  // the missing street discards city and house number in favour of the location; in the fifth an
  // empty street does the same, and with no location the result is empty.
  const Case cases[] = {
      {R"({"city":"Алматы","street":"Абая","house_number":12})", "склад", "Алматы Абая 12"},
      {R"({"city":"","street":"Абая","house_number":"12"})", std::nullopt, "Абая 12"},
      {R"({"city":"Алматы","street":"Абая"})", std::nullopt, "Алматы Абая"},
      {R"({"city":"Алматы","house_number":"12"})", "склад", "склад"},
      {R"({"city":"Алматы","street":"","house_number":"12"})", std::nullopt, ""},
      {"{}", "склад", "склад"},
  };
  for (const Case& c : cases) {
    auto device = client_device("d", "", c.metadata);
    device.location = c.location;
    EXPECT_EQ(device_address_text(device), c.address) << c.metadata;
  }
}

TEST(DeviceMetaIpText, MetadataAddressWinsThenTheConnection) {
  EXPECT_EQ(device_meta_ip_text(client_device("d", "10.0.0.7")), "10.0.0.7");
  // With neither a metadata address nor a host, the result is empty and no port is shown.
  EXPECT_EQ(device_meta_ip_text(client_device("d", "")), "");
  EXPECT_EQ(device_meta_ip_text(listening_device("d", 5000)), ":5000");
  EXPECT_EQ(device_meta_ip_text(listening_device("d", 5000, R"({"ip_address":""})")), ":5000");
  // Metadata is not checked to be an address: any value with a non-empty text wins, even a
  // boolean.
  EXPECT_EQ(device_meta_ip_text(listening_device("d", 5000, R"({"ip_address":true})")), "Да");
  EXPECT_EQ(device_meta_ip_text(client_device("d", "h", R"({"ip_address":"192.168.1.5"})")), "192.168.1.5");
}

TEST(DeviceNumberText, MetadataNumberThenSerialNumberAndTheHistoryLabel) {
  auto device = client_device("Котельная", "", R"({"device_number":1024})");
  device.serial_number = "SN-1";
  EXPECT_EQ(device_number_text(device), "1024");
  EXPECT_EQ(device_history_label(device), "Котельная #1024");
  // Removing the metadata number exposes the serial number; resetting that as well leaves the bare
  // name, without " #".
  device.metadata.clear();
  EXPECT_EQ(device_history_label(device), "Котельная #SN-1");
  device.serial_number.reset();
  EXPECT_EQ(device_number_text(device), "");
  EXPECT_EQ(device_history_label(device), "Котельная");
}

TEST(DeviceErrorCount, IsZeroForADeviceWithoutStatus) {
  models::ReadingStatusIndex statuses;
  EXPECT_EQ(device_error_count(statuses, testing::device_id(1)), 0u);
  statuses[testing::device_id(1)] = testing::status_of(testing::device_id(1), {.errors = 7});
  EXPECT_EQ(device_error_count(statuses, testing::device_id(1)), 7u);
  // Another device's entry must not leak into the count of an id that has none.
  EXPECT_EQ(device_error_count(statuses, testing::device_id(2)), 0u);
}

}  // namespace
}  // namespace orvel_nuv::models
