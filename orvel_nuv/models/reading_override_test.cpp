/*
 * Checks how stored corrections are read and how a correction request is written. The reading
 * cases start from one list of valid members, from which object_without drops a key or to which it
 * adds others, and compare the parsed record or the error message. The request case fills one
 * object, serializes it, then changes it and serializes again, so later expectations build on
 * earlier assignments.
 */
#include "orvel_nuv/models/reading_override.h"

#include <gtest/gtest.h>

#include <cmath>

#include "orvel_nuv/models/testing/record_messages.h"

namespace orvel_nuv::models {
namespace {

using testing::message_of;

// The ten members without which a ReadingOverride is refused; the four optional ones are left out.
constexpr std::string_view REQUIRED[] = {
    R"("id":"00000000-0000-0000-0000-000000000001")",
    R"("device_id":"00000000-0000-0000-0000-000000000002")",
    R"("timestamp":"2024-05-01T10:00:00Z")",
    R"("data_type":"daily")",
    R"("param_name":"mass")",
    R"("original_value":3)",
    R"("override_value":4.5)",
    R"("user_id":"00000000-0000-0000-0000-000000000003")",
    R"("created_at":"2024-05-01T10:00:00Z")",
    R"("updated_at":"2024-05-01T11:00:00Z")",
};

std::string object_without(std::string_view key, std::string_view extra = "") {
  std::string text = "{";
  for (std::string_view member : REQUIRED) {
    // An empty key drops nothing. The quotes around the key make the match cover the whole name,
    // not just its start.
    if (!key.empty() && member.starts_with("\"" + std::string(key) + "\"")) continue;
    text += std::string(member) + ",";
  }
  text += std::string(extra);
  // With no extra the last member's comma is still there and would break the JSON.
  if (text.back() == ',') text.pop_back();
  return text + "}";
}

TEST(ReadingOverrideRecord, OptionalTextsAndRequiredFields) {
  auto plain = ReadingOverride::deserialize(object_without(""));
  ASSERT_TRUE(plain) << plain.error().to_string();
  EXPECT_EQ(plain->original_value, 3.0);
  EXPECT_FALSE(plain->original_text || plain->override_text || plain->comment || plain->user_name);
  // Explicit nulls must give the same record as missing keys.
  EXPECT_EQ(ReadingOverride::deserialize(
                object_without("", R"("original_text":null,"override_text":null,"comment":null,"user_name":null)")),
            plain);
  EXPECT_EQ(message_of<ReadingOverride>(object_without("user_id")), "missing field `user_id`");
  EXPECT_EQ(message_of<ReadingOverride>(object_without("user_id", R"("user_id":null)")),
            "invalid type: null, expected a formatted UUID string");
  EXPECT_EQ(message_of<ReadingOverride>(object_without("original_value", R"("original_value":"3")")),
            R"(invalid type: string "3", expected f64)");
  // Thirteen values, ending at created_at: updated_at is the fourteenth and required, so the count
  // reached is reported.
  EXPECT_EQ(message_of<ReadingOverride>(
                R"(["00000000-0000-0000-0000-000000000001","00000000-0000-0000-0000-000000000002","2024-05-01T10:00:00Z",)"
                R"("daily","mass",3,4,null,null,null,"00000000-0000-0000-0000-000000000003",null,"2024-05-01T10:00:00Z"])"),
            "invalid length 13, expected struct ReadingOverride with 14 elements");
  EXPECT_EQ(message_of<OverrideListResponse>(R"({"overrides":[)" + object_without("") + "]}"), "ok");
  EXPECT_EQ(message_of<OverrideListResponse>(R"({"overrides":[)" + object_without("id") + "]}"), "missing field `id`");
}

TEST(ReadingOverrideRequestBody, KeysInOrderTextsOnlyWhenPresent) {
  ReadingOverrideRequest request;
  request.device_id = *json::Uuid::parse("67E55044-10B1-426F-9247-BB680E5FE0C8");
  request.timestamp = *json::parse_rfc3339_relaxed("2024-05-01T10:00:00.250+03:00");
  request.data_type = DataKind::Hourly;
  request.param_name = "mass";
  request.override_value = 2.0;
  // The UUID comes out in lower case and the time in UTC: 10:00 at +03:00 is 07:00Z. The whole
  // number 2.0 keeps its decimal part.
  EXPECT_EQ(request.serialize(),
            R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","timestamp":"2024-05-01T07:00:00.250Z",)"
            R"("data_type":"hourly","param_name":"mass","override_value":2.0})");
  request.override_value = 0.1;
  request.override_text = "";
  request.comment = "checked \"by hand\"";
  EXPECT_EQ(request.serialize(),
            R"({"device_id":"67e55044-10b1-426f-9247-bb680e5fe0c8","timestamp":"2024-05-01T07:00:00.250Z",)"
            R"("data_type":"hourly","param_name":"mass","override_value":0.1,"override_text":"",)"
            R"("comment":"checked \"by hand\""})");
  // NaN has no JSON number form and is written as null; with both texts reset it is the last
  // member, which ends_with relies on.
  request.override_value = std::nan("");
  request.override_text.reset();
  request.comment.reset();
  EXPECT_TRUE(request.serialize().ends_with(R"("override_value":null})"));
}

}  // namespace
}  // namespace orvel_nuv::models
