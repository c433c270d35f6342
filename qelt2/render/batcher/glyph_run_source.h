#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/text/glyph_quad.h"

namespace qelt2::render::batcher {

// What the batcher asks of the glyph atlas for text, carets and selections. The caller holds
// the atlas lock for the whole build.
class GlyphRunSource {
 public:
  virtual ~GlyphRunSource() = default;

  // Lays the run out in device pixels, wrapping at max_width when it is above 0.
  virtual std::vector<text::GlyphQuad> glyphs_for_run(std::string_view text, std::uint16_t px_size,
                                                      bool bold, float max_width,
                                                      float letter_spacing,
                                                      const std::optional<std::string>& family) = 0;

  // The advance sum of the first max_chars characters, in device pixels.
  virtual float measure_line(std::string_view text, std::uint16_t px_size, std::size_t max_chars,
                             bool bold, const std::optional<std::string>& family) = 0;
};

}  // namespace qelt2::render::batcher
