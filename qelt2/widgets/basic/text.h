#pragma once

// The label: one block of text in one style, with word wrapping, a line clamp with an
// ellipsis, letter spacing, a case transform and a text shadow. With "text-overflow: ellipsis"
// lines break only between words: a word wider than a line is cut and ends in an ellipsis.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>

#include "qelt2/core/color.h"
#include "qelt2/core/guarded.h"
#include "qelt2/render/display_list/draw_command.h"
#include "qelt2/widget/element_base.h"
#include "qelt2/widget/widget.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::basic {

// A switch the page flips to show the text in its highlight colour.
using HighlightFlag = std::shared_ptr<Guarded<bool>>;

class Text : public widget::Widget {
 public:
  explicit Text(std::string text) : text(std::move(text)) {}

  Text&& with_color(Color value) && { return set(&Text::color, value); }
  Text&& with_weight(std::uint16_t value) && { return set(&Text::weight, value); }
  Text&& with_max_lines(std::uint32_t value) && { return set(&Text::max_lines, value); }
  Text&& with_highlight(HighlightFlag flag, Color value) && {
    highlight_flag = std::move(flag);
    return set(&Text::highlight_color, value);
  }

  std::unique_ptr<widget::Element> build() const override;

  std::optional<std::uint32_t> max_lines;
  std::string text;
  HighlightFlag highlight_flag;
  std::optional<Color> color;
  std::optional<Color> highlight_color;
  std::optional<std::uint16_t> weight;

 private:
  template <class T>
  Text&& set(std::optional<T> Text::*field, T value) {
    this->*field = value;
    return std::move(*this);
  }
};

enum class TextTransform : std::uint8_t { None = 0, Uppercase = 1, Lowercase = 2, Capitalize = 3, Unset = 4 };

class TextElement : public TypedElement<Text, widget::ElementBase> {
 public:
  static constexpr std::string_view TYPE_NAME = "Text";

  explicit TextElement(const Text& widget);

  void update_from(const Text& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  void apply_style(const zss::ComputedStyle& style) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  std::optional<widget::A11yInfo> accessibility() const override;
  std::string_view type_name() const override { return TYPE_NAME; }

  // The text as painted: transformed, then clamped to the line limit for the wrap width.
  std::string shown_text(float wrap_width) const;
  // Left, right, top, bottom.
  const std::array<float, 4>& padding() const { return padding_; }
  Color color() const { return color_; }
  float font_size() const { return font_size_; }
  std::optional<std::uint32_t> max_lines() const { return max_lines_; }

 private:
  void take(const Text& widget);
  bool bold() const { return weight_ >= 700; }
  float char_width(std::string_view character) const;
  float measured_width(std::string_view line) const;
  std::size_t line_count(std::string_view text, float wrap_width) const;
  std::size_t piece_lines(std::string_view piece, float wrap_width) const;
  std::string clamped(const std::string& text, float wrap_width) const;
  // The text with the words wider than the wrap width cut, when words are kept whole.
  std::string fitted(std::string text, float wrap_width) const;
  std::string transformed() const;
  bool keeps_case() const { return text_transform_ == TextTransform::Unset || text_transform_ == TextTransform::None; }
  std::string_view painted_text(float wrap_width);

  std::optional<std::uint32_t> max_lines_;
  std::string text_;
  // The shown text at the wrap width it was cut for, kept until the text or its style changes.
  std::optional<std::pair<float, std::string>> painted_;
  std::optional<std::string> font_family_;
  render::display_list::TextShadow text_shadow_;
  Color color_;
  HighlightFlag highlight_flag_;
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  std::optional<Color> highlight_color_;
  float font_size_ = 16;
  float letter_spacing_ = 0;
  std::array<float, 4> padding_{};
  float available_width_;
  std::optional<std::uint8_t> text_align_;
  std::uint16_t weight_;
  std::uint8_t decoration_ = 0;
  TextTransform text_transform_ = TextTransform::Unset;
  bool whole_words_ = false;
};

}  // namespace qelt2::widgets::basic
