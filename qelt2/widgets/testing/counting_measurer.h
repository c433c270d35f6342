/*
 * Hands requests to a wrapped measurer and returns its answers unchanged, so a widget lays out as
 * usual while a test reads how often text was measured.
 */
#pragma once

// Test and benchmark support: a text measurer that counts the calls it passes on.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "qelt2/text/measurement.h"

namespace qelt2::widgets::testing {

class CountingMeasurer final : public text::TextMeasurer {
 public:
  // `inner` must not be null, since the overrides call straight through it.
  explicit CountingMeasurer(std::shared_ptr<text::TextMeasurer> inner) : inner_(std::move(inner)) {}

  float measure(std::string_view text, size_t max_chars, float font_size) override {
    ++calls;
    return inner_->measure(text, max_chars, font_size);
  }
  float measure_with_font(std::string_view text, size_t max_chars, bool bold, std::optional<std::string_view> family,
                          float font_size) override {
    ++calls;
    return inner_->measure_with_font(text, max_chars, bold, family, font_size);
  }
  size_t index_at_x(std::string_view text, float font_size, float x) override {
    ++calls;
    return inner_->index_at_x(text, font_size, x);
  }
  size_t index_at_x_with_font(std::string_view text, std::optional<std::string_view> family, float font_size,
                              float x) override {
    ++calls;
    return inner_->index_at_x_with_font(text, family, font_size, x);
  }

  // One total for all four kinds of request. Nothing here resets it, so set it to zero or compare
  // two readings to count a single step.
  std::size_t calls = 0;

 private:
  std::shared_ptr<text::TextMeasurer> inner_;
};

}  // namespace qelt2::widgets::testing
