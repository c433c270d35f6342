#pragma once

// The label box of a field row whose value is wrapping text: its style's width wherever the
// row also holds the value's longest word beside it; on a narrower row it gives way, down to its
// own longest word, so that the value does not break inside a word.

#include <memory>
#include <string>

#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/styled.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace orvel_nuv::pages::devices {

// The value beside the box: its text, font size and what the row adds to it (gap and padding).
struct BesideValue {
  std::string text;
  float font_size = 0;
  float extra = 0;
  bool operator==(const BesideValue&) const = default;
};

class FieldLabelBox : public qelt2::widgets::containers::DecoratedBox {
 public:
  template <class W>
  FieldLabelBox(W label, std::string label_text, float label_size, BesideValue value)
      : DecoratedBox(std::move(label)), label_text_(std::move(label_text)), label_size_(label_size),
        value_(std::move(value)) {}
  std::unique_ptr<qelt2::widget::Element> build() const override;

  const std::string& label_text() const { return label_text_; }
  float label_size() const { return label_size_; }
  const BesideValue& value() const { return value_; }

 private:
  std::string label_text_;
  float label_size_;
  BesideValue value_;
};

class FieldLabelBoxElement : public qelt2::widgets::containers::DecoratedBoxElement {
 public:
  explicit FieldLabelBoxElement(const FieldLabelBox& box);

  void attach(qelt2::widget::tree::WidgetTree& tree) override;
  qelt2::widget::tree::layout::SizeLimits size_limits(float available_width, float available_height) const override;

 private:
  void update_from(const qelt2::widgets::containers::DecoratedBox& next) override;
  float longest_word(const std::string& text, float font_size) const;
  void measure_words();

  std::string label_text_;
  float label_size_;
  BesideValue value_;
  std::shared_ptr<qelt2::text::TextMeasurer> measurer_;
  float label_word_ = 0;
  float value_word_ = 0;
};

}  // namespace orvel_nuv::pages::devices
