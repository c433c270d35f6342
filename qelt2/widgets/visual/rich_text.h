/*
 * Declares a paragraph as a plain value assembled by chained calls, and the element it builds,
 * which measures and paints it in the tree. The element works on its own copies of the fields,
 * taken at construction and again on each update, so it does not refer back to the widget.
 */
#pragma once

// A paragraph of spans, each with its own size, colour, weight and underline, laid out left to
// right on lines that wrap between spans.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/color.h"
#include "qelt2/widgets/typed_element.h"

namespace qelt2::text {
class TextMeasurer;
}

namespace qelt2::widgets::visual {

// An unset size falls back to the paragraph's font size and an unset colour to the paragraph's
// colour, both looked up at layout or paint time.
struct Span {
  std::string text{};
  std::optional<float> size{};
  std::optional<Color> color{};
  bool bold = false;
  bool underline = false;
};

class RichText : public widget::Widget {
 public:
  RichText&& span(std::string text) && { return std::move(*this).add({.text = std::move(text)}); }
  RichText&& bold_span(std::string text, Color color) && {
    return std::move(*this).add({.text = std::move(text), .color = color, .bold = true});
  }
  // Chaining works on temporaries: the result refers to the same object, so it has to be used or
  // moved into a variable before the full expression ends.
  RichText&& add(Span span) && {
    spans.push_back(std::move(span));
    return std::move(*this);
  }
  RichText&& with_color(Color value) && {
    color = value;
    return std::move(*this);
  }
  RichText&& with_wrap(bool on) && {
    wrap = on;
    return std::move(*this);
  }
  std::unique_ptr<widget::Element> build() const override;

  std::vector<Span> spans;
  std::optional<zss::StyleSize> width;
  Color color = Color::from_hex("#1F2937");
  float font_size = 13;
  // A factor on each span's size, not pixels: 13 px text gives a line of 18.2 px, and the tallest
  // span sets the height of its line.
  float line_height = 1.4f;
  bool wrap = true;
};

class RichTextElement : public TypedElement<RichText> {
 public:
  static constexpr std::string_view TYPE_NAME = "RichText";

  explicit RichTextElement(const RichText& widget) { take(widget); }

  void update_from(const RichText& next) override;
  void attach(widget::tree::WidgetTree& tree) override;
  Size measure(const Constraints& constraints) override;
  void paint(render::display_list::DisplayList& list, const Rect& clip) override;
  std::string_view type_name() const override { return TYPE_NAME; }

 private:
  // Holds the spans from `first` up to but not including `end`, as indices that also fit
  // `widths_`.
  struct Line {
    std::size_t first = 0;
    std::size_t end = 0;
    float width = 0;
    float height = 0;
  };
  void take(const RichText& widget);
  float span_size(const Span& span) const { return span.size.value_or(font_size_); }
  float span_width(const Span& span) const;
  // Fills `widths_` and `lines_` for the wrap width.
  void lay_out(float wrap_width);

  Color color_;
  bool wrap_ = true;
  std::vector<Span> spans_;
  std::optional<zss::StyleSize> width_;
  float font_size_ = 0;
  float line_height_ = 0;
  // Null until attach, and afterwards too if the tree's services have none; widths are then
  // estimated.
  std::shared_ptr<text::TextMeasurer> text_measurer_;
  // Scratch of the last layout, kept so that passes do not allocate.
  std::vector<float> widths_;
  std::vector<Line> lines_;
};

}  // namespace qelt2::widgets::visual
