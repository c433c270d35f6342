#include "qelt2/app/video_driver.h"

#include <cstdlib>
#include <strings.h>

namespace qelt2::app {
namespace {

bool set_and_not_empty(const EnvLookup& env, std::string_view name) {
  const std::optional<std::string> value = env(name);
  return value && !value->empty();
}

}  // namespace

EnvLookup process_environment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

expected<std::string, std::string> choose_video_driver(const EnvLookup& env) {
  if (set_and_not_empty(env, "WAYLAND_DISPLAY") || set_and_not_empty(env, "WAYLAND_SOCKET")) return "wayland";
  if (set_and_not_empty(env, "DISPLAY")) return "x11";
  return unexpected<std::string>("neither WAYLAND_DISPLAY nor WAYLAND_SOCKET nor DISPLAY is set.");
}

bool is_wayland_session(const EnvLookup& env) {
  if (env("WAYLAND_DISPLAY")) return true;
  const std::optional<std::string> session = env("XDG_SESSION_TYPE");
  return session && strcasecmp(session->c_str(), "wayland") == 0;
}

}  // namespace qelt2::app
