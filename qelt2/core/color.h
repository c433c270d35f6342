#pragma once

#include <cstdint>

namespace qelt2 {

// Four sRGB bytes, as written in style values.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;
  bool operator==(const Rgba8&) const = default;
};

// Four floats in linear light with straight alpha: what widgets draw and animate with.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;
  bool operator==(const Color&) const = default;
};

}  // namespace qelt2
