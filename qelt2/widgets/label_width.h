#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets {

struct LabelFont {
  float size = 14;
  bool bold = false;
  std::optional<std::string_view> family{};
};

// The single-line width of a label; without a measurer (before the window exists) an estimate
// of `per_char` × font size for every character.
float label_width(const std::shared_ptr<text::TextMeasurer>& measurer, std::string_view label, const LabelFont& font,
                  float per_char);

// The same, adding the measurement to the frame's profiling counters while profiling is on.
float counted_label_width(const std::shared_ptr<text::TextMeasurer>& measurer, std::string_view label,
                          const LabelFont& font, float per_char);

}  // namespace qelt2::widgets
