/*
 * Pins down the JSON contract of Device: which keys may be missing, how values are normalised when
 * written back, and the exact error text for bad input. Most cases start from one list of required
 * members, either with one member swapped or with more appended, so that a failure can come only
 * from the part under test. Successful reads are usually serialized and read again to show that
 * nothing is lost on the way.
 */
#include "orvel_nuv/models/device.h"

#include <gtest/gtest.h>

#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

// Each entry is one `"key":value` pair without a comma, since with_member cuts the key off at the
// first colon. The upper-case UUID, the +03:00 offset and the half second are there on purpose, to
// show normalisation when the device is written.
constexpr std::string_view REQUIRED[] = {
    R"("id":"67E55044-10B1-426F-9247-BB680E5FE0C8")",
    R"("name":"Meter 1")",
    R"("device_type":"karat307")",
    R"("resource_type":"heating")",
    R"("connection":{"client":{"host":"10.0.0.5","port":4001}})",
    R"("modbus_address":1)",
    R"("enabled":true)",
    R"("created_at":"2024-05-01T10:00:00+03:00")",
    R"("updated_at":"2024-05-01T07:00:00.5Z")",
};

// The required members, one of them replaced by `member` when it names the same key.
std::string with_member(std::string_view member) {
  std::string text = "{";
  for (std::string_view required : REQUIRED) {
    // Compares the quoted keys before the first colon. An empty `member` has no colon and yields
    // an empty key, which equals none of the required ones, so the full list comes out unchanged.
    const bool same_key = required.substr(0, required.find(':')) == member.substr(0, member.find(':'));
    text += std::string(same_key ? member : required) + ",";
  }
  // The loop leaves a comma after the last member; overwriting it closes the object.
  text.back() = '}';
  return text;
}

// Appends to the complete object by reopening its closing brace. `extra` must therefore be empty
// or begin with its own comma.
std::string with(std::string_view extra) {
  std::string text = with_member("");
  text.pop_back();
  return text + std::string(extra) + "}";
}

TEST(DeviceRecord, RequiredKeysOnlyAndWrittenBack) {
  auto device = Device::deserialize(with(""));
  ASSERT_TRUE(device) << device.error().to_string();
  EXPECT_FALSE(device->serial_number);
  EXPECT_FALSE(device->location);
  EXPECT_TRUE(device->metadata.empty());
  // Absent optional texts are written as null, whereas empty metadata is left out altogether.
  // Times come back in UTC: 10:00 at +03:00 becomes 07:00Z, and a fraction of .5 is padded to
  // .500.
  EXPECT_EQ(device->serialize(),
            R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","name":"Meter 1","device_type":"karat307",)"
            R"("resource_type":"heating","connection":{"client":{"host":"10.0.0.5","port":4001}},"modbus_address":1,)"
            R"("serial_number":null,"location":null,"enabled":true,"created_at":"2024-05-01T07:00:00Z",)"
            R"("updated_at":"2024-05-01T07:00:00.500Z"})");
  // An explicit null and an empty metadata object must give the same device as leaving both keys
  // out.
  EXPECT_EQ(Device::deserialize(with(R"(,"serial_number":null,"metadata":{})")), device);
}

// Six members with `a` given twice leave five entries, and the later value 2 wins. The two long
// numbers fit neither a 64-bit integer nor a double exactly, so they survive only if their text is
// kept.
TEST(DeviceRecord, MetadataKeepsEveryValueExactly) {
  auto device = Device::deserialize(
      with(R"(,"metadata":{"a":1,"city":"Алматы","a":2,"big":12345678901234567890123,)"
           R"("precise":0.1000000000000000055511151231257827,"nested":{"z":[true,null]}})"));
  ASSERT_TRUE(device) << device.error().to_string();
  EXPECT_EQ(device->metadata.size(), 5u);
  const std::string written = device->serialize();
  // Keys come out sorted, not in input order, because metadata is a std::map; hence `big` precedes
  // `city`.
  EXPECT_NE(written.find(R"("metadata":{"a":2,"big":12345678901234567890123,"city":"Алматы",)"
                         R"("nested":{"z":[true,null]},"precise":0.1000000000000000055511151231257827}})"),
            std::string::npos)
      << written;
  EXPECT_EQ(Device::deserialize(written), device);
}

