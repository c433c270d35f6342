/*
 * Converts between sRGB bytes and hue, saturation and value, with channels scaled to 0 to 1.
 * Towards HSV, the largest channel gives the value and decides which formula yields the hue. Back
 * again, the hue picks a 60-degree sector that says which channel gets c, which x and which 0, and
 * m lifts all three.
 */
#include "qelt2/widgets/pickers/hsv.h"

#include <algorithm>
#include <cmath>

namespace qelt2::widgets::pickers {
namespace {

constexpr float kEpsilon = 0.000001f;

// Rounding lets bytes survive the trip through HSV; the clamp comes before the cast because
// converting an out-of-range float is undefined.
std::uint8_t to_byte(float channel) {
  const float scaled = std::round(channel * 255);
  return static_cast<std::uint8_t>(std::fmin(std::fmax(scaled, 0.0f), 255.0f));
}

}  // namespace

Hsv rgb_to_hsv(const PickerColor& color) {
  const float r = static_cast<float>(color.r) / 255;
  const float g = static_cast<float>(color.g) / 255;
  const float b = static_cast<float>(color.b) / 255;
  const float max = std::max({r, g, b});
  const float delta = max - std::min({r, g, b});
  float hue = 0;
  if (delta >= kEpsilon) {
    if (std::fabs(max - r) < kEpsilon) {
      hue = 60 * std::fmod((g - b) / delta, 6.0f);
    } else if (std::fabs(max - g) < kEpsilon) {
      hue = 60 * ((b - r) / delta + 2);
    } else {
      hue = 60 * ((r - g) / delta + 4);
    }
  }
  // Reds with more blue than green come out negative: (255, 0, 128) gives about -30.12, which
  // becomes 329.88.
  if (hue < 0) hue += 360;
  return {hue, max < kEpsilon ? 0 : delta / max, max};
}

PickerColor hsv_to_rgb(const Hsv& hsv) {
  const float c = hsv.value * hsv.saturation;
  const float x = c * (1 - std::fabs(std::fmod(hsv.hue / 60, 2.0f) - 1));
  const float m = hsv.value - c;
  // These starting values serve hues from 300 up; at 360, x is 0 and the result is red.
  float r = c, g = 0, b = x;
  if (hsv.hue < 60) {
    r = c, g = x, b = 0;
  } else if (hsv.hue < 120) {
    r = x, g = c, b = 0;
  } else if (hsv.hue < 180) {
    r = 0, g = c, b = x;
  } else if (hsv.hue < 240) {
    r = 0, g = x, b = c;
  } else if (hsv.hue < 300) {
    r = x, g = 0, b = c;
  }
  return {to_byte(r + m), to_byte(g + m), to_byte(b + m), 255};
}

}  // namespace qelt2::widgets::pickers
