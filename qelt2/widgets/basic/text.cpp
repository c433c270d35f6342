/*
 * Measures and paints a text with its style, wrapping, line limit and ellipsis. Widget updates and
 * styles fill the fields; `measure` turns them into a size and remembers the width it was offered,
 * from which `paint` derives its wrap width. Both take the text through `transformed` and
 * `fitted`, so the size matches what is drawn, but the line limit only caps the count in `measure`
 * while `clamped` cuts the string for painting. The painted string is cached with its wrap width
 * and dropped when a new text, line limit or style arrives.
 */
#include "qelt2/widgets/basic/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "qelt2/core/saturating.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"
#include "qelt2/render/display_list/display_list.h"
#include "qelt2/text/line_metrics.h"
#include "qelt2/text/measurement.h"
#include "qelt2/widget/tree/widget_tree.h"
#include "qelt2/widgets/one_line.h"
#include "qelt2/widgets/wrapped_lines.h"
#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/parser/text_shadow.h"

namespace qelt2::widgets::basic {
namespace {

namespace dl = render::display_list;

// Width per character as a share of the font size, for when there is no measurer: at size 20 a
// character counts as 13.
constexpr float kEstimatedCharWidth = 0.65f;
// An unbounded text paints in a box this wide, so it never wraps.
constexpr float kUnwrappedPaintWidth = 10000;
constexpr Color kBlack{0, 0, 0, 1};

// A keyword missing from this table leaves the transform Unset. None is a separate value, since
// `paint` takes its short path only for Unset.
constexpr std::pair<std::string_view, TextTransform> kTransforms[] = {
    {"none", TextTransform::None},
    {"uppercase", TextTransform::Uppercase},
    {"lowercase", TextTransform::Lowercase},
    {"capitalize", TextTransform::Capitalize},
};

std::size_t line_feeds(std::string_view text) { return std::count(text.begin(), text.end(), '\n'); }

// The character at `offset`, advancing `offset` past it.
std::string_view next_char(std::string_view text, std::size_t& offset, char32_t& c) {
  const std::size_t start = offset;
  c = utf8::decode_at(text, offset);
  return text.substr(start, offset - start);
}

// Raises the first letter after the start or after whitespace. Other characters do not use up the
// word start, so "(box" becomes "(Box", and an apostrophe does not begin a word, so "it's" becomes
// "It's".
std::string capitalized(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  bool word_start = true;
  for (std::size_t offset = 0; offset < text.size();) {
    char32_t c = 0;
    const std::string_view character = next_char(text, offset, c);
    if (word_start && unicode::is_alphabetic(c)) {
      out += unicode::to_upper(character);
      word_start = false;
    } else {
      if (unicode::is_whitespace(c)) word_start = true;
      out += character;
    }
  }
  return out;
}

// Horizontal sits in the low two bits and vertical above them: 1 and 2 pack to 1 | 2 << 2 = 9. The
// horizontal value must stay within 0 to 3.
std::uint8_t alignment_byte(const zss::TextAlignment& align) {
  return static_cast<std::uint8_t>(static_cast<std::uint8_t>(align.horizontal) |
                                   static_cast<std::uint8_t>(align.vertical) << 2);
}

dl::TextShadow shadow_of(const zss::TextShadow& shadow) {
  // Rounds to the nearest step, so 0.5 gives 128, and values outside 0 to 1 saturate.
  const auto byte = [](float c) { return saturating_cast<std::uint8_t>(std::round(c * 255.0f)); };
  const Rgba8 rgba{byte(shadow.color[0]), byte(shadow.color[1]), byte(shadow.color[2]), byte(shadow.color[3])};
  return {true, srgb_to_linear(rgba), shadow.offset_x, shadow.offset_y, shadow.blur};
}


}  // namespace

std::unique_ptr<widget::Element> Text::build() const { return std::make_unique<TextElement>(*this); }

// The available width starts infinite, so a text painted before its first measure is treated as
// unbounded.
TextElement::TextElement(const Text& widget)
    : max_lines_(widget.max_lines),
      color_(widget.color.value_or(kBlack)),
      available_width_(std::numeric_limits<float>::infinity()),
      weight_(widget.weight.value_or(400)) {
  take(widget);
}

// Copies the properties that a new widget always overrides, even with an empty value; those with a
// fallback are left to the callers.
void TextElement::take(const Text& widget) {
  text_ = widget.text;
  highlight_flag_ = widget.highlight_flag;
  highlight_color_ = widget.highlight_color;
}

// The colour, the weight and the line limit of a widget that leaves them out stay as they were.
void TextElement::update_from(const Text& text) {
  // Has to be compared before `take` overwrites the old text.
  bool changed = text.text != text_;
  take(text);
  if (text.color) color_ = *text.color;
  if (text.weight) weight_ = *text.weight;
  if (text.max_lines) {
    changed = changed || max_lines_ != text.max_lines;
    max_lines_ = text.max_lines;
  }
  if (changed) painted_.reset();
  mark_updated(changed);
}

void TextElement::attach(widget::tree::WidgetTree& tree) {
  // A tree without a measurer leaves the present one in place.
  if (tree.services().text_measurer) text_measurer_ = tree.services().text_measurer;
}

void TextElement::apply_style(const zss::ComputedStyle& style) {
  painted_.reset();
  // A property the style leaves out keeps its earlier value, here and below; the font size is
  // always assigned.
  if (const auto c = style.color()) color_ = srgb_to_linear(*c);
  font_size_ = style.font_size();
  if (const auto w = style.font_weight()) weight_ = *w;
  if (const auto align = style.text_align()) text_align_ = alignment_byte(*align);
  if (const auto d = style.text_decoration()) decoration_ = static_cast<std::uint8_t>(*d);
  if (const auto family = style.font_family()) font_family_ = std::string(*family);
  if (const auto spacing = style.number_or_px("letter-spacing")) letter_spacing_ = *spacing;
  if (const auto keyword = style.keyword("text-transform")) {
    // Reset first, so an unknown keyword does not keep the previous transform.
    text_transform_ = TextTransform::Unset;
    for (const auto& [name, transform] : kTransforms) {
      if (*keyword == name) text_transform_ = transform;
    }
  }
  if (const auto shadow = style.keyword("text-shadow")) {
    const auto parsed = zss::parse_text_shadow(*shadow);
    // A shadow that cannot be parsed removes the earlier one.
    text_shadow_ = parsed ? shadow_of(*parsed) : dl::TextShadow{};
  }
  if (const auto overflow = style.keyword("text-overflow")) whole_words_ = *overflow == "ellipsis";
  if (const auto clamp = style.number_or_px("line-clamp")) {
    // At least one line stays; fmax also turns NaN into 1.
    max_lines_ = saturating_cast<std::uint32_t>(std::fmax(*clamp, 1.0f));
  }
  // The top padding fills all four sides first, and the single sides then override it: top 8 with
  // left 2 gives 2, 8, 8, 8. The order of `kSides` fixes the indices that `measure` and `paint`
  // read.
  if (const float top = style.padding_top(); top > 0) padding_.fill(top);
  constexpr std::string_view kSides[] = {"padding-left", "padding-right", "padding-top", "padding-bottom"};
  for (std::size_t side = 0; side < 4; ++side) {
    if (const auto value = style.number_or_px(kSides[side])) padding_[side] = *value;
  }
  mark_dirty(widget::DIRTY_LAYOUT | widget::DIRTY_PAINT);
}

// Letter spacing follows every character, as the renderer lays it out.
float TextElement::char_width(std::string_view character) const {
  // Needs a measurer; the methods that come here handle its absence first.
  return text_measurer_->measure_with_font(character, 1, bold(), font_family_, font_size_) + letter_spacing_;
}

// The width of a line of text, measured whole as the layout measures it.
float TextElement::measured_width(std::string_view line) const {
  const std::size_t chars = utf8::char_count(line);
  return text_measurer_->measure_with_font(line, chars, bold(), font_family_, font_size_) +
         letter_spacing_ * static_cast<float>(chars);
}

std::size_t TextElement::piece_lines(std::string_view piece, float wrap_width) const {
  // An empty piece is a blank line and still takes up one.
  if (piece.empty()) return 1;
  const std::size_t chars = utf8::char_count(piece);
  if (!text_measurer_) {
    // The floor of 1 keeps the width positive under strongly negative spacing. At size 20 without
    // spacing, 10 characters are 130 wide, and a wrap width of 50 gives ceil(2.6) = 3 lines.
    const float c = std::fmax(kEstimatedCharWidth * font_size_ + letter_spacing_, 1.0f);
    const float width = static_cast<float>(chars) * c;
    if (width <= wrap_width) return 1;
    return std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(width / wrap_width)));
  }
  // The whole piece is tried first, as a sum of single character widths may differ from its
  // measured width and wrap a line that fits.
  if (measured_width(piece) <= wrap_width) return 1;
  return wrapped_lines(piece, wrap_width, [this](std::string_view character) { return char_width(character); });
}