TEST(DeviceRecord, FieldFailures) {
  // Keys are case-sensitive and unknown ones are skipped: `Name` does not satisfy `name`. Missing
  // fields are reported in table order, so `id` is named first and `name` only once `id` is
  // present.
  const std::pair<std::string, std::string_view> cases[] = {
      {with(R"(,"modbus_address":255)"), "duplicate field `modbus_address`"},
      {std::string(R"({"Name":"x")") + "}", "missing field `id`"},
      {R"({"id":"67e55044-10b1-426f-9247-bb680e5fe0c8","Name":"x"})", "missing field `name`"},
      {"5", "invalid type: integer `5`, expected struct Device"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(message_of<Device>(text), message) << text;

  // Each member replaces its namesake in a valid device, and "ok" marks input that must be
  // accepted. Pairs sit on both sides of a limit, such as 255 and 256 for u8. A model code may
  // also be an object with a null payload, unknown keys inside a connection are ignored, a
  // connection record may be an array of its fields, and a second variant key after the first is
  // an error.
  const std::pair<std::string_view, std::string_view> values[] = {
      {R"("modbus_address":255)", "ok"},
      {R"("modbus_address":256)", "invalid value: integer `256`, expected u8"},
      {R"("modbus_address":-1)", "invalid value: integer `-1`, expected u8"},
      {R"("modbus_address":1.5)", "invalid type: floating point `1.5`, expected u8"},
      {R"("created_at":1714557600000)",
       "invalid type: integer `1714557600000`, expected an RFC 3339 formatted date and time string"},
      {R"("id":"67e55044")", "UUID parsing failed: invalid length: expected length 32 for simple format, found 8"},
      {R"("id":"URN:UUID:67e55044-10b1-426f-9247-bb680e5fe0c8")", "UUID parsing failed: invalid character: found `U` at 1"},
      {R"("id":5)", "invalid type: integer `5`, expected a formatted UUID string"},
      {R"("device_type":"custom")", "invalid type: unit variant, expected newtype variant"},
      {R"("device_type":{"custom":null})", "invalid type: null, expected a string"},
      {R"("device_type":{"custom":""})", "ok"},
      {R"("device_type":{"karat307":null})", "ok"},
      {R"("device_type":{"karat307":{}})", "invalid type: map, expected unit"},
      {R"("device_type":"Karat307")",
       "unknown variant `Karat307`, expected one of `karat307`, `sks3`, `vzlet_tsrv03x`, `vzlet_tsrv024`, "
       "`vzlet_tsrv026`, `vzlet_tsrv042`, `vzlet_tsrv043`, `aswega`, `vkt7`, `ergomera125`, `km5`, `magika`, "
       "`spt941`, `tv7`, `uvr_t_m2`, `orvel_automatic`, `custom`"},
      {R"("resource_type":"gas")",
       "unknown variant `gas`, expected one of `cold_water`, `hot_water`, `heating`, `electricity`, `automation`"},
      {R"("connection":"client")", "invalid type: unit variant, expected struct variant"},
      {R"("connection":"tcp")", "unknown variant `tcp`, expected `client` or `server`"},
      {R"("connection":5)", "expected value"},
      {R"("connection":{"client":{"port":1,"host":"h","x":[]}})", "ok"},
      {R"("connection":{"client":{"host":"h","port":65536}})", "invalid value: integer `65536`, expected u16"},
      {R"("connection":{"client":{"host":"h"}})", "missing field `port`"},
      {R"("connection":{"client":{"host":"h","host":"h","port":1}})", "duplicate field `host`"},
      {R"("connection":{"client":["h",1]})", "ok"},
      {R"("connection":{"client":["h"]})",
       "invalid length 1, expected struct variant ConnectionMode::Client with 2 elements"},
      {R"("connection":{"server":[]})",
       "invalid length 0, expected struct variant ConnectionMode::Server with 1 element"},
      {R"("connection":{"server":5})", "invalid type: integer `5`, expected struct variant ConnectionMode::Server"},
      {R"("connection":{"server":{"listen_port":1},"client":{}})", "expected value"},
  };
  for (const auto& [member, message] : values) {
    EXPECT_EQ(message_of<Device>(with_member(member)), message) << member;
  }
}

TEST(DeviceRecord, ArrayFormAndConnectionRoundTrip) {
  // Holds the first eleven of the twelve fields by position and leaves the array open. The
  // twelfth, metadata, has a default, so closing the array here is enough for a valid device.
  const std::string eleven =
      R"(["67e55044-10b1-426f-9247-bb680e5fe0c8","M",{"custom":"karat307"},"heating",{"server":{"listen_port":4001}},)"
      R"(7,null,"roof",false,"2024-05-01T10:00:00Z","2024-05-01T10:00:00Z")";
  auto device = Device::deserialize(eleven + "]");
  ASSERT_TRUE(device) << device.error().to_string();
  // A custom text that equals a model code must stay custom and must not turn into that model.
  EXPECT_EQ(device->device_type, (DeviceType{DeviceType::Model::Custom, "karat307"}));
  EXPECT_EQ(std::get<ServerConnection>(device->connection).listen_port, 4001);
  const std::string written = device->serialize();
  EXPECT_NE(written.find(R"("device_type":{"custom":"karat307"},)"), std::string::npos);
  EXPECT_NE(written.find(R"("connection":{"server":{"listen_port":4001}})"), std::string::npos);
  EXPECT_EQ(Device::deserialize(written), device);
  // Cutting at the last comma drops `updated_at`, which is required, so ten elements are too few.
  // The message still counts all 12 fields, the defaulted one included.
  EXPECT_EQ(message_of<Device>(eleven.substr(0, eleven.rfind(',')) + "]"),
            "invalid length 10, expected struct Device with 12 elements");
}

// The match is exact and case-sensitive. A custom model never matches by its own text, only the
// empty driver model.
TEST(DeviceRecord, DriverMatchingUsesTheModelCode) {
  Device device;
  device.device_type = {DeviceType::Model::Tv7, ""};
  EXPECT_TRUE(device_matches_driver("tv7", device));
  EXPECT_FALSE(device_matches_driver("TV7", device));
  device.device_type = {DeviceType::Model::Custom, "tv7"};
  EXPECT_FALSE(device_matches_driver("tv7", device));
  EXPECT_TRUE(device_matches_driver("", device));
}

}  // namespace
}  // namespace orvel_nuv::models
