/*
 * Gives a label's width from the measurer, or from its character count when there is none, and
 * wraps that in a variant that profiles it.
 */
#include "qelt2/widgets/label_width.h"

#include <chrono>

#include "qelt2/core/utf8.h"
#include "qelt2/perf/counters.h"
#include "qelt2/text/measurement.h"

namespace qelt2::widgets {

float label_width(const std::shared_ptr<text::TextMeasurer>& measurer, std::string_view label, const LabelFont& font,
                  float per_char) {
  if (label.empty()) return 0;
  // Counts characters, not bytes: a two-letter Cyrillic label is 4 bytes but counts as 2.
  const std::size_t chars = utf8::char_count(label);
  if (!measurer) return static_cast<float>(chars) * font.size * per_char;
  return measurer->measure_with_font(label, chars, font.bold, font.family, font.size);
}

float counted_label_width(const std::shared_ptr<text::TextMeasurer>& measurer, std::string_view label,
                          const LabelFont& font, float per_char) {
  // Empty labels and estimates reach no measurer, so they are kept out of the counters.
  if (!measurer || label.empty() || !perf::enabled()) return label_width(measurer, label, font, per_char);
  const auto start = std::chrono::steady_clock::now();
  const float width = label_width(measurer, label, font, per_char);
  perf::incr(perf::Counter::text_measurements);
  perf::add_time_since(perf::Timer::text_measure, start);
  return width;
}

}  // namespace qelt2::widgets