// Adds up the wrapped lines between line feeds. A trailing feed leaves an empty last piece, so
// "a\n" counts 2, the same as counting feeds plus one.
std::size_t TextElement::line_count(std::string_view text, float wrap_width) const {
  std::size_t total = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    total += piece_lines(text.substr(start, end == std::string::npos ? end : end - start), wrap_width);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return std::max<std::size_t>(total, 1);
}

widget::Element::Size TextElement::measure(const Constraints& c) {
  const float h_pad = padding_[0] + padding_[1];
  const float v_pad = padding_[2] + padding_[3];
  // Kept at 1 or more when the padding exceeds the offered width, because `piece_lines` divides by
  // it.
  const float wrap_width = std::isfinite(c.max_width) ? std::fmax(c.max_width - h_pad, 1.0f) : INFINITY;
  // Measured as it is drawn: transformed, its long words cut, with its letter spacing.
  // Copied only when a transform or a cut changes it: layout measures every text.
  const bool copied = !keeps_case() || whole_words_;
  const std::string changed = copied ? fitted(transformed(), wrap_width) : std::string();
  const std::string_view shown = copied ? std::string_view(changed) : std::string_view(text_);
  const std::size_t chars = utf8::char_count(shown);
  const float glyphs = text_measurer_ ? text_measurer_->measure_with_font(shown, chars, bold(), font_family_, font_size_)
                                      : static_cast<float>(chars) * font_size_ * kEstimatedCharWidth;
  const float natural = glyphs + letter_spacing_ * static_cast<float>(chars);
  std::size_t lines = std::isfinite(wrap_width) ? line_count(shown, wrap_width) : line_feeds(shown) + 1;
  if (max_lines_) lines = std::min<std::size_t>(lines, *max_lines_);
  const float content_height = v_pad + text::line_height(font_size_) * static_cast<float>(lines);

  // fmin ignores a NaN limit, and a NaN size falls back to the limit.
  const auto at_most = [](float value, float limit) { return std::isnan(value) ? limit : std::fmin(value, limit); };
  Size size{at_most(h_pad + natural, c.max_width), at_most(content_height, c.max_height)};
  // Aligned text claims all the finite space it is offered, so there is room to align in; an
  // unbounded axis keeps the content size.
  if (text_align_) {
    if (std::isfinite(c.max_width)) size.width = c.max_width;
    if (std::isfinite(c.max_height)) size.height = c.max_height;
  }
  // The offered width, not the smaller size returned, is what `paint` wraps by.
  available_width_ = c.max_width;
  return store_size(size);
}

