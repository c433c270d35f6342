#pragma once

#include <cmath>
#include <cstdint>

#include "qelt2/core/color.h"
#include "qelt2/core/saturating.h"

namespace qelt2::render::batcher {

// A colour channel as a byte: rounded half away from zero, saturating at 0 and 255.
inline float channel_byte(float value) {
  return static_cast<float>(saturating_cast<std::uint8_t>(std::round(value * 255.0f)));
}

// r, g, b packed as R·65536 + G·256 + B into one float (exact below 2^24).
inline float pack_rgb(const Color& color) {
  return channel_byte(color.r) * 65536.0f + channel_byte(color.g) * 256.0f +
         channel_byte(color.b);
}

}  // namespace qelt2::render::batcher
