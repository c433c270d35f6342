/*
 * Opens fonts held in memory with FreeType, maps characters to glyph indices and renders glyphs to
 * straight RGBA or 8-bit coverage. set_font only stores bytes; the first lookup or rasterisation
 * opens the face through open. Rasterising sets the face's size, takes the advance, then tries a
 * colour image and falls back to a mask. The size and the glyph slot are state of the face that
 * each call overwrites, so this order matters and pixels are copied out before the next load.
 */
#include "qelt2/text/font_faces.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <cstdlib>

#include "qelt2/core/image_resize.h"

namespace qelt2::text {

// One registered font. FreeType reads from the buffer for as long as the face is open, so the
// bytes must outlive the face; the destructor body closes it before the members are released.
struct FontFaces::Font {
  FontBytes bytes;
  std::uint32_t face_index = 0;
  FT_Face face = nullptr;
  // Set at the first attempt to open, so bytes that FreeType rejects are not parsed again on each
  // lookup.
  bool tried = false;

  ~Font() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

// The strike closest above the wanted size, else the largest: shrinking looks better than growing.
int best_strike(FT_Face face, std::uint16_t px_size) {
  // Starting from strike 0 requires at least one strike, which set_size checks first.
  int best = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    // Strike sizes are 26.6 fixed point; the shift gives whole pixels.
    const auto current = face->available_sizes[best].y_ppem >> 6;
    const auto candidate = face->available_sizes[i].y_ppem >> 6;
    const bool current_fits = current >= px_size;
    const bool candidate_fits = candidate >= px_size;
    // A strike that is large enough beats one that is not; among large enough ones the smaller
    // wins, among too small ones the larger. With strikes 20, 40 and 109, a size of 32 picks 40
    // and a size of 200 picks 109.
    if (candidate_fits != current_fits ? candidate_fits : (candidate_fits ? candidate < current : candidate > current))
      best = i;
  }
  return best;
}

// Sets the face to the pixel size; gives the factor by which a fixed strike must be scaled.
std::optional<float> set_size(FT_Face face, std::uint16_t px_size) {
  // A scalable face renders at the exact size, so its factor is 1. If setting the size fails, the
  // fixed strikes are tried.
  if (FT_IS_SCALABLE(face)) {
    if (FT_Set_Pixel_Sizes(face, 0, px_size) == 0) return 1.0f;
  }
  if (face->num_fixed_sizes <= 0) return std::nullopt;
  if (FT_Select_Size(face, best_strike(face, px_size)) != 0) return std::nullopt;
  // This field is in whole pixels already, unlike the strike table. A strike of 109 asked for at
  // 24 gives 24 / 109, about 0.22.
  const auto strike_ppem = face->size->metrics.y_ppem;
  return strike_ppem > 0 ? static_cast<float>(px_size) / strike_ppem : 1.0f;
}

// The face's size is set already: a bitmap-only face (a colour emoji font) has no units per em,
// so its advance is the strike's, scaled as its bitmaps are.
float advance_of(FT_Face face, std::uint16_t glyph_id, std::uint16_t px_size, float strike_scale) {
  FT_Fixed advance = 0;
  // Unscaled advances are in font units and keep their fraction: 1233 units at 20 pixels with 2048
  // units per em give about 12.04. A failed query counts as 0.
  if (face->units_per_EM != 0)
    return FT_Get_Advance(face, glyph_id, FT_LOAD_NO_SCALE, &advance) == 0
               ? static_cast<float>(advance) * px_size / face->units_per_EM
               : 0;
  if (FT_Get_Advance(face, glyph_id, FT_LOAD_DEFAULT, &advance) != 0) return 0;
  // Scaled advances are 16.16 fixed point, hence the division.
  return static_cast<float>(advance) / 65536.0f * strike_scale;
}

// Start of a row counted from the top. A negative pitch means the rows are stored bottom up: with
// 3 rows and a pitch of -8, row 0 starts at byte 16 and row 2 at byte 0.
const unsigned char* bitmap_row(const FT_Bitmap& bitmap, unsigned row) {
  const int pitch = bitmap.pitch;
  return pitch >= 0 ? bitmap.buffer + static_cast<size_t>(row) * pitch
                    : bitmap.buffer + static_cast<size_t>(bitmap.rows - 1 - row) * -pitch;
}

// Tests the loaded outline before rendering, so that no huge bitmap is allocated. When it is too
// large, the glyph gets its size but no pixels. Slots that already hold a bitmap pass through.
bool outline_too_large(FT_GlyphSlot slot, std::uint32_t max_extent, RasterGlyph& glyph) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  const auto width = static_cast<std::uint32_t>(std::abs(slot->metrics.width) >> 6);
  const auto height = static_cast<std::uint32_t>(std::abs(slot->metrics.height) >> 6);
  if (width <= max_extent && height <= max_extent) return false;
  glyph.width = width;
  glyph.height = height;
  return true;
}