std::string TextElement::transformed() const {
  switch (text_transform_) {
    case TextTransform::Uppercase: return unicode::to_upper(text_);
    case TextTransform::Lowercase: return unicode::to_lower(text_);
    case TextTransform::Capitalize: return capitalized(text_);
    case TextTransform::None:
    case TextTransform::Unset: break;
  }
  return text_;
}

// Gives the text back whole when it fits the line limit, otherwise its fitting start plus an
// ellipsis. `max_lines_` must be set.
std::string TextElement::clamped(const std::string& text, float wrap_width) const {
  const std::uint32_t limit_lines = std::max<std::uint32_t>(*max_lines_, 1);
  // Without a usable width only line feeds end a line, and no ellipsis is added: a limit of 2
  // turns "a\nb\nc" into "a\nb".
  if (!text_measurer_ || !(wrap_width > 0) || !std::isfinite(wrap_width)) {
    std::size_t feeds = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n' && ++feeds == limit_lines) return text.substr(0, i);
    }
    return text;
  }
  if (limit_lines == 1) {
    const LineCut cut = cut_to_line(text, wrap_width, [this](std::string_view piece) { return measured_width(piece); });
    return cut.ellipsis ? text.substr(0, cut.kept) + std::string(ELLIPSIS) : text;
  }
  const float ellipsis = char_width(ELLIPSIS);
  if (ellipsis >= wrap_width) return std::string(ELLIPSIS);

  // During the walk `walk.line` is the width already settled on the current line, `walk.word` that
  // of the word in progress, and `cut` the byte offset up to which the text fits the last line
  // beside the ellipsis.
  const std::size_t last = limit_lines - 1;
  std::size_t line_no = 0;
  std::size_t cut = 0;
  WordWalk walk;
  // The last line keeps room for the ellipsis: with a wrap width of 100 and an ellipsis of 10, its
  // words get 90.
  const auto limit = [&] { return line_no == last ? wrap_width - ellipsis : wrap_width; };
  // False when the walk must stop here: the move would leave the last allowed line.
  const auto next_line = [&] {
    if (line_no == last) return false;
    ++line_no;
    return true;
  };
  bool stopped = false;
  for (std::size_t offset = 0; offset < text.size() && !stopped;) {
    char32_t c = 0;
    const std::string_view character = next_char(text, offset, c);
    if (c == U'\n') {
      stopped = !next_line();
      walk = {};
      continue;
    }
    const float w = char_width(character);
    // A space settles the word in progress and then adds its own width, which may run past the
    // limit on any line but the last.
    if (c == U' ') {
      if (walk.word_chars > 0 && walk.line > 0 && walk.line + walk.word > limit()) {
        if (!(stopped = !next_line())) walk.line = walk.word;
      } else {
        walk.line += walk.word;
      }
      walk.word = 0;
      walk.word_chars = 0;
      walk.line += w;
      if (!stopped && line_no == last) {
        if (walk.line <= limit()) cut = offset;
        else stopped = true;
      }
      continue;
    }
    walk.word += w;
    ++walk.word_chars;
    // The word no longer fits beside the earlier ones and moves down whole: the line restarts at 0
    // while the word keeps its width.
    if (walk.line > 0 && walk.line + walk.word > limit()) {
      if ((stopped = !next_line())) break;
      walk.line = 0;
    }
    // A word wider than a full line is broken before the current character, which opens the next
    // line. Requiring two characters leaves at least one on every line, however narrow.
    if (walk.word > limit() && walk.word_chars >= 2) {
      if ((stopped = !next_line())) break;
      walk.word = w;
      walk.word_chars = 1;
      walk.line = 0;
    }
    if (line_no == last) {
      // `offset` is already past the character, so the cut includes it.
      if (walk.line + walk.word <= limit()) cut = offset;
      else stopped = true;
    }
  }
  if (!stopped) return text;
  // Trailing blanks go, so that the ellipsis joins the last word.
  std::string shown = text.substr(0, cut);
  while (!shown.empty() && (shown.back() == ' ' || shown.back() == '\t')) shown.pop_back();
  return shown + std::string(ELLIPSIS);
}

