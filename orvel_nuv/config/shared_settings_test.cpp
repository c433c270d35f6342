#include "orvel_nuv/config/shared_settings.h"

#include <gtest/gtest.h>

#include "orvel_nuv/config/key_store.h"
#include "qelt2/core/testing/temp_dir.h"

namespace orvel_nuv::config {
namespace {

using qelt2::testing::read_file;
using qelt2::testing::TempDir;
using qelt2::testing::write_file;

TEST(ConfigUpdate, AppliesTheChangeWritesTheWholeFileAndReportsSuccess) {
  TempDir dir;
  FileKeyStore keys(dir / "token.key");
  SharedSettings shared(Settings{}, {dir / "orvel-nuv/config.json", &keys});
  EXPECT_TRUE(update(shared, [](Settings& s) { s.set_fullscreen(true); }));
  EXPECT_TRUE(shared.snapshot().fullscreen);
  EXPECT_EQ(load(shared.file()), shared.snapshot());

  EXPECT_TRUE(update(shared, [](Settings& s) { s.remove_server("no-such-id"); }));  // still saves
  EXPECT_EQ(load(shared.file()), shared.snapshot());
}

TEST(ConfigUpdate, FailedSaveReportsItsErrorAndKeepsTheChangeInMemoryAndTheOldFile) {
  TempDir dir;
  FileKeyStore keys(dir / "token.key");
  write_file(dir / "blocker", "not a directory");
  SharedSettings shared(Settings{}, {dir / "blocker/config.json", &keys});
  const auto saved = update(shared, [](Settings& s) { s.set_search_query("pump"); });
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), "cannot create " + (dir / "blocker").string() + ": Not a directory");
  EXPECT_EQ(shared.snapshot().ui_state.search_query, "pump");
  EXPECT_EQ(read_file(dir / "blocker"), "not a directory");
}

TEST(ConfigUpdateDeathTest, ChangeThatUpdatesAgainStopsTheProgram) {
  TempDir dir;
  FileKeyStore keys(dir / "token.key");
  SharedSettings shared(Settings{}, {dir / "config.json", &keys});
  EXPECT_DEATH(update(shared, [&](Settings&) { update(shared, [](Settings&) {}); }), "taken twice");
}

}  // namespace
}  // namespace orvel_nuv::config
