/*
 * Checks the table's cell texts for devices with and without metadata, and the shortening of
 * disconnection times at its byte limits.
 */
#include "orvel_nuv/pages/devices/list/table_texts.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/device_fixture.h"

namespace orvel_nuv::pages::devices {
namespace {

TEST(DeviceTableTexts, ADeviceWithoutMetadataShowsItsOwnFields) {
  auto device = models::testing::client_device("Котельная", "10.0.0.1");
  device.serial_number = "SN-1";
  device.location = "склад";
  // With no metadata, the number cell falls back to the serial number, the address cell to the
  // location and the IP cell to the host the device connects to.
  EXPECT_EQ(device_table_texts(device),
            (std::array<std::string, 7>{"Котельная", "SN-1", "склад", "", "10.0.0.1", "—", ""}));
  // Index 4 is the IP cell; a listening device shows its port after a colon.
  EXPECT_EQ(device_table_texts(models::testing::listening_device("n", 4001))[4], ":4001");
}

TEST(DeviceTableTexts, MetadataFillsTheColumns) {
  // The metadata IP address wins over the host "h", the JSON number 7 is shown as text, and city
  // and street are joined by a space.
  const auto device = models::testing::client_device("d", "h", R"({"device_number":7,"city":"Астана","street":"Кенесары",
      "consumer":"ТОО","ip_address":"1.2.3.4","device_status":"ok","last_disconnection":"2024-05-01T10:20:30.123+05:00"})");
  EXPECT_EQ(device_table_texts(device),
            (std::array<std::string, 7>{"d", "7", "Астана Кенесары", "ТОО", "1.2.3.4", "ok", "2024-05-01 10:20:30"}));
}

// In the case with "Ж", 18 bytes come before that two-byte letter and "!" makes 21 in all, so the
// text is cut, and the cut falls back to 18 bytes.
TEST(LastDisconnectionText, KeepsDateAndTimeToTheSecond) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-05-01T10:20:30Z", "2024-05-01 10:20:30"},
      {"2024-05-01T10:20:30.5+06:00", "2024-05-01 10:20:30"},
      {"2024-05-01T10:20:30", "2024-05-01 10:20:30"},  // 19 bytes: whole
      {"2024-05-01", "2024-05-01"},
      {"TTT", "   "},
      {"2024-05-01 10:20:3Ж!", "2024-05-01 10:20:3"},  // the 19th byte starts a character: cut before it
      {"", ""},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(last_disconnection_text(value), text) << value;
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
