#pragma once

// How wrapped text breaks into lines, as the text renderer breaks it: spaces end words, a word
// that does not fit moves to the next line, a word wider than a line is broken before the
// character that overflows it.

#include <cstddef>
#include <functional>
#include <string_view>

namespace qelt2::widgets {

struct WordWalk {
  float line = 0;
  float word = 0;
  std::size_t word_chars = 0;
};

// The lines a piece without line feeds takes at `width`; `char_width` is one character's advance.
std::size_t wrapped_lines(std::string_view piece, float width, const std::function<float(std::string_view)>& char_width);

}  // namespace qelt2::widgets
