#pragma once

#include <cstdint>

#include "qelt2/core/saturating.h"

namespace qelt2::text {

// A font size in logical pixels as a whole number of device pixels: scaled, clamped to
// 0..65535 and truncated.
inline std::uint16_t device_px_size(float font_size, float scale_factor) {
  return saturating_cast<std::uint16_t>(font_size * scale_factor);
}

// The same, at least 1: the size that text is measured and drawn at.
inline std::uint16_t px_size_for(float font_size, float scale_factor) {
  const std::uint16_t px_size = device_px_size(font_size, scale_factor);
  return px_size == 0 ? 1 : px_size;
}

}  // namespace qelt2::text
