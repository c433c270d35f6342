/*
 * Fakes glyph layout and line measuring with fixed arithmetic, so tests can state exact
 * coordinates without a font. It records the arguments of the latest calls for tests to check.
 */
#pragma once

#include <string>
#include <vector>

#include "qelt2/render/batcher/glyph_run_source.h"

namespace qelt2::render::batcher {

// A glyph source for tests: every character is a 10-pixel-wide glyph whose ink spans
// y 3..15 device pixels of its line; spaces have no bitmap.
class TestGlyphs : public GlyphRunSource {
 public:
  // Walks bytes, not characters, and ignores weight, width, spacing and family, so a run never
  // wraps. A space only moves the pen: "a b" gives quads at x 0 and 20. A '*' becomes a colour
  // glyph.
  std::vector<text::GlyphQuad> glyphs_for_run(std::string_view text, std::uint16_t px_size,
                                              bool, float, float,
                                              const std::optional<std::string>&) override {
    ++layouts;
    last_px_size = px_size;
    std::vector<text::GlyphQuad> quads;
    float pen = 0;
    for (char c : text) {
      if (c != ' ') {
        quads.push_back({.x = pen,
                         .y = 3,
                         .glyph = {.uv_x = 0.25f, .uv_y = 0.5f, .uv_w = 0.01f, .uv_h = 0.02f,
                                   .width = 8, .height = 12, .advance = 10,
                                   .is_color = c == '*'}});
      }
      pen += 10;
    }
    return quads;
  }

  // The width depends on the character count alone: 3 characters measure 30.
  float measure_line(std::string_view, std::uint16_t, std::size_t max_chars, bool bold,
                     const std::optional<std::string>&) override {
    last_bold = bold;
    last_max_chars = max_chars;
    return 10.0f * static_cast<float>(max_chars);
  }

  // Grows once per layout request, so it shows cache misses.
  int layouts = 0;
  std::uint16_t last_px_size = 0;
  std::size_t last_max_chars = 0;
  bool last_bold = false;
};

}  // namespace qelt2::render::batcher
