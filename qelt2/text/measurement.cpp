/*
 * Measures text by summing the atlas's glyph advances, and finds the character under a position by
 * walking the same advances. The `FontAtlas` methods work in device pixels; `AtlasMeasurer` wraps
 * them for callers in logical pixels, scaling size and position on the way in and widths on the
 * way out.
 */
#include "qelt2/text/measurement.h"

#include "qelt2/core/utf8.h"
#include "qelt2/text/px_size.h"

namespace qelt2::text {

float FontAtlas::measure_line(std::string_view text, std::uint16_t px_size, size_t max_chars, bool bold,
                              std::optional<std::string_view> family) {
  float width = 0;
  for (size_t offset = 0, index = 0; offset < text.size() && index < max_chars; ++index)
    width += advance_for_char(utf8::decode_at(text, offset), px_size, bold, family);
  return width;
}

// A glyph's left half gives its own index and its right half the next one: with advances of 10, x
// = 4 gives 0 and x = 5 gives 1. Characters without a glyph take no width but still count in the
// index, so trailing ones are left out of the result. The regular face is used throughout.
size_t FontAtlas::index_at_x(std::string_view text, std::uint16_t px_size, std::optional<std::string_view> family,
                             float x) {
  float sum = 0;
  size_t result = 0;
  for (size_t offset = 0, index = 0; offset < text.size(); ++index) {
    const auto found = find(utf8::decode_at(text, offset), px_size, false, family);
    if (!found) continue;
    const float advance = found->info->advance;
    if (sum + advance * 0.5f > x) return index;
    sum += advance;
    result = index + 1;
  }
  return result;
}

namespace {

class AtlasMeasurer final : public TextMeasurer {
 public:
  explicit AtlasMeasurer(SharedFontAtlas atlas) : atlas_(std::move(atlas)) {}

  float measure(std::string_view text, size_t max_chars, float font_size) override {
    return measure_with_font(text, max_chars, false, std::nullopt, font_size);
  }

  float measure_with_font(std::string_view text, size_t max_chars, bool bold, std::optional<std::string_view> family,
                          float font_size) override {
    // Held across both steps, so the scale that picks the pixel size also divides the width: at
    // scale 2, size 14 is measured at 28 and halved.
    auto atlas = atlas_->lock();
    const float scale = atlas->scale_factor();
    return atlas->measure_line(text, px_size_for(font_size, scale), max_chars, bold, family) / scale;
  }

  size_t index_at_x(std::string_view text, float font_size, float x) override {
    return index_at_x_with_font(text, std::nullopt, font_size, x);
  }

  size_t index_at_x_with_font(std::string_view text, std::optional<std::string_view> family, float font_size,
                              float x) override {
    auto atlas = atlas_->lock();
    const float scale = atlas->scale_factor();
    return atlas->index_at_x(text, px_size_for(font_size, scale), family, x * scale);
  }

 private:
  SharedFontAtlas atlas_;
};

}  // namespace

std::shared_ptr<TextMeasurer> make_text_measurer(SharedFontAtlas atlas) {
  return std::make_shared<AtlasMeasurer>(std::move(atlas));
}

}  // namespace qelt2::text
