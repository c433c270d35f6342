#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qelt2/core/atlas_pixels.h"
#include "qelt2/text/font_faces.h"
#include "qelt2/text/glyph.h"

namespace qelt2::text {

inline constexpr std::uint32_t FONT_ATLAS_SIZE = 2048;
inline constexpr const char* FONT_ATLAS_TEXTURE_LABEL = "Font Atlas";
inline constexpr const char* FONT_SAMPLER_LABEL = "Font Sampler";

// Fixed font ids; families loaded on demand take 4, 6, 8, ... (regular) and the next odd id (bold).
inline constexpr std::uint8_t REGULAR_FONT_ID = 0;
inline constexpr std::uint8_t EMOJI_FONT_ID = 1;
inline constexpr std::uint8_t BOLD_FONT_ID = 2;
inline constexpr std::uint8_t APP_FONT_ID = 3;

// The glyph atlas: system, application and on-demand family fonts, the character-to-glyph
// and glyph caches, and one 2048 × 2048 RGBA page of glyph bitmaps packed in shelves. Every
// character is one glyph; there is no shaping. Mask glyphs are stored as white with the
// coverage in alpha, colour glyphs as their straight RGBA.
//
// When the page is full, every placed bitmap is dropped and the page starts over, so glyphs
// in use are simply rasterised again; `generation` counts these restarts so that anything
// holding atlas coordinates (the run cache) can tell they went stale. A frame whose batching
// saw the generation change holds quads of the old page and should be batched once more.
class FontAtlas {
 public:
  // Finds the system fonts (regular and bold of `family` or the defaults). The emoji font, a
  // large file that most screens never need, is found and read when a character first asks for it.
  explicit FontAtlas(const std::optional<std::string>& family);

  // Lays a run out into glyph quads with word wrapping (when max_width > 0) and letter spacing.
  std::vector<GlyphQuad> glyphs_for_run(std::string_view text, std::uint16_t px_size, bool bold, float max_width,
                                        float letter_spacing, std::optional<std::string_view> family);

  // Sum of the advances of the first max_chars characters, device pixels.
  float measure_line(std::string_view text, std::uint16_t px_size, size_t max_chars, bool bold,
                     std::optional<std::string_view> family);
  // The character under a horizontal position (device pixels): left of a glyph's middle is
  // that glyph, at or right of it the next one.
  size_t index_at_x(std::string_view text, std::uint16_t px_size, std::optional<std::string_view> family, float x);

  // Lookup chains; the key returned is in the glyph cache.
  std::optional<GlyphKey> glyph_for_char(char32_t c, std::uint16_t px_size);
  std::optional<GlyphKey> bold_glyph_for_char(char32_t c, std::uint16_t px_size);
  // The dispatch: family given → family chain, else bold → bold chain, else the regular chain.
  std::optional<GlyphKey> lookup(char32_t c, std::uint16_t px_size, bool bold, std::optional<std::string_view> family);

  float advance_for_char(char32_t c, std::uint16_t px_size, bool bold, std::optional<std::string_view> family);
  // Appends the glyph's quad (when it has ink) at (pen_x + offset_x, line_y + px_size − offset_y)
  // and advances pen_x (by advance + letter_spacing); a character without a glyph does nothing.
  void push_glyph(char32_t c, std::uint16_t px_size, bool bold, std::optional<std::string_view> family, float line_y,
                  float& pen_x, std::vector<GlyphQuad>& quads, float letter_spacing = 0);

  const GlyphInfo* glyph_info(const GlyphKey& key) const;

  float scale_factor() const { return scale_factor_; }
  // The caller gives the window's scale factor, already clamped to 0.1..8.0.
  void set_scale_factor(float scale_factor) { scale_factor_ = scale_factor; }
  // The application's own font (face 0), tried after the system regular font.
  void set_app_font(std::vector<std::uint8_t> bytes);

  AtlasPixels& pixels() { return pixels_; }
  const AtlasPixels& pixels() const { return pixels_; }
  bool dirty() const { return pixels_.dirty(); }
  std::uint64_t generation() const { return generation_; }
  size_t glyph_count() const { return glyphs_.size(); }
  // The summed file sizes of the regular, bold, emoji (once read) and application fonts.
  size_t fixed_font_bytes() const;
  // Where the shelf packer places the next glyph, and the current shelf's height.
  std::uint32_t cursor_x() const { return cursor_x_; }
  std::uint32_t cursor_y() const { return cursor_y_; }
  std::uint32_t row_height() const { return row_height_; }
  // The top rows of the page that hold glyphs, with the gap row under them: all that is sampled.
  std::uint32_t used_rows() const { return std::min(FONT_ATLAS_SIZE, cursor_y_ + row_height_ + 1); }

 private:
  struct FamilyFonts {
    FontBytes regular;
    FontBytes bold;
    std::uint8_t regular_id = 0;
    std::uint8_t bold_id = 0;
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  struct CharKeyHash {
    size_t operator()(std::uint64_t key) const noexcept { return std::hash<std::uint64_t>{}(key); }
  };

  // A glyph in the cache with its entry (valid until the cache next changes).
  struct Found {
    GlyphKey key;
    const GlyphInfo* info;
  };
  static std::optional<GlyphKey> key_of(const std::optional<Found>& found);
  std::optional<Found> try_font(std::uint8_t font_id, char32_t c, std::uint16_t px_size);
  std::optional<Found> find_regular(char32_t c, std::uint16_t px_size);
  std::optional<Found> find_bold(char32_t c, std::uint16_t px_size);
  std::optional<Found> find_family(char32_t c, std::uint16_t px_size, bool bold, std::string_view family);
  std::optional<Found> find(char32_t c, std::uint16_t px_size, bool bold, std::optional<std::string_view> family);
  std::uint16_t char_glyph(std::uint8_t font_id, char32_t c);
  const FamilyFonts* family_fonts(std::string_view family);
  void load_emoji_font();
  bool rasterize_glyph(const GlyphKey& key);
  std::optional<GlyphInfo> place(const RasterGlyph& raster);
  void start_over();
  void insert_glyph(const GlyphKey& key, const GlyphInfo& info) { glyphs_[key] = info; }
  void insert_char_glyph(char32_t c, std::uint8_t font_id, std::uint16_t glyph_id);

  FontFaces faces_;
  AtlasPixels pixels_{FONT_ATLAS_SIZE};
  std::unordered_map<std::string, FamilyFonts, StringHash, std::equal_to<>> families_;
  std::unordered_set<std::string, StringHash, std::equal_to<>> missing_families_;
  std::unordered_map<GlyphKey, GlyphInfo, GlyphKeyHash> glyphs_;
  std::unordered_set<GlyphKey, GlyphKeyHash> refused_;
  std::unordered_map<std::uint64_t, std::uint16_t, CharKeyHash> char_glyphs_;
  FontBytes app_font_;
  std::uint32_t cursor_x_ = 1;
  std::uint32_t cursor_y_ = 1;
  std::uint32_t row_height_ = 0;
  float scale_factor_ = 1.0f;
  std::uint16_t next_font_id_ = 4;  // wider than an id, so running out of ids cannot wrap
  std::uint64_t generation_ = 0;
  bool emoji_searched_ = false;
};

}  // namespace qelt2::text
