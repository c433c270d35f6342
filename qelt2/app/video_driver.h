#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "qelt2/core/expected.h"

namespace qelt2::app {

// Reads one environment variable; none when it is not set.
using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

EnvLookup process_environment();

// The window system to connect to: "wayland" when WAYLAND_DISPLAY or else WAYLAND_SOCKET is set
// and not empty, otherwise "x11" when DISPLAY is; the error text when none is.
expected<std::string, std::string> choose_video_driver(const EnvLookup& env);

// Hiding destroys the window under Wayland: WAYLAND_DISPLAY set to anything, or a session type
// of "wayland" in any letter case.
bool is_wayland_session(const EnvLookup& env);

}  // namespace qelt2::app
