/*
 * Limits how wide a field's label may grow, so that the longest word of the value still fits
 * beside it. The element copies the label and value texts from its widget, measures their longest
 * words when it is made, attached or changed, and uses the stored widths at layout.
 */
#include "orvel_nuv/pages/devices/detail/field_label_box.h"

#include <cmath>

#include "qelt2/core/split.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/label_width.h"

namespace orvel_nuv::pages::devices {
namespace {

// Without a measurer (before the window exists) a character is taken as this share of the size.
constexpr float kCharShare = 0.6f;

}  // namespace

std::unique_ptr<qelt2::widget::Element> FieldLabelBox::build() const {
  return std::make_unique<FieldLabelBoxElement>(*this);
}

FieldLabelBoxElement::FieldLabelBoxElement(const FieldLabelBox& box)
    : DecoratedBoxElement(box), label_text_(box.label_text()), label_size_(box.label_size()), value_(box.value()) {
  measure_words();
}

// The tree brings the text measurer, so the widths taken in the constructor are replaced here by
// measured ones.
void FieldLabelBoxElement::attach(qelt2::widget::tree::WidgetTree& tree) {
  measurer_ = tree.services().text_measurer;
  measure_words();
}

void FieldLabelBoxElement::update_from(const qelt2::widgets::containers::DecoratedBox& next) {
  DecoratedBoxElement::update_from(next);
  const auto* box = dynamic_cast<const FieldLabelBox*>(&next);
  if (!box) return;
  // Unchanged texts and sizes need neither a new measurement nor a new layout.
  if (box->label_text() == label_text_ && box->label_size() == label_size_ && box->value() == value_) return;
  label_text_ = box->label_text();
  label_size_ = box->label_size();
  value_ = box->value();
  measure_words();
  mark_dirty(qelt2::widget::DIRTY_LAYOUT);
}

// Words are the pieces between whitespace; a text without any gives 0. Rounding up, say 41.3 to
// 42, keeps the limit from being a fraction narrower than the word.
float FieldLabelBoxElement::longest_word(const std::string& text, float font_size) const {
  float widest = 0;
  for (const std::string_view word : qelt2::split_whitespace(text)) {
    widest = std::fmax(widest, qelt2::widgets::label_width(measurer_, word, {.size = font_size}, kCharShare));
  }
  return std::ceil(widest);
}

void FieldLabelBoxElement::measure_words() {
  label_word_ = longest_word(label_text_, label_size_);
  value_word_ = longest_word(value_.text, value_.font_size);
}

qelt2::widget::tree::layout::SizeLimits FieldLabelBoxElement::size_limits(float available_width,
                                                                         float available_height) const {
  qelt2::widget::tree::layout::SizeLimits limits = DecoratedBoxElement::size_limits(available_width, available_height);
  // With unbounded width there is nothing to share out, so the box's own limits stand.
  if (!std::isfinite(available_width)) return limits;
  const float beside = available_width - value_.extra - value_word_;
  // With 300 available, an extra of 20 and a value word of 80, `beside` is 200; an own maximum of
  // 150 stays 150. If the value word is 180, `beside` is 100, but a label word of 120 raises the
  // limit to 120: the label's longest word has priority.
  limits.max_width = std::fmax(label_word_, limits.max_width ? std::fmin(*limits.max_width, beside) : beside);
  return limits;
}

}  // namespace orvel_nuv::pages::devices
