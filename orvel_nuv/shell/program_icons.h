#pragma once

// The window's and the tray's icons (RGBA PNG, 256 and 32 pixels square), compiled in.

#include <cstdint>
#include <span>

namespace orvel_nuv::shell {

extern const std::span<const std::uint8_t> WINDOW_ICON_PNG;
extern const std::span<const std::uint8_t> TRAY_ICON_PNG;

}  // namespace orvel_nuv::shell
