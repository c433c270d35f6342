/*
 * Turns characters into glyph bitmaps packed on one square page, and into quads that point at
 * them. A lookup picks a font by family, weight and character, try_font finds the glyph and
 * rasterizes it at its first use, and place puts the bitmap on a shelf of the page. char_glyphs_
 * caches glyph ids, glyphs_ caches finished glyphs, and refused_ remembers those too large for an
 * empty page. When the page is full, start_over empties it and raises generation_, so positions
 * handed out before no longer hold.
 */
#include "qelt2/text/font_atlas.h"

#include <algorithm>
#include <utility>

#include "qelt2/core/log.h"
#include "qelt2/text/font_discovery.h"
#include "qelt2/text/installed_fonts.h"

namespace qelt2::text {

namespace {

constexpr std::string_view LOG_TARGET = "qelt2::text::font_atlas";
// A bitmap needs a one-pixel gap on both sides of its shelf.
constexpr std::uint32_t MAX_GLYPH_EXTENT = FONT_ATLAS_SIZE - 2;
// Above this extent a glyph is only reported in the log; it is still placed if the page can take
// it.
constexpr std::uint32_t OVERSIZED_GLYPH = 255;

struct CharRange {
  char32_t first;
  char32_t last;
};
// Characters that look for the emoji font before the text fonts.
constexpr CharRange EMOJI_FIRST[] = {
    {0x1F300, 0x1FAFF}, {0x2600, 0x27BF}, {0x2B50, 0x2B55}, {0x25A0, 0x25FF},
    {0x2300, 0x23FF},   {0xFE00, 0xFE0F}, {0x200D, 0x200D},
};

// Both ends of a range belong to it, so {0x200D, 0x200D} matches exactly one character.
bool is_emoji_first(char32_t c) {
  return std::any_of(std::begin(EMOJI_FIRST), std::end(EMOJI_FIRST),
                     [c](const CharRange& range) { return c >= range.first && c <= range.last; });
}

FontBytes share(std::vector<std::uint8_t> bytes) {
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// The font id fills the low 8 bits and the character sits above it: U+0041 in font 3 gives 0x4103.
// set_app_font relies on this layout when it masks with 0xFF.
std::uint64_t char_key(char32_t c, std::uint8_t font_id) { return std::uint64_t{c} << 8 | font_id; }

}  // namespace

// Loads the regular and bold fonts at once, while the emoji font waits for the first character
// that asks for it. The last call registers an empty application font, so app_font_ points to a
// byte list from then on.
FontAtlas::FontAtlas(const std::optional<std::string>& family) {
  auto [regular, bold] = font_discovery::find_fonts(family);
  faces_.set_font(REGULAR_FONT_ID, share(std::move(regular.bytes)), regular.face_index);
  faces_.set_font(BOLD_FONT_ID, share(std::move(bold.bytes)), bold.face_index);
  set_app_font({});
}

void FontAtlas::load_emoji_font() {
  // The flag is set before the search, so a search that finds nothing is not repeated.
  if (std::exchange(emoji_searched_, true)) return;
  auto emoji = font_discovery::find_emoji_font();
  if (emoji.bytes.empty()) qelt2::log::logger(LOG_TARGET).warn("No emoji font found — emoji will not render");
  faces_.set_font(EMOJI_FONT_ID, share(std::move(emoji.bytes)), emoji.face_index);
}

void FontAtlas::set_app_font(std::vector<std::uint8_t> bytes) {
  // Compares contents, so setting the same font again keeps its cached glyphs.
  if (app_font_ && *app_font_ == bytes) return;
  app_font_ = share(std::move(bytes));
  faces_.set_font(APP_FONT_ID, app_font_, 0);
  // Glyph ids and bitmaps of the previous application font mean nothing in the new one.
  std::erase_if(char_glyphs_, [](const auto& entry) { return (entry.first & 0xFF) == APP_FONT_ID; });
  // Only the entries go; the room their bitmaps took on the page comes back at the next
  // start_over.
  std::erase_if(glyphs_, [](const auto& entry) { return entry.first.font_id == APP_FONT_ID; });
  std::erase_if(refused_, [](const GlyphKey& key) { return key.font_id == APP_FONT_ID; });
}

const GlyphInfo* FontAtlas::glyph_info(const GlyphKey& key) const {
  const auto it = glyphs_.find(key);
  return it == glyphs_.end() ? nullptr : &it->second;
}

void FontAtlas::insert_char_glyph(char32_t c, std::uint8_t font_id, std::uint16_t glyph_id) {
  char_glyphs_[char_key(c, font_id)] = glyph_id;
}

std::uint16_t FontAtlas::char_glyph(std::uint8_t font_id, char32_t c) {
  const auto it = char_glyphs_.find(char_key(c, font_id));
  if (it != char_glyphs_.end()) return it->second;
  const std::uint16_t glyph_id = faces_.glyph_index(font_id, c);
  // Glyph id 0, meaning the font lacks the character, is cached too, so a miss costs one font
  // lookup.
  insert_char_glyph(c, font_id, glyph_id);
  return glyph_id;
}

std::optional<GlyphKey> FontAtlas::key_of(const std::optional<Found>& found) {
  if (!found) return std::nullopt;
  return found->key;
}

// Gives nothing when the font is not loaded, lacks the character or cannot supply a bitmap, so
// callers can move on to their next font. The returned info points into glyphs_ and must be used
// before another lookup, which may start the page over and clear that map.
std::optional<FontAtlas::Found> FontAtlas::try_font(std::uint8_t font_id, char32_t c, std::uint16_t px_size) {
  if (font_id == EMOJI_FONT_ID) load_emoji_font();
  if (!faces_.has_font(font_id)) return std::nullopt;
  const std::uint16_t glyph_id = char_glyph(font_id, c);
  if (glyph_id == 0) return std::nullopt;
  const GlyphKey key{glyph_id, px_size, font_id};
  auto it = glyphs_.find(key);
  if (it == glyphs_.end()) {
    if (!rasterize_glyph(key)) return std::nullopt;
    it = glyphs_.find(key);
  }
  return Found{key, &it->second};
}

std::optional<FontAtlas::Found> FontAtlas::find_regular(char32_t c, std::uint16_t px_size) {
  // The emoji font gets the first try, but a character it lacks, say U+2605 from the range 0x2600
  // to 0x27BF, still goes through the chain below.
  if (is_emoji_first(c))
    if (auto found = try_font(EMOJI_FONT_ID, c, px_size)) return found;
  constexpr std::uint8_t CHAIN[] = {REGULAR_FONT_ID, APP_FONT_ID, EMOJI_FONT_ID};
  for (const std::uint8_t font_id : CHAIN)
    if (auto found = try_font(font_id, c, px_size)) return found;
  // Only a character that no font of the chain has is drawn from the system's font for it,
  // which this atlas opens at its first use.
  if (std::any_of(std::begin(CHAIN), std::end(CHAIN),
                  [&](std::uint8_t font_id) { return faces_.has_font(font_id) && char_glyph(font_id, c) != 0; }))
    return std::nullopt;
  const auto installed = installed_fonts::font_for_char(c);
  if (!installed) return std::nullopt;
  // Several characters can share one installed font, so it is registered only when its id is new
  // to this atlas.
  if (!faces_.has_font(installed->font_id)) faces_.set_font(installed->font_id, installed->bytes, installed->face_index);
  return try_font(installed->font_id, c, px_size);
}

// The emoji preference applies in find_regular, so an emoji-first character that the bold font has
// is drawn from the bold font.
std::optional<FontAtlas::Found> FontAtlas::find_bold(char32_t c, std::uint16_t px_size) {
  if (auto found = try_font(BOLD_FONT_ID, c, px_size)) return found;
  return find_regular(c, px_size);
}

const FontAtlas::FamilyFonts* FontAtlas::family_fonts(std::string_view family) {
  if (const auto it = families_.find(family); it != families_.end()) return &it->second;
  if (missing_families_.contains(family)) return nullptr;
  // A family that cannot be had is remembered, so it costs one search and one warning, not
  // one per character per frame.
  auto& logger = qelt2::log::logger(LOG_TARGET);
  // A family takes two ids, regular and bold, and both must stay below FIRST_FONT_ID, where the
  // installed fonts begin. The last pair that fits is FIRST_FONT_ID - 2 and FIRST_FONT_ID - 1.
  if (next_font_id_ + 1 >= installed_fonts::FIRST_FONT_ID) {
    logger.warn("Font family '{}' not loaded: no font ids left, falling back to primary", family);
    missing_families_.emplace(family);
    return nullptr;
  }
  const std::optional<std::string> name{std::string(family)};
  auto [regular, bold] = font_discovery::find_fonts(name);
  if (regular.bytes.empty()) {
    logger.warn("Font family '{}' not found, falling back to primary", family);
    missing_families_.emplace(family);
    return nullptr;
  }
  FamilyFonts fonts{share(std::move(regular.bytes)), share(std::move(bold.bytes)),
                    static_cast<std::uint8_t>(next_font_id_), static_cast<std::uint8_t>(next_font_id_ + 1)};
  faces_.set_font(fonts.regular_id, fonts.regular, regular.face_index);
  faces_.set_font(fonts.bold_id, fonts.bold, bold.face_index);
  // Ids advance only after a family has loaded, so a missing family uses none up.
  next_font_id_ += 2;
  return &families_.emplace(*name, std::move(fonts)).first->second;
}

std::optional<FontAtlas::Found> FontAtlas::find_family(char32_t c, std::uint16_t px_size, bool bold,
                                                       std::string_view family) {
  if (const FamilyFonts* fonts = family_fonts(family)) {
    // A family without a bold face shows bold text in its own regular face before the default bold
    // font is considered.
    const bool use_bold = bold && !fonts->bold->empty();
    if (auto found = try_font(use_bold ? fonts->bold_id : fonts->regular_id, c, px_size)) return found;
  }
  // The fallback is made per character, so one missing character does not take the rest of the
  // text out of the family.
  return bold ? find_bold(c, px_size) : find_regular(c, px_size);
}

std::optional<FontAtlas::Found> FontAtlas::find(char32_t c, std::uint16_t px_size, bool bold,
                                                std::optional<std::string_view> family) {
  if (family) return find_family(c, px_size, bold, *family);
  return bold ? find_bold(c, px_size) : find_regular(c, px_size);
}

std::optional<GlyphKey> FontAtlas::glyph_for_char(char32_t c, std::uint16_t px_size) {
  return key_of(find_regular(c, px_size));
}

std::optional<GlyphKey> FontAtlas::bold_glyph_for_char(char32_t c, std::uint16_t px_size) {
  return key_of(find_bold(c, px_size));
}

std::optional<GlyphKey> FontAtlas::lookup(char32_t c, std::uint16_t px_size, bool bold,
                                          std::optional<std::string_view> family) {
  return key_of(find(c, px_size, bold, family));
}

float FontAtlas::advance_for_char(char32_t c, std::uint16_t px_size, bool bold,
                                  std::optional<std::string_view> family) {
  const auto found = find(c, px_size, bold, family);
  // A character without a glyph measures 0, in step with push_glyph, which leaves the pen where it
  // was. Letter spacing is not part of this value.
  return found ? found->info->advance : 0.0f;
}

void FontAtlas::push_glyph(char32_t c, std::uint16_t px_size, bool bold, std::optional<std::string_view> family,
                           float line_y, float& pen_x, std::vector<GlyphQuad>& quads, float letter_spacing) {
  const auto found = find(c, px_size, bold, family);
  if (!found) return;
  const GlyphInfo& info = *found->info;
  // A blank glyph such as a space adds no quad but still moves the pen. The baseline lies px_size
  // below line_y: with line_y 10, px_size 16 and offset_y 12 the bitmap's top is at 14.
  if (info.width != 0 && info.height != 0)
    quads.push_back(GlyphQuad{pen_x + info.offset_x, line_y + px_size - info.offset_y, info});
  pen_x += info.advance + letter_spacing;
}

// True means that glyphs_ now holds the key, which try_font relies on when it looks the key up
// again. A failure of the rasterizer itself is not remembered, so the next lookup tries again.
bool FontAtlas::rasterize_glyph(const GlyphKey& key) {
  if (refused_.contains(key)) return false;
  const auto raster = faces_.rasterize(key.font_id, key.glyph_id, key.px_size, MAX_GLYPH_EXTENT);
  if (!raster) return false;
  if (raster->width == 0 || raster->height == 0) {
    // An empty bitmap takes no room on the page; the entry keeps just the advance.
    insert_glyph(key, GlyphInfo{.advance = raster->advance});
    return true;
  }
  if (raster->width > OVERSIZED_GLYPH || raster->height > OVERSIZED_GLYPH)
    qelt2::log::logger(LOG_TARGET).warn("font_atlas: oversized glyph gid={} font_index={} size={}px → {}x{} px",
                                        key.glyph_id, key.font_id, key.px_size, raster->width, raster->height);
  if (raster->pixels.empty()) {
    // Larger than an empty page: it can never be placed, so it is refused once and remembered.
    qelt2::log::logger(LOG_TARGET).warn("Font atlas full");
    refused_.insert(key);
    return false;
  }
  auto info = place(*raster);
  if (!info) {
    qelt2::log::logger(LOG_TARGET).warn("Font atlas full");
    // The whole page is given up, not single glyphs, and the same bitmap is then placed on the
    // empty page. The new entry must be inserted after this, or the clearing would remove it.
    start_over();
    info = place(*raster);
    if (!info) return false;
  }
  insert_glyph(key, *info);
  return true;
}

// Cached glyph ids and refusals stay, since they do not depend on what is on the page. The cursor
// starts at 1 to leave a gap along the page's edge.
void FontAtlas::start_over() {
  glyphs_.clear();
  pixels_.clear();
  cursor_x_ = 1;
  cursor_y_ = 1;
  row_height_ = 0;
  ++generation_;
}

std::optional<GlyphInfo> FontAtlas::place(const RasterGlyph& raster) {
  const std::uint32_t width = raster.width;
  const std::uint32_t height = raster.height;
  // Closes the shelf when the bitmap and its right gap do not fit. After a shelf at y 1 with
  // height 20 the next begins at 22, leaving row 21 blank. A bitmap of MAX_GLYPH_EXTENT exactly
  // fills a new shelf: 1 + (size - 2) + 1 equals the size.
  if (cursor_x_ + width + 1 > FONT_ATLAS_SIZE) {
    cursor_y_ += row_height_ + 1;
    cursor_x_ = 1;
    row_height_ = 0;
  }
  if (cursor_y_ + height + 1 > FONT_ATLAS_SIZE || width > MAX_GLYPH_EXTENT) return std::nullopt;
  const std::uint32_t x = cursor_x_;
  const std::uint32_t y = cursor_y_;
  const size_t pixel_bytes = raster.is_color ? 4 : 1;
  for (std::uint32_t i = 0; i < height; ++i) {
    std::uint8_t* out = pixels_.at(x, y + i);
    for (std::uint32_t j = 0; j < width; ++j, out += 4) {
      const size_t source = (static_cast<size_t>(i) * width + j) * pixel_bytes;
      // A pixel beyond the end of a short buffer is skipped, so the page keeps what it had there.
      if (source + pixel_bytes > raster.pixels.size()) continue;
      if (raster.is_color) {
        std::copy_n(&raster.pixels[source], 4, out);
      } else {
        // A one-byte pixel is coverage: it becomes white with that alpha, so 128 is stored as 255,
        // 255, 255, 128 and shares the four-byte layout of color glyphs.
        out[0] = out[1] = out[2] = 255;
        out[3] = raster.pixels[source];
      }
    }
  }
  // With the gap rows around it, which a sample at the glyph's very edge may reach.
  pixels_.mark_dirty(y - 1, height + 2);
  cursor_x_ += width + 1;
  // The tallest bitmap so far sets how far down the next shelf starts.
  row_height_ = std::max(row_height_, height);
  constexpr float SIZE = FONT_ATLAS_SIZE;
  // Position and extent are given first as fractions of the page and then, for the extent, in
  // pixels.
  return GlyphInfo{x / SIZE,      y / SIZE,    width / SIZE,   height / SIZE, width,
                   height,        raster.left, raster.top,     raster.advance, raster.is_color};
}

// Counts the four fixed slots only; fonts loaded for named families or taken from the system are
// left out.
size_t FontAtlas::fixed_font_bytes() const {
  size_t bytes = 0;
  for (const std::uint8_t id : {REGULAR_FONT_ID, BOLD_FONT_ID, EMOJI_FONT_ID, APP_FONT_ID}) {
    bytes += faces_.font_size_bytes(id);
  }
  return bytes;
}

}  // namespace qelt2::text
