/*
 * Lays out and paints a paragraph of styled spans. The element copies the widget's values, and
 * both measuring and painting rebuild the span widths and line ranges from those copies, so
 * painting follows the final bounds and not the width that was offered earlier. Widths come from
 * the measurer taken from the tree on attach, or from a per-character estimate when there is none.
 */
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

// Estimated advance per character as a share of the font size: ten characters at 10 px are 60 px
// wide, or 66 px in bold.
constexpr float kEstimatedWidth = 0.6f;
constexpr float kEstimatedBoldWidth = 0.66f;
constexpr dl::TextAlign kAlignTopLeft = 0;

// Colours and underlines are painted; the text, size and weight of each span are measured.
bool same_measure(const std::vector<Span>& a, const std::vector<Span>& b) {
  // The four-iterator form also compares the lengths, so an added or removed span counts as a
  // difference.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Span& x, const Span& y) {
    return x.text == y.text && x.size == y.size && x.bold == y.bold;
  });
}

}  // namespace

std::unique_ptr<widget::Element> RichText::build() const { return std::make_unique<RichTextElement>(*this); }

void RichTextElement::take(const RichText& widget) {
  color_ = widget.color;
  wrap_ = widget.wrap;
  spans_ = widget.spans;
  width_ = widget.width;
  font_size_ = widget.font_size;
  line_height_ = widget.line_height;
}

void RichTextElement::update_from(const RichText& rich) {
  // Must be worked out before take() overwrites the old values. Colour is left out, so a new
  // paragraph colour alone does not count as a resize.
  const bool resized = !same_measure(rich.spans, spans_) || rich.width != width_ || rich.font_size != font_size_ ||
                       rich.line_height != line_height_ || rich.wrap != wrap_;
  take(rich);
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
  if (spans_.empty()) return;
  lines_.push_back({});
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    const float w = span_width(spans_[i]);
    widths_.push_back(w);
    Line* line = &lines_.back();
    // The width check lets the first span onto a line however wide it is, so an overlong span
    // stays whole and leaves no empty line before it. At a wrap width of 100, two 60 px spans make
    // 120 and the second starts a new line.
    if (wrap_ && line->width > 0 && line->width + w > wrap_width) {
      lines_.push_back({.first = i, .end = i});
      // push_back may move the lines in memory, so the pointer has to be taken again.
      line = &lines_.back();
    }
    line->end = i + 1;
    line->width += w;
    line->height = std::fmax(line->height, line_height_ * span_size(spans_[i]));
  }
}

widget::Element::Size RichTextElement::measure(const Constraints& c) {
  // A width in fields() wins over the widget's own; with neither, the paragraph wraps at the
  // maximum width.
  const float wrap_width =
      at_most(resolve_length(fields().width ? fields().width : width_, c.max_width).value_or(c.max_width), c.max_width);
  lay_out(wrap_width);
  float height = 0;
  float widest = 0;
  for (const Line& line : lines_) {
    height += line.height;
    widest = std::fmax(widest, line.width);
  }
  if (height == 0) height = font_size_ * line_height_;
  // A wrapping paragraph claims the whole wrap width even when its lines are shorter; without
  // wrapping it is as wide as its single line.
  return store_size({at_most(wrap_ ? wrap_width : widest, c.max_width), at_most(height, c.max_height)});
}

void RichTextElement::paint(dl::DisplayList& list, const Rect&) {
  if (spans_.empty()) return;
  const Rect b = bounds();
  const Color paragraph = fields().color.value_or(color_);
  lay_out(b.width);
  float y = b.y;
  for (const Line& line : lines_) {
    float x = b.x;
    for (std::size_t i = line.first; i < line.end; ++i) {
      const Span& span = spans_[i];
      const float size = span_size(span);
      const float w = widths_[i];
      // Centres the span's box in the line: a 10 px span in a 28 px line starts 9 px down.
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