// FreeType's colour bitmaps are premultiplied BGRA; the atlas holds straight RGBA.
std::vector<std::uint8_t> straight_rgba(const FT_Bitmap& bitmap) {
  std::vector<std::uint8_t> rgba(static_cast<size_t>(bitmap.width) * bitmap.rows * 4);
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    const unsigned char* in = bitmap_row(bitmap, r);
    // Needs at least one pixel; render_color returns earlier for empty bitmaps.
    std::uint8_t* out = &rgba[static_cast<size_t>(r) * bitmap.width * 4];
    for (unsigned c = 0; c < bitmap.width; ++c, in += 4, out += 4) {
      const unsigned alpha = in[3];
      // value × 255 / alpha, rounded, as one multiply: a division per channel dominated.
      const unsigned factor = alpha == 0 ? 0 : ((255u << 16) + alpha / 2) / alpha;
      // For alpha 128 the factor is 130560, so a stored 64 becomes 128 (127.5 rounded). The
      // product fits 32 bits even for alpha 1 and value 255, and the minimum caps channels that
      // exceed their alpha.
      const auto straight = [factor](unsigned value) {
        return static_cast<std::uint8_t>(std::min(255u, (value * factor + (1u << 15)) >> 16));
      };
      out[0] = straight(in[2]);
      out[1] = straight(in[1]);
      out[2] = straight(in[0]);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return rgba;
}

// Gives one tightly packed byte per pixel, without the row padding of the bitmap.
std::vector<std::uint8_t> coverage(const FT_Bitmap& bitmap) {
  std::vector<std::uint8_t> mask(static_cast<size_t>(bitmap.width) * bitmap.rows);
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    const unsigned char* in = bitmap_row(bitmap, r);
    // Monochrome rows hold eight pixels per byte, leftmost in the highest bit: column 10 is byte 1
    // shifted right by 5, and a set bit becomes 255.
    for (unsigned c = 0; c < bitmap.width; ++c)
      mask[static_cast<size_t>(r) * bitmap.width + c] =
          bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((in[c >> 3] >> (7 - (c & 7))) & 1) * 255 : in[c];
  }
  return mask;
}

// The colour attempt; false when the glyph has no colour image, so the outline is tried.
bool render_color(FT_Face face, std::uint16_t glyph_id, float strike_scale, std::uint32_t max_extent,
                  RasterGlyph& glyph) {
  if (!FT_HAS_COLOR(face) || FT_Load_Glyph(face, glyph_id, FT_LOAD_COLOR | FT_LOAD_NO_HINTING) != 0) return false;
  FT_GlyphSlot slot = face->glyph;
  if (outline_too_large(slot, max_extent, glyph)) return true;
  // Rendering leaves a slot that already holds a bitmap as it is. On false the glyph has not been
  // touched, so render_mask starts with only the advance filled in.
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0) return true;
  glyph.is_color = true;
  // At least one pixel, since a small strike bitmap can round away: 2 pixels at 0.22 would give 0.
  const auto scaled = [strike_scale](unsigned extent) {
    return std::max<std::uint32_t>(1, static_cast<std::uint32_t>(std::lround(extent * strike_scale)));
  };
  glyph.width = scaled(bitmap.width);
  glyph.height = scaled(bitmap.rows);
  glyph.left = static_cast<float>(slot->bitmap_left) * strike_scale;
  glyph.top = static_cast<float>(slot->bitmap_top) * strike_scale;
  // Too large to place: its size is all the caller needs.
  if (glyph.width > max_extent || glyph.height > max_extent) return true;
  glyph.pixels = straight_rgba(bitmap);
  if (glyph.width != bitmap.width || glyph.height != bitmap.rows)
    glyph.pixels = resize_lanczos3(glyph.pixels, bitmap.width, bitmap.rows, glyph.width, glyph.height);
  return true;
}

