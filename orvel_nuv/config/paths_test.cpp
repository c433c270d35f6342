/*
 * Checks the paths built from the XDG variables and HOME. The tests change the environment of the
 * whole process, so each sets HOME and the variable it depends on before asking for a path.
 */
#include "orvel_nuv/config/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

namespace orvel_nuv::config {
namespace {

TEST(ConfigPath, XdgConfigHomeOnlyWhenAbsolute) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  // An absolute value is used as it stands; a relative, empty or unset one must give the same path
  // under HOME.
  const Case cases[] = {{"/xdg", "/xdg/orvel-nuv/config.json"},
                        {"relative/dir", "/home/u/.config/orvel-nuv/config.json"},
                        {"", "/home/u/.config/orvel-nuv/config.json"},
                        {nullptr, "/home/u/.config/orvel-nuv/config.json"}};
  ::setenv("HOME", "/home/u", 1);
  for (const auto& c : cases) {
    // Null stands for an unset variable, a case apart from the empty string.
    if (c.xdg) ::setenv("XDG_CONFIG_HOME", c.xdg, 1);
    else ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(config_path(), c.expected) << (c.xdg ? c.xdg : "unset");
  }
}

TEST(ConfigPath, TokenKeyUnderTheDataDirectory) {
  ::setenv("HOME", "/home/u", 1);
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(token_key_path(), "/home/u/.local/share/orvel-nuv/token.key");
  ::setenv("XDG_DATA_HOME", "/data", 1);
  // The new value counts at once, so the path can't be remembered between calls.
  EXPECT_EQ(token_key_path(), "/data/orvel-nuv/token.key");
}

TEST(ConfigPath, TileAndProgramCachesUnderTheCacheDirectory) {
  ::setenv("HOME", "/home/u", 1);
  ::unsetenv("XDG_CACHE_HOME");
  EXPECT_EQ(tile_cache_dir(), "/home/u/.cache/orvel_nuv/tiles");
  EXPECT_EQ(program_cache_dir(), "/home/u/.cache/orvel_nuv/gl-programs");
  ::setenv("XDG_CACHE_HOME", "/cache", 1);
  EXPECT_EQ(tile_cache_dir(), "/cache/orvel_nuv/tiles");
  EXPECT_EQ(program_cache_dir(), "/cache/orvel_nuv/gl-programs");
  ::setenv("XDG_CACHE_HOME", "relative", 1);
  // A relative value is ignored, not joined to the working directory.
  EXPECT_EQ(tile_cache_dir(), "/home/u/.cache/orvel_nuv/tiles");
  ::unsetenv("XDG_CACHE_HOME");
}

}  // namespace
}  // namespace orvel_nuv::config
