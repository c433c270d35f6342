/*
 * A text measurer with a constant advance, which lets tests work out widths and hit positions by
 * hand; the variants with a font ignore weight and family and give the same answers.
 */
#pragma once

// Test support: every character 10 px wide at any size, so that wrapping reads in characters.

#include <cmath>
#include <optional>
#include <string_view>

#include "qelt2/core/utf8.h"
#include "qelt2/text/measurement.h"

namespace qelt2::widgets::text_edit::testing {

class FixedMeasurer final : public text::TextMeasurer {
 public:
  static constexpr float ADVANCE = 10;

  float measure(std::string_view text, size_t max_chars, float) override {
    ++calls;
    return ADVANCE * static_cast<float>(std::min(max_chars, utf8::char_count(text)));
  }
  float measure_with_font(std::string_view text, size_t max_chars, bool, std::optional<std::string_view>,
                          float size) override {
    return measure(text, max_chars, size);
  }
  // Rounds to the nearest gap between characters, up to the end of the text: 21 px gives 2, and 45
  // px gives 5.
  size_t index_at_x(std::string_view text, float, float x) override {
    return std::min(static_cast<size_t>(std::lround(x / ADVANCE)), utf8::char_count(text));
  }
  size_t index_at_x_with_font(std::string_view text, std::optional<std::string_view>, float size, float x) override {
    return index_at_x(text, size, x);
  }

  // Width measurements made through either measuring method; position lookups are not counted.
  std::size_t calls = 0;
};

}  // namespace qelt2::widgets::text_edit::testing
