/*
 * Counts lines in one pass over the characters, keeping the width of the word being read apart
 * from that of the line before it until a space joins them.
 */
#include "qelt2/widgets/wrapped_lines.h"

#include "qelt2/core/utf8.h"

namespace qelt2::widgets {

std::size_t wrapped_lines(std::string_view piece, float width, const std::function<float(std::string_view)>& char_width) {
  std::size_t count = 1;
  WordWalk walk;
  for (std::size_t offset = 0; offset < piece.size();) {
    const std::size_t start = offset;
    const char32_t c = utf8::decode_at(piece, offset);
    const float w = char_width(piece.substr(start, offset - start));
    if (c == U' ') {
      if (walk.word_chars > 0 && walk.line > 0 && walk.line + walk.word > width) {
        ++count;
        walk.line = walk.word;
      } else {
        walk.line += walk.word;
      }
      walk.word = 0;
      walk.word_chars = 0;
      walk.line += w;
      continue;
    }
    walk.word += w;
    ++walk.word_chars;
    if (walk.line > 0 && walk.line + walk.word > width) {
      ++count;
      walk.line = 0;
    }
    // A lone character wider than the line stays where it is. With 10 px characters and a width of
    // 25, the third overflows and starts the next line.
    if (walk.word > width && walk.word_chars >= 2) {
      ++count;
      walk.word = w;
      walk.word_chars = 1;
      walk.line = 0;
    }
  }
  if (walk.word_chars > 0 && walk.line > 0 && walk.line + walk.word > width) ++count;
  return count;
}

}  // namespace qelt2::widgets