// Every early return leaves the glyph without pixels but with its advance, so a blank such as the
// space still moves the pen.
void render_mask(FT_Face face, std::uint16_t glyph_id, std::uint32_t max_extent, RasterGlyph& glyph) {
  // Loads the glyph again, replacing what the colour attempt left in the slot. Embedded bitmaps
  // are skipped so that a scalable face gives its outline.
  if (FT_Load_Glyph(face, glyph_id, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return;
  FT_GlyphSlot slot = face->glyph;
  if (outline_too_large(slot, max_extent, glyph)) return;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0) return;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return;
  glyph.pixels = coverage(bitmap);
  glyph.width = bitmap.width;
  glyph.height = bitmap.rows;
  glyph.left = static_cast<float>(slot->bitmap_left);
  glyph.top = static_cast<float>(slot->bitmap_top);
}

}  // namespace

FontFaces::FontFaces() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) == 0) library_ = library;
}

FontFaces::~FontFaces() {
  // Faces must be closed while the library exists: FT_Done_FreeType destroys the remaining ones
  // itself, and their destructors would then close them a second time.
  fonts_.clear();
  if (library_) FT_Done_FreeType(library_);
}

// Replacing an id destroys the old entry and closes its face, so a pointer obtained from open does
// not survive this call. The new bytes are not parsed until first use.
void FontFaces::set_font(std::uint8_t font_id, FontBytes bytes, std::uint32_t face_index) {
  auto font = std::make_unique<Font>();
  font->bytes = std::move(bytes);
  font->face_index = face_index;
  fonts_[font_id] = std::move(font);
}

std::size_t FontFaces::font_size_bytes(std::uint8_t font_id) const {
  const auto it = fonts_.find(font_id);
  return it != fonts_.end() && it->second->bytes ? it->second->bytes->size() : 0;
}

// Tells only that bytes are present; FreeType may still fail to open them.
bool FontFaces::has_font(std::uint8_t font_id) const {
  const auto it = fonts_.find(font_id);
  return it != fonts_.end() && it->second->bytes && !it->second->bytes->empty();
}

// Returns null for an unknown id, a missing library, empty bytes or a face that did not open.
FontFaces::Font* FontFaces::open(std::uint8_t font_id) {
  const auto it = fonts_.find(font_id);
  if (it == fonts_.end() || !library_) return nullptr;
  Font& font = *it->second;
  if (!font.tried) {
    font.tried = true;
    if (font.bytes && !font.bytes->empty())
      if (FT_New_Memory_Face(library_, font.bytes->data(), static_cast<FT_Long>(font.bytes->size()),
                             static_cast<FT_Long>(font.face_index), &font.face) != 0)
        font.face = nullptr;
  }
  return font.face ? &font : nullptr;
}

std::uint16_t FontFaces::glyph_index(std::uint8_t font_id, char32_t c) {
  Font* font = open(font_id);
  if (!font) return 0;
  const FT_UInt index = FT_Get_Char_Index(font->face, c);
  // 0 is the font's missing-glyph index and stands for "not mapped" here. A larger index is
  // dropped, not truncated, because 0x10001 would otherwise name glyph 1.
  return index > 0xFFFF ? 0 : static_cast<std::uint16_t>(index);
}

// Nothing is returned only when the font cannot be opened. A size that cannot be set gives a
// default glyph, and an oversized one gives its dimensions without pixels.
std::optional<RasterGlyph> FontFaces::rasterize(std::uint8_t font_id, std::uint16_t glyph_id, std::uint16_t px_size,
                                                std::uint32_t max_extent) {
  Font* font = open(font_id);
  if (!font) return std::nullopt;
  RasterGlyph glyph;
  const auto strike_scale = set_size(font->face, px_size);
  if (!strike_scale) return glyph;
  glyph.advance = advance_of(font->face, glyph_id, px_size, *strike_scale);
  if (!render_color(font->face, glyph_id, *strike_scale, max_extent, glyph)) render_mask(font->face, glyph_id, max_extent, glyph);
  return glyph;
}

}  // namespace qelt2::text
