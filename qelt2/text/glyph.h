#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace qelt2::text {

// A rasterised glyph: the glyph's index in its font, the size in device pixels, the font.
struct GlyphKey {
  std::uint16_t glyph_id = 0;
  std::uint16_t px_size = 0;
  std::uint8_t font_id = 0;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey& key) const noexcept {
    return std::hash<std::uint64_t>{}(std::uint64_t{key.glyph_id} | std::uint64_t{key.px_size} << 16 |
                                      std::uint64_t{key.font_id} << 32);
  }
};

// Where a glyph's bitmap lies in the atlas and how it sits on the pen.
struct GlyphInfo {
  float uv_x = 0, uv_y = 0, uv_w = 0, uv_h = 0;  // origin and extent, over the atlas size
  std::uint32_t width = 0, height = 0;           // 0 × 0 for a glyph without ink
  float offset_x = 0;                            // left edge right of the pen
  float offset_y = 0;                            // top edge above the baseline
  float advance = 0;
  bool is_color = false;
  bool operator==(const GlyphInfo&) const = default;
};

// One drawn glyph of a run: its bitmap's top-left in device pixels from the run's origin.
struct GlyphQuad {
  float x = 0;
  float y = 0;
  GlyphInfo glyph;
  bool operator==(const GlyphQuad&) const = default;
};

}  // namespace qelt2::text
