#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;

namespace qelt2::text {

using FontBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// One glyph as the rasteriser drew it. Colour glyphs hold straight RGBA bytes, mask glyphs
// one coverage byte per pixel; a glyph without ink has no pixels.
struct RasterGlyph {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  float left = 0;  // bitmap's left edge right of the pen
  float top = 0;   // bitmap's top edge above the baseline
  float advance = 0;
  bool is_color = false;
  std::vector<std::uint8_t> pixels;
};

// The FreeType faces of the atlas's fonts, opened on first use and kept, keyed by font id.
class FontFaces {
 public:
  FontFaces();
  ~FontFaces();
  FontFaces(const FontFaces&) = delete;
  FontFaces& operator=(const FontFaces&) = delete;

  // Registers (or replaces) the font behind an id; empty bytes mean the font has no glyphs.
  void set_font(std::uint8_t font_id, FontBytes bytes, std::uint32_t face_index);
  bool has_font(std::uint8_t font_id) const;
  // The byte length of the font's file; 0 for an unknown id.
  std::size_t font_size_bytes(std::uint8_t font_id) const;

  // The font's glyph for a character; 0 when it has none or cannot be opened.
  std::uint16_t glyph_index(std::uint8_t font_id, char32_t c);

  // Draws one glyph at a pixel size; none when the font cannot be opened. Glyphs whose
  // outline is larger than `max_extent` pixels either way come back with their size but no
  // pixels, so that nothing huge is rendered only to be refused.
  std::optional<RasterGlyph> rasterize(std::uint8_t font_id, std::uint16_t glyph_id, std::uint16_t px_size,
                                       std::uint32_t max_extent);

 private:
  struct Font;
  Font* open(std::uint8_t font_id);

  FT_LibraryRec_* library_ = nullptr;
  std::unordered_map<std::uint8_t, std::unique_ptr<Font>> fonts_;
};

}  // namespace qelt2::text
