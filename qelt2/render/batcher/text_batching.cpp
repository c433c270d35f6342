/*
 * Turns text, caret and selection commands into quads, with glyph layout and measuring supplied by
 * a GlyphRunSource. A text command fetches its run from the cache or lays it out, measures the
 * ink, places the run in its box and emits the shadow, the glyphs and then any decoration. Carets
 * and selections measure the text before a byte offset and become plain rectangles. The source
 * works in device pixels and the emitted quads are logical, so sizes are multiplied by the scale
 * factor on the way in and divided by it on the way out.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "qelt2/core/fatal.h"
#include "qelt2/core/saturating.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/batcher/batcher.h"

namespace qelt2::render::batcher {

namespace {

using display_list::Point;
using display_list::Rect;
using display_list::TextDecoration;

// The product is limited to the 16-bit range before the cast: size 14 at scale 2 gives 28.
std::uint16_t device_px(float font_size, float scale_factor) {
  return saturating_cast<std::uint16_t>(clamp_safe(font_size * scale_factor, 0.0f, 65535.0f));
}

// Raises the size to at least 1, so tiny text is never laid out at size 0.
std::uint16_t text_px(float font_size, float scale_factor) {
  return std::max<std::uint16_t>(device_px(font_size, scale_factor), 1);
}

// An absent family maps to 0; the XOR moves a name whose hash is 0 off that value.
std::uint64_t family_hash(const std::optional<std::string>& family) {
  if (!family) return 0;
  return std::hash<std::string_view>{}(*family) ^ 0x5bd1e9955bd1e995ull;
}

// Counts the characters before a byte offset that must lie on a character boundary.
std::size_t chars_before(std::string_view text, std::size_t offset) {
  // The range test comes first, so the boundary test never sees an offset past the end.
  if (offset > text.size() || !utf8::is_char_boundary(text, offset))
    fatal("Batcher: text offset is not on a character boundary");
  return utf8::char_count(text.substr(0, offset));
}

// Starts inverted, so the first glyph sets all four sides. With no glyph added, width and height
// are negative infinity, which fails the "> 0" tests made by the callers.
struct InkBox {
  float min_x = INFINITY;
  float min_y = INFINITY;
  float max_x = -INFINITY;
  float max_y = -INFINITY;
  float width() const { return max_x - min_x; }
  float height() const { return max_y - min_y; }
};

// Takes glyphs in device pixels and returns logical bounds. Glyphs without a bitmap are skipped,
// as they would widen the box without showing ink.
InkBox ink_box(const std::vector<text::GlyphQuad>& glyphs, float scale) {
  InkBox box;
  for (const text::GlyphQuad& q : glyphs) {
    const text::GlyphInfo& g = q.glyph;
    if (g.width == 0 || g.height == 0) continue;
    box.min_x = std::min(box.min_x, q.x / scale);
    box.min_y = std::min(box.min_y, q.y / scale);
    box.max_x = std::max(box.max_x, (q.x + static_cast<float>(g.width)) / scale);
    box.max_y = std::max(box.max_y, (q.y + static_cast<float>(g.height)) / scale);
  }
  return box;
}

// Places the run by its ink box, not by font metrics.
Point run_origin(const Rect& box, display_list::TextAlign align, const InkBox& ink) {
  Point origin{box.x, box.y};
  const float ink_w = ink.width();
  const float ink_h = ink.height();
  // Bits 2 and 3 choose the vertical place: 0 top, 8 bottom, 4 and 12 middle. Subtracting min_y
  // puts the ink, not the line, at that place: with box y 20, height 30 and ink 3..15, middle
  // gives 20 + 9 - 3 = 26. A blank run or a box without height keeps box.y.
  if (ink_h > 0 && box.height > 0) {
    switch (align & 0b1100) {
      case 0: origin.y = box.y - ink.min_y; break;
      case 8: origin.y = box.y + box.height - ink_h - ink.min_y; break;
      default: origin.y = box.y + (box.height - ink_h) * 0.5f - ink.min_y; break;
    }
  }
  // Text as wide as its box or wider stays at the left edge, so it does not spill out on that
  // side. For box x 10, width 100 and ink 0..18, centring gives 51 and right alignment 92.
  if (ink_w > 0 && box.width > ink_w) {
    switch (align & 0b11) {
      case 1: origin.x = box.x + (box.width - ink_w) * 0.5f - ink.min_x; break;
      case 2: origin.x = box.x + box.width - ink_w - ink.min_x; break;
      default: break;
    }
  }
  return origin;
}

}  // namespace

// The entry stays put for the rest of the build: eviction only runs before the commands.
const std::vector<text::GlyphQuad>& Batcher::glyph_run(
    const DrawCommand::Text& c, std::uint16_t px_size, GlyphRunSource& glyphs) {
  // The key holds the scaled width and spacing passed to the layout, so a new scale factor doesn't
  // pick up runs laid out for the old one.
  const float s = scale_factor_;
  const bool bold = c.weight >= 700;
  const GlyphRunKey key{std::hash<std::string_view>{}(c.text), family_hash(c.family),
                        c.box.width * s, c.letter_spacing * s, px_size, bold};
  auto it = glyph_runs_.find(key);
  if (it == glyph_runs_.end()) {
    auto run = std::make_shared<const std::vector<text::GlyphQuad>>(glyphs.glyphs_for_run(
        c.text, px_size, bold, c.box.width * s, c.letter_spacing * s, c.family));
    it = glyph_runs_.emplace(key, GlyphRun{std::move(run), frame_}).first;
  }
  // A hit must renew the stamp too, or a run in constant use would be evicted.
  it->second.last_used = frame_;
  return *it->second.glyphs;
}

// Keeps runs used in the given frame or the one before: at frame 5, a stamp of 4 stays and 3 goes.
// Frame 0 is handled apart because the unsigned subtraction would wrap and drop everything.
void Batcher::evict_glyph_runs(std::uint64_t frame) {
  const std::uint64_t oldest = frame == 0 ? 0 : frame - 1;
  std::erase_if(glyph_runs_, [oldest](const auto& entry) { return entry.second.last_used < oldest; });
}

// Draws the whole run in one colour at a logical origin, so the same run serves for both shadow
// and text. The first data value marks a colour glyph.
void Batcher::emit_glyphs(const std::vector<text::GlyphQuad>& glyphs, Point origin,
                          const Color& color) {
  const float s = scale_factor_;
  for (const text::GlyphQuad& q : glyphs) {
    const text::GlyphInfo& g = q.glyph;
    if (g.width == 0 || g.height == 0) continue;
    const Rect quad{origin.x + q.x / s, origin.y + q.y / s, static_cast<float>(g.width) / s,
                    static_cast<float>(g.height) / s};
    emit_quad({.corners = display_list::corners_of(quad),
               .uv0 = {g.uv_x, g.uv_y},
               .uv1 = {g.uv_x + g.uv_w, g.uv_y + g.uv_h},
               .colors = {color, color, color, color},
               .data = {g.is_color ? 1.0f : 0.0f, 0, 0, 0}});
  }
}

void Batcher::add(const DrawCommand::Text& c, GlyphRunSource& glyphs) {
  if (c.text.empty()) return;
  const auto& run = glyph_run(c, text_px(c.font_size, scale_factor_), glyphs);
  const InkBox ink = ink_box(run, scale_factor_);
  const Point origin = run_origin(c.box, c.align, ink);
  batch_for(BatchKind::Text, std::nullopt, c.clip);
  // The shadow is emitted first so that the text lies over it.
  if (c.shadow.present)
    emit_glyphs(run, {origin.x + c.shadow.dx, origin.y + c.shadow.dy}, c.shadow.color);
  emit_glyphs(run, origin, c.color);
  // Blank runs have a negative infinite width and get no decoration.
  if (ink.width() > 0 && c.decoration != TextDecoration::None) {
    // Size 20 gives a thickness of 1.4; size 14 would give 0.98 and is raised to 1.
    const float thickness = std::fmax(c.font_size * 0.07f, 1.0f);
    const float y = c.decoration == TextDecoration::Underline ? origin.y + ink.height() + 2
                                                              : origin.y + ink.height() * 0.5f;
    batch_for(BatchKind::Rect, std::nullopt, c.clip);
    add_rect({origin.x, y, ink.width(), thickness}, c.color, {}, Color{}, 0);
  }
}

void Batcher::add(const DrawCommand::Caret& c, GlyphRunSource& glyphs) {
  // An offset past the end puts the caret after the last character; one inside a character still
  // ends in the fatal check of chars_before.
  const std::size_t offset = std::min(c.offset, c.text.size());
  const std::size_t count = chars_before(c.text, offset);
  const float width = glyphs.measure_line(c.text, device_px(c.font_size, scale_factor_), count,
                                          c.weight >= 600, c.family) /
                      scale_factor_;
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  add_rect({c.x + width, c.y, 1.5f, c.height}, c.color, {}, Color{}, 0);
}

void Batcher::add(const DrawCommand::Selection& c, GlyphRunSource& glyphs) {
  const std::uint16_t px = text_px(c.font_size, scale_factor_);
  // Maps a byte offset to a logical x. Offsets are not clamped here, so one past the end is fatal.
  const auto x_at = [&](std::size_t offset) {
    return c.x + glyphs.measure_line(c.text, px, chars_before(c.text, offset), false, c.family) /
                     scale_factor_;
  };
  const float x_start = x_at(c.start);
  const float x_end = x_at(c.end);
  batch_for(BatchKind::Rect, std::nullopt, c.clip);
  // An empty range, or ends that measure the same, still shows as a bar one pixel wide.
  add_rect({x_start, c.y, std::fmax(x_end - x_start, 1.0f), c.height}, c.color,
           display_list::CornerRadii::all(2), Color{}, 0);
}

}  // namespace qelt2::render::batcher
