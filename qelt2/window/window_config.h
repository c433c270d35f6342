#pragma once

#include <string>

#include "qelt2/window/window_geometry.h"

namespace qelt2::window {

// The attributes an OS window is opened with; sizes in logical pixels.
struct WindowConfig {
  std::string title;
  PixelSize inner_size;
  PixelSize min_inner_size;
  bool resizable = true;
  bool maximized = false;
  bool decorations = true;
  bool transparent = false;
  bool fullscreen = false;
  bool operator==(const WindowConfig&) const = default;
};

}  // namespace qelt2::window
