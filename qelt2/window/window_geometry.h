#pragma once

#include <cstdint>

namespace qelt2::window {

// The window library's id of a window.
using WindowId = uint64_t;

// An outer position in physical pixels.
struct Position {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Position&) const = default;
};

// A size in physical pixels.
struct PixelSize {
  uint32_t width = 0;
  uint32_t height = 0;
  bool operator==(const PixelSize&) const = default;
};

}  // namespace qelt2::window
