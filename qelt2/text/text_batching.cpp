/*
 * Turns text into rectangles to draw: glyph sprites, an underline or line-through, carets and
 * selections. Glyph quads come from the run cache in device pixels; batch_text measures their ink,
 * derives one origin in the box from it, and places shadow, text and decoration by that origin.
 * Results are in logical pixels, so device values are divided by the scale factor on the way out.
 * Carets and selections bypass the run cache and ask the atlas for the width of a text prefix.
 */
#include "qelt2/text/text_batching.h"

#include <algorithm>
#include <limits>

#include "qelt2/core/utf8.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/px_size.h"

namespace qelt2::text {

namespace {

constexpr float CARET_WIDTH = 1.5f;
constexpr float SELECTION_RADIUS = 2;
constexpr float DECORATION_THICKNESS = 0.07f;
constexpr float UNDERLINE_GAP = 2;

// The drawn pixels' bounds in logical pixels; negative extents when nothing is drawn.
struct InkBox {
  float min_x = std::numeric_limits<float>::max();
  float min_y = std::numeric_limits<float>::max();
  float max_x = std::numeric_limits<float>::lowest();
  float max_y = std::numeric_limits<float>::lowest();
  float width() const { return max_x - min_x; }
  float height() const { return max_y - min_y; }
};

// Quads without pixels, such as those of spaces, are skipped, since they would stretch the bounds
// past what is drawn.
InkBox ink_of(const std::vector<GlyphQuad>& quads, float scale) {
  InkBox ink;
  for (const auto& quad : quads) {
    if (quad.glyph.width == 0 || quad.glyph.height == 0) continue;
    ink.min_x = std::min(ink.min_x, quad.x);
    ink.min_y = std::min(ink.min_y, quad.y);
    ink.max_x = std::max(ink.max_x, quad.x + quad.glyph.width);
    ink.max_y = std::max(ink.max_y, quad.y + quad.glyph.height);
  }
  // With no inked quad the sentinels go back undivided; their negative extents make origin_of keep
  // the box's corner and decoration_of return nothing.
  if (ink.width() < 0) return ink;
  // Dividing by the (positive) scale keeps the order, so the bounds are scaled once per run.
  return InkBox{ink.min_x / scale, ink.min_y / scale, ink.max_x / scale, ink.max_y / scale};
}

// Text is placed by its ink, not by font metrics; left-aligned text keeps the box's edge.
Point origin_of(const Rect& box, std::uint8_t align, const InkBox& ink) {
  Point origin{box.x, box.y};
  const std::uint8_t vertical = align & 0b1100;
  // A box of height 0 keeps its top as the origin. With box y 20, height 60 and ink 15 tall
  // starting at 4, bottom gives 20 + 60 - 15 - 4 = 61, so the ink spans 65 to 80. Both vertical
  // bits together count as middle.
  if (ink.height() > 0 && box.height > 0) {
    if (vertical == ALIGN_BOTTOM) origin.y = box.y + box.height - ink.height() - ink.min_y;
    else if (vertical != 0) origin.y = box.y + (box.height - ink.height()) * 0.5f - ink.min_y;
    else origin.y = box.y - ink.min_y;
  }
  const std::uint8_t horizontal = align & 0b11;
  // Ink that fills or exceeds the box stays at the left edge instead of spilling out on both
  // sides.
  if (ink.width() > 0 && box.width > ink.width()) {
    if (horizontal == ALIGN_CENTER) origin.x = box.x + (box.width - ink.width()) * 0.5f - ink.min_x;
    else if (horizontal == ALIGN_RIGHT) origin.x = box.x + box.width - ink.width() - ink.min_x;
  }
  return origin;
}

void emit_sprites(const std::vector<GlyphQuad>& quads, Point origin, const Color& color, float scale,
                  std::vector<GlyphSprite>& out) {
  for (const auto& quad : quads) {
    const GlyphInfo& g = quad.glyph;
    if (g.width == 0 || g.height == 0) continue;
    out.push_back(GlyphSprite{{origin.x + quad.x / scale, origin.y + quad.y / scale, g.width / scale, g.height / scale},
                              g.uv_x, g.uv_y, g.uv_x + g.uv_w, g.uv_y + g.uv_h, color, g.is_color});
  }
}

std::optional<TextRect> decoration_of(const TextRun& run, Point origin, const InkBox& ink) {
  if (ink.width() <= 0 || run.decoration == DECORATION_NONE) return std::nullopt;
  // Size 20 gives 1.4 pixels; size 14 gives 0.98, which is raised to 1.
  const float thickness = std::max(run.font_size * DECORATION_THICKNESS, 1.0f);
  // Measured from the ink's top, so the line sits under (or through) the drawn glyphs.
  const float ink_top = origin.y + ink.min_y;
  const float y = run.decoration == DECORATION_UNDERLINE ? ink_top + ink.height() + UNDERLINE_GAP
                                                         : ink_top + ink.height() * 0.5f;
  return TextRect{{origin.x, y, ink.width(), thickness}, run.color, 0};
}

// Characters before a byte offset, which is clamped to the text and to a character start.
size_t chars_before(std::string_view text, size_t offset) {
  // In "aжb" offset 2 falls inside ж, so it moves back to 1 and one character is counted.
  return utf8::char_count(text.substr(0, utf8::floor_char_boundary(text, std::min(offset, text.size()))));
}

// Glyphs are drawn bold from this weight on; carets measure with the same face.
bool is_bold(std::uint32_t weight) { return weight >= 700; }

// Shared by batch_text and keep_run: with differing keys, marking a run would miss the entry its
// layout is stored under.
GlyphRunKey run_key(const TextRun& run, float scale) {
  return {run.text, run.family, run.box.width * scale, run.letter_spacing * scale, px_size_for(run.font_size, scale),
          is_bold(run.weight)};
}

}  // namespace

void batch_text(const TextRun& run, const TextBatchContext& context, TextGeometry& out) {
  // Cleared before the early return, so that an `out` reused for an empty text does not keep the
  // previous command's line.
  out.decoration.reset();
  if (run.text.empty()) return;
  const float scale = context.scale_factor;
  const GlyphRun& glyphs = context.runs.run(context.atlas, run_key(run, scale), context.frame);
  const InkBox ink = ink_of(*glyphs, scale);
  const Point origin = origin_of(run.box, run.align, ink);
  if (run.shadow)
    emit_sprites(*glyphs, {origin.x + run.shadow->dx, origin.y + run.shadow->dy}, run.shadow->color, scale,
                 out.sprites);
  emit_sprites(*glyphs, origin, run.color, scale, out.sprites);
  out.decoration = decoration_of(run, origin, ink);
}

void keep_run(const TextRun& run, const TextBatchContext& context) {
  context.runs.mark_used(run_key(run, context.scale_factor), context.frame);
}

TextRect caret_rect(const TextLine& line, size_t offset, std::uint32_t weight, FontAtlas& atlas,
                    float scale_factor) {
  const float width = atlas.measure_line(line.text, device_px_size(line.font_size, scale_factor),
                                         chars_before(line.text, offset), is_bold(weight), line.family) /
                      scale_factor;
  return TextRect{{line.x + width, line.y, CARET_WIDTH, line.height}, line.color, 0};
}

TextRect selection_rect(const TextLine& line, size_t start, size_t end, FontAtlas& atlas, float scale_factor,
                        std::uint32_t weight) {
  const std::uint16_t px_size = px_size_for(line.font_size, scale_factor);
  const auto x_at = [&](size_t offset) {
    return line.x +
           atlas.measure_line(line.text, px_size, chars_before(line.text, offset), is_bold(weight), line.family) /
                           scale_factor;
  };
  // The left edge comes from `start`, so the offsets are expected in order; equal ones give the 1
  // pixel minimum.
  const float left = x_at(start);
  const float right = x_at(end);
  return TextRect{{left, line.y, std::max(right - left, 1.0f), line.height}, line.color, SELECTION_RADIUS};
}

}  // namespace qelt2::text
