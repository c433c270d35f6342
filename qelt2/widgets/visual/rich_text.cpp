#include "qelt2/widgets/visual/rich_text.h"

#include <algorithm>
#include <cmath>

#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/style_lengths.h"

namespace qelt2::widgets::visual {
namespace {

namespace dl = render::display_list;

constexpr float kEstimatedWidth = 0.6f;
constexpr float kEstimatedBoldWidth = 0.66f;
constexpr dl::TextAlign kAlignTopLeft = 0;

// Colours and underlines are painted; the text, size and weight of each span are measured.
bool same_measure(const std::vector<Span>& a, const std::vector<Span>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Span& x, const Span& y) {
    return x.text == y.text && x.size == y.size && x.bold == y.bold;
  });
}

}  // namespace

std::unique_ptr<widget::Element> RichText::build() const { return std::make_unique<RichTextElement>(*this); }

void RichTextElement::update_from(const RichText& rich) {
  const bool resized = !same_measure(rich.spans, widget_.spans) || rich.width != widget_.width ||
                       rich.font_size != widget_.font_size || rich.line_height != widget_.line_height ||
                       rich.wrap != widget_.wrap;
  widget_ = rich;
  mark_updated(resized);
}

void RichTextElement::attach(widget::tree::WidgetTree& tree) { text_measurer_ = tree.services().text_measurer; }

float RichTextElement::span_width(const Span& span) const {
  const std::size_t chars = utf8::char_count(span.text);
  const float size = span_size(span);
  if (text_measurer_) return text_measurer_->measure_with_font(span.text, chars, span.bold, std::nullopt, size);
  return size * static_cast<float>(chars) * (span.bold ? kEstimatedBoldWidth : kEstimatedWidth);
}

void RichTextElement::lay_out(float wrap_width) {
  widths_.clear();
  lines_.clear();
  if (widget_.spans.empty()) return;
  lines_.push_back({});
  for (std::size_t i = 0; i < widget_.spans.size(); ++i) {
    const float w = span_width(widget_.spans[i]);
    widths_.push_back(w);
    Line* line = &lines_.back();
    if (widget_.wrap && line->width > 0 && line->width + w > wrap_width) {
      lines_.push_back({.first = i, .end = i});
      line = &lines_.back();
    }
    line->end = i + 1;
    line->width += w;
    line->height = std::fmax(line->height, widget_.line_height * span_size(widget_.spans[i]));
  }
}

widget::Element::Size RichTextElement::measure(const Constraints& c) {
  const float wrap_width = at_most(resolve_length(fields().width ? fields().width : widget_.width, c.max_width).value_or(c.max_width), c.max_width);
  lay_out(wrap_width);
  float height = 0;
  float widest = 0;
  for (const Line& line : lines_) {
    height += line.height;
    widest = std::fmax(widest, line.width);
  }
  if (height == 0) height = widget_.font_size * widget_.line_height;
  return store_size({at_most(widget_.wrap ? wrap_width : widest, c.max_width), at_most(height, c.max_height)});
}

void RichTextElement::paint(dl::DisplayList& list, const Rect&) {
  if (widget_.spans.empty()) return;
  const Rect b = bounds();
  const Color paragraph = fields().color.value_or(widget_.color);
  lay_out(b.width);
  float y = b.y;
  for (const Line& line : lines_) {
    float x = b.x;
    for (std::size_t i = line.first; i < line.end; ++i) {
      const Span& span = widget_.spans[i];
      const float size = span_size(span);
      const float w = widths_[i];
      const float top = y + (line.height - size) / 2;
      const Color color = span.color.value_or(paragraph);
      list.push_text_in_box(span.text, {x, top, w, size}, color, kAlignTopLeft, size, dl::TextDecoration::None,
                            span.bold ? 700 : 400);
      if (span.underline) list.push_rounded_rect({x, top + size + 1, w, 1}, color, {});
      x += w;
    }
    y += line.height;
  }
}

}  // namespace qelt2::widgets::visual
