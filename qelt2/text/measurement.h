#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/core/guarded.h"
#include "qelt2/text/font_atlas.h"
#include "qelt2/text/line_metrics.h"

namespace qelt2::text {

using SharedFontAtlas = std::shared_ptr<Guarded<FontAtlas>>;

struct TextSize {
  float width = 0;
  float height = 0;
  bool operator==(const TextSize&) const = default;
};

// Single-line text measurement in logical pixels, for layout and the text widgets. No wrapping,
// no line breaks; max_chars counts characters, not bytes. A line is `line_height` high.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of the first max_chars characters.
  virtual float measure(std::string_view text, size_t max_chars, float font_size) = 0;
  virtual float measure_with_font(std::string_view text, size_t max_chars, bool bold,
                                  std::optional<std::string_view> family, float font_size) = 0;
  // Index of the character under x (see `FontAtlas::index_at_x`).
  virtual size_t index_at_x(std::string_view text, float font_size, float x) = 0;
  virtual size_t index_at_x_with_font(std::string_view text, std::optional<std::string_view> family,
                                      float font_size, float x) = 0;

  // Width and height of one line of the first max_chars characters.
  TextSize measure_size(std::string_view text, size_t max_chars, float font_size) {
    return {measure(text, max_chars, font_size), line_height(font_size)};
  }
  TextSize measure_size_with_font(std::string_view text, size_t max_chars, bool bold,
                                  std::optional<std::string_view> family, float font_size) {
    return {measure_with_font(text, max_chars, bold, family, font_size), line_height(font_size)};
  }
};

// The measurer over a shared atlas: each call takes the atlas lock for its duration and uses
// the atlas's scale factor.
std::shared_ptr<TextMeasurer> make_text_measurer(SharedFontAtlas atlas);

}  // namespace qelt2::text
