#pragma once

// The part of a long text that a message shows: its first line, cut to a byte limit on a
// character boundary, so that a huge text costs no more than a short one.

#include <cstddef>
#include <string>
#include <string_view>

namespace qelt2 {

struct LineExcerpt {
  // The first line (up to the first CR or LF), at most the limit of it.
  std::string_view shown;
  // Whether the first line was longer than the limit.
  bool line_cut = false;
  // The whole text's length in bytes.
  std::size_t total_bytes = 0;

  bool whole() const { return shown.size() == total_bytes; }
};

LineExcerpt first_line_excerpt(std::string_view text, std::size_t max_bytes);

// The text when it is one line within the limit; else its excerpt, an ellipsis and the whole
// length: "Bad gateway… (1048576 bytes)".
std::string line_summary(std::string_view text, std::size_t max_bytes);

// At most `max_bytes` of the text, cut on a character boundary; an ellipsis marks a cut.
std::string cut_text(std::string_view text, std::size_t max_bytes);

}  // namespace qelt2
