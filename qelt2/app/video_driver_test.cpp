#include "qelt2/app/video_driver.h"

#include <gtest/gtest.h>

#include <map>

namespace qelt2::app {
namespace {

EnvLookup env_of(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
    auto it = vars.find(std::string(name));
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(VideoDriver, WaylandVariablesWinOverDisplayAndEmptyOnesCountAsUnset) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string driver;
  };
  const Case cases[] = {
      {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "wayland"},
      {{{"WAYLAND_DISPLAY", ""}, {"WAYLAND_SOCKET", "5"}}, "wayland"},
      {{{"WAYLAND_DISPLAY", ""}, {"WAYLAND_SOCKET", ""}, {"DISPLAY", ":1"}}, "x11"},
      {{{"DISPLAY", ":0"}}, "x11"},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_video_driver(env_of(c.env)).value_or("error"), c.driver);
}

TEST(VideoDriver, NoDisplayVariableGivesTheLibraryText) {
  for (const auto& env : {std::map<std::string, std::string>{}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}}) {
    auto driver = choose_video_driver(env_of(env));
    ASSERT_FALSE(driver.has_value());
    EXPECT_EQ(driver.error(), "neither WAYLAND_DISPLAY nor WAYLAND_SOCKET nor DISPLAY is set.");
  }
}

TEST(VideoDriver, WaylandSessionFromDisplayVariableOrSessionTypeInAnyCase) {
  EXPECT_TRUE(is_wayland_session(env_of({{"WAYLAND_DISPLAY", ""}})));
  EXPECT_TRUE(is_wayland_session(env_of({{"XDG_SESSION_TYPE", "WayLand"}})));
  EXPECT_FALSE(is_wayland_session(env_of({{"XDG_SESSION_TYPE", "x11"}, {"DISPLAY", ":0"}})));
  EXPECT_FALSE(is_wayland_session(env_of({})));
}

}  // namespace
}  // namespace qelt2::app
