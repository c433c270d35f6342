/*
 * Forwards the batcher's glyph and line-width requests to a font atlas, changing only the form of
 * the optional family name.
 */
#pragma once

#include "qelt2/render/batcher/glyph_run_source.h"
#include "qelt2/text/font_atlas.h"

namespace qelt2::gpu::renderer {

// The glyph atlas as the batcher's glyph source, for the span of one locked build.
class AtlasGlyphs final : public render::batcher::GlyphRunSource {
 public:
  explicit AtlasGlyphs(text::FontAtlas& atlas) : atlas_(atlas) {}

  std::vector<text::GlyphQuad> glyphs_for_run(std::string_view text, std::uint16_t px_size, bool bold, float max_width,
                                              float letter_spacing, const std::optional<std::string>& family) override {
    return atlas_.glyphs_for_run(text, px_size, bold, max_width, letter_spacing, view_of(family));
  }

  float measure_line(std::string_view text, std::uint16_t px_size, std::size_t max_chars, bool bold,
                     const std::optional<std::string>& family) override {
    return atlas_.measure_line(text, px_size, max_chars, bold, view_of(family));
  }

 private:
  // The view borrows the caller's string, so it is good only while that string lives. No family
  // stays nullopt and does not become an empty name.
  static std::optional<std::string_view> view_of(const std::optional<std::string>& family) {
    if (!family) return std::nullopt;
    return std::string_view(*family);
  }
  // Borrowed: the atlas must outlive this object.
  text::FontAtlas& atlas_;
};

}  // namespace qelt2::gpu::renderer
