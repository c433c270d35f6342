/*
 * Cuts text to a width by measuring it one UTF-8 character at a time. cut_to_line decides how many
 * bytes stay; cut_long_words applies it word by word, and push_one_line uses it to draw the kept
 * text and the ellipsis as two pieces. The width function is passed in, so the cutting itself
 * knows nothing of fonts.
 */
#include "qelt2/widgets/one_line.h"

#include <algorithm>

#include "qelt2/core/utf8.h"
#include "qelt2/text/measurement.h"

namespace qelt2::widgets {

namespace dl = render::display_list;

LineCut cut_to_line(std::string_view text, float width, const std::function<float(std::string_view)>& width_of) {
  if (text.find('\n') == std::string_view::npos && width_of(text) <= width) return {text.size(), false};
  const float room = width - width_of(ELLIPSIS);
  if (room <= 0) return {0, true};
  float used = 0;
  std::size_t kept = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t start = offset;
    if (utf8::decode_at(text, offset) == U'\n') break;
    used += width_of(text.substr(start, offset - start));
    if (used > room) break;
    // Moves on only after a whole character has fitted, so a cut never splits a UTF-8 sequence.
    kept = offset;
  }
  // Reached when the single widths add up to less than the text measured whole: nothing was
  // dropped, so no ellipsis.
  if (kept == text.size()) return {kept, false};
  while (kept > 0 && (text[kept - 1] == ' ' || text[kept - 1] == '\t')) --kept;
  return {kept, true};
}

std::string cut_long_words(std::string_view text, float width, const std::function<float(std::string_view)>& width_of) {
  if (width_of(text) <= width) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  // Separators are copied unchanged. At 10 px a character and a width of 50, "abcdefgh ij" becomes
  // "abcd… ij".
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    const std::string_view word = text.substr(start, end - start);
    const LineCut cut = cut_to_line(word, width, width_of);
    out += word.substr(0, cut.kept);
    if (cut.ellipsis) out += ELLIPSIS;
    if (end < text.size()) out += text[end];
    start = end + 1;
  }
  return out;
}

void push_one_line(dl::DisplayList& list, std::string_view text, const Rect& box, const Color& color,
                   const LineFont& font, const std::shared_ptr<text::TextMeasurer>& measurer) {
  const auto push = [&](std::string_view piece, const Rect& at) {
    list.push_text_styled(piece, at, color, dl::ALIGN_LEFT_MIDDLE, font.size, font.weight, dl::TextDecoration::None,
                          font.family);
  };
  if (!measurer) return push(text, box);
  const LabelFont measured{font.size, font.weight >= 700, font.family};
  const auto width_of = [&](std::string_view piece) { return label_width(measurer, piece, measured, 0); };
  const LineCut cut = cut_to_line(text, box.width, width_of);
  const std::string_view kept = text.substr(0, cut.kept);
  push(kept, box);
  if (!cut.ellipsis) return;
  // The ellipsis starts where the kept text ends, and its box shrinks by as much to end at the
  // same right edge.
  const float after = width_of(kept);
  push(ELLIPSIS, {box.x + after, box.y, box.width - after, box.height});
}

}  // namespace qelt2::widgets
