/*
 * Checks the index built from a list in which one device comes twice.
 */
#include "orvel_nuv/models/reading_status_index.h"

#include <gtest/gtest.h>

namespace orvel_nuv::models {
namespace {

TEST(ReadingStatusIndex, LaterRecordOfADeviceWins) {
  auto a = *json::Uuid::parse("0b7f3c2e-5d41-4a9b-8e6f-1c2d3e4f5a6b");
  auto b = *json::Uuid::parse("9e8d7c6b-5a49-4382-b716-05f4e3d2c1b0");
  auto status = [](json::Uuid id, std::uint32_t hourly) {
    DeviceReadingStatus s;
    s.device_id = id;
    s.hourly_count = hourly;
    return s;
  };
  // Device a stands on both sides of b, with 1 and then 3: three records give two entries, and a
  // ends with 3.
  auto index = build_reading_status_index({status(a, 1), status(b, 2), status(a, 3)});
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index.at(a).hourly_count, 3u);
  EXPECT_EQ(index.at(b).hourly_count, 2u);
}

}  // namespace
}  // namespace orvel_nuv::models
