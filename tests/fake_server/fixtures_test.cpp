/*
 * Checks that the demo fixtures are varied enough to exercise a client, and that a bad fixture
 * file makes the server refuse to start with an error naming it. The second test spoils a private
 * copy of the directory, so the shared fixtures stay as they are.
 */
#include "tests/fake_server/fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/fake_server/fake_server.h"

namespace tests::fake_server {
namespace {

TEST(Fixtures, DemoDataCoversTheShapesTheClientMeets) {
  const auto store = load_fixtures(default_fixtures_dir());
  ASSERT_TRUE(store) << store.error();
  ASSERT_EQ(store->devices.size(), 50u);
  std::set<std::string> models, connections, metadata_types;
  bool custom = false, cyrillic = false;
  for (const Json& device : store->devices) {
    // A device type is either a plain model name or an object; the object form counts as custom
    // when it has that key.
    if (device["device_type"].is_string())
      models.insert(device["device_type"].get<std::string>());
    else
      custom = custom || device["device_type"].contains("custom");
    // The connection kind is the key of the object, not a value inside it, so the first key is
    // collected.
    connections.insert(device["connection"].begin().key());
    cyrillic = cyrillic || text_of(device, "name").find("Карат") != std::string::npos;
    const Json metadata = device.value("metadata", Json::object());
    for (const auto& [key, value] : metadata.items()) metadata_types.insert(value.type_name());
  }
  EXPECT_EQ(models.size(), 16u);
  EXPECT_TRUE(custom);
  EXPECT_TRUE(cyrillic);
  EXPECT_EQ(connections, (std::set<std::string>{"client", "server"}));
  // type_name() gives "number" for whole and fractional values alike, so these six names cover
  // what JSON can hold.
  EXPECT_EQ(metadata_types, (std::set<std::string>{"string", "number", "boolean", "null", "array", "object"}));
  EXPECT_EQ(store->schedules.size(), 6u);
  EXPECT_FALSE(store->overrides.empty());
  EXPECT_FALSE(store->event_logs.empty());
  for (const Json& user : store->users) {
    EXPECT_FALSE(user.contains("password"));
    EXPECT_TRUE(text_of(user, "password_hash").starts_with("pbkdf2_sha256$"));
  }
}

TEST(Fixtures, BrokenOrMissingFileStopsTheStartWithItsName) {
  // The process id keeps test runs at the same time out of each other's directory; a leftover from
  // an earlier run is removed before copying.
  const auto dir = std::filesystem::temp_directory_path() / ("fake_server_fixtures_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::copy(default_fixtures_dir(), dir);
  // The temporary stream truncates the copy and closes at the end of the statement, so the
  // unfinished JSON is on disk before the server starts.
  std::ofstream(dir / "roles.json") << "[{\"id\": ";
  FakeServer server;
  const auto broken = server.start({.fixtures_dir = dir.string()});
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().find("roles.json"), std::string::npos) << broken.error();

  std::filesystem::remove(dir / "roles.json");
  const auto missing = server.start({.fixtures_dir = dir.string()});
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("roles.json"), std::string::npos) << missing.error();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tests::fake_server
