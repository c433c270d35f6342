#pragma once

#include <cstdint>

namespace qelt2::text {

// One positioned glyph bitmap of a laid-out run, in device pixels relative to the run origin.
struct GlyphQuad {
  float x = 0;
  float y = 0;
  float uv_x = 0;  // atlas rectangle as fractions of the atlas size
  float uv_y = 0;
  float uv_w = 0;
  float uv_h = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  float offset_x = 0;
  float offset_y = 0;
  float advance = 0;
  bool is_color = false;
  bool operator==(const GlyphQuad&) const = default;
};

}  // namespace qelt2::text