std::string TextElement::fitted(std::string text, float wrap_width) const {
  if (!whole_words_ || !text_measurer_ || !std::isfinite(wrap_width)) return text;
  return cut_long_words(text, wrap_width, [this](std::string_view piece) { return measured_width(piece); });
}

// The transform comes first because changing case changes widths. An empty text skips the clamp,
// which could otherwise return a lone ellipsis.
std::string TextElement::shown_text(float wrap_width) const {
  std::string text = fitted(transformed(), wrap_width);
  if (max_lines_ && !text.empty()) return clamped(text, wrap_width);
  return text;
}

// A label that nothing transforms or cuts is painted from its own text, without a copy.
std::string_view TextElement::painted_text(float wrap_width) {
  // The returned view points into `text_` or the cached string and holds only until that one
  // changes.
  if (keeps_case() && !max_lines_ && !whole_words_) return text_;
  if (!painted_ || painted_->first != wrap_width) painted_ = std::pair{wrap_width, shown_text(wrap_width)};
  return painted_->second;
}

void TextElement::paint(dl::DisplayList& list, const Rect&) {
  const Rect b = bounds();
  const float h_pad = padding_[0] + padding_[1];
  const float v_pad = padding_[2] + padding_[3];
  float wrap_width = std::fmax(b.width - h_pad, kUnwrappedPaintWidth);
  if (std::isfinite(available_width_)) {
    const float from_constraints = available_width_ - h_pad;
    // Takes the wider of the two: offered 200 with 20 of padding and bounds 120 wide, it wraps at
    // 180 rather than 100. A NaN padding falls back to the bounds.
    wrap_width = std::isnan(from_constraints) ? b.width - h_pad : std::fmax(from_constraints, b.width - h_pad);
  }
  const Rect box{b.x + padding_[0], b.y + padding_[2], wrap_width, std::fmax(b.height - v_pad, 0.0f)};
  const std::string_view shown = painted_text(wrap_width);
  // The flag is read under its lock at each paint, so the colour follows it without a widget
  // update.
  const bool highlighted = highlight_color_ && highlight_flag_ && *highlight_flag_->lock();
  const Color color = highlighted ? *highlight_color_ : color_;

  // The short call carries only text, box, colour and size, so a property it cannot pass has to be
  // tested here. Weights below 700 count as plain.
  const bool plain = letter_spacing_ == 0 && !text_shadow_.present && text_transform_ == TextTransform::Unset &&
                     !text_align_ && !font_family_ && weight_ < 700 && decoration_ == 0;
  if (plain) {
    list.push_text(shown, box, color, font_size_);
    return;
  }
  list.push_text_full(shown, box, color, text_align_.value_or(dl::ALIGN_LEFT_MIDDLE), font_size_, letter_spacing_,
                      static_cast<dl::TextDecoration>(decoration_), weight_, font_family_, text_shadow_);
}

std::optional<widget::A11yInfo> TextElement::accessibility() const {
  widget::A11yInfo info;
  // The text as given, neither transformed nor cut, so an ellipsis on screen does not shorten the
  // accessible name.
  info.name = text_;
  info.role = widget::A11yRole::Label;
  return info;
}

}  // namespace qelt2::widgets::basic
