/*
 * Places a text's glyphs line by line, breaking at newlines and, given a positive width, between
 * words or inside a word too long for a line. Characters gather in `word` until a space, a
 * newline, an overflow or the end of the text settles which line they belong to; emitting them
 * moves `pen_x`.
 */
#include <cmath>

#include "qelt2/core/utf8.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/line_metrics.h"

namespace qelt2::text {

namespace {

constexpr float MIN_LETTER_SPACING = 0.01f;
// Widths summed glyph by glyph may exceed the box by rounding; this much slack still fits.
constexpr float WRAP_SLACK = 64.0f * 1.1920929e-7f;

struct PendingChar {
  char32_t c;
  float width;
};

}  // namespace

std::vector<GlyphQuad> FontAtlas::glyphs_for_run(std::string_view text, std::uint16_t px_size, bool bold,
                                                 float max_width, float letter_spacing,
                                                 std::optional<std::string_view> family) {
  const float spacing = std::fabs(letter_spacing) < MIN_LETTER_SPACING ? 0.0f : letter_spacing;
  const float line_height = text::line_height(px_size);
  const float limit = max_width + std::fabs(max_width) * WRAP_SLACK;
  const bool wraps = max_width > 0;

  std::vector<GlyphQuad> quads;
  std::vector<PendingChar> word;
  float pen_x = 0;
  float line_y = 0;
  float word_width = 0;
  const auto emit = [&](char32_t c) { push_glyph(c, px_size, bold, family, line_y, pen_x, quads, spacing); };
  const auto emit_word = [&](size_t count) {
    for (size_t i = 0; i < count; ++i) emit(word[i].c);
  };
  const auto new_line = [&] {
    pen_x = 0;
    line_y += line_height;
  };

  for (size_t offset = 0; offset < text.size();) {
    const char32_t c = utf8::decode_at(text, offset);
    if (c == U' ') {
      emit_word(word.size());
      word.clear();
      // Spaces are placed without a width check, so one may pass the limit; the word after it then
      // wraps.
      emit(c);
      word_width = 0;
    } else if (c == U'\n') {
      emit_word(word.size());
      word.clear();
      new_line();
      word_width = 0;
    } else {
      const float width = advance_for_char(c, px_size, bold, family) + spacing;
      word.push_back({c, width});
      word_width += width;
      if (!wraps) continue;
      // Moves the whole pending word: with limit 100, pen 80 and word 25, it starts the next line.
      // At pen 0 a break would only leave an empty line.
      if (pen_x > 0 && pen_x + word_width > limit) new_line();
      // With limit 100 and glyphs of 30, the fourth makes 120: three are emitted and the fourth
      // begins the next line. A single glyph wider than the limit stays where it is.
      if (word_width > limit && word.size() >= 2) {
        emit_word(word.size() - 1);
        new_line();
        word.erase(word.begin(), word.end() - 1);
        word_width = word.front().width;
      }
    }
  }
  emit_word(word.size());
  return quads;
}

}  // namespace qelt2::text
