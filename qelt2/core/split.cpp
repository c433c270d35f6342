/*
 * Cuts text into views, either at Unicode white space or at separators outside brackets. No
 * characters are copied, so the caller's text must outlive the pieces.
 */
#include "qelt2/core/split.h"

#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace qelt2 {

std::vector<std::string_view> split_whitespace(std::string_view text) {
  std::vector<std::string_view> words;
  // npos means that no word is open.
  std::size_t word_start = std::string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i;
    // decode_at moves `next` past the whole character, so `i` is still where the blank begins when
    // the word is cut.
    const bool blank = unicode::is_whitespace(utf8::decode_at(text, next));
    if (blank && word_start != std::string_view::npos) {
      words.push_back(text.substr(word_start, i - word_start));
      word_start = std::string_view::npos;
    } else if (!blank && word_start == std::string_view::npos) {
      word_start = i;
    }
    i = next;
  }
  // A word that runs to the end of the text has no blank after it to close it.
  if (word_start != std::string_view::npos) words.push_back(text.substr(word_start));
  return words;
}

std::vector<std::string_view> split_outside_brackets(std::string_view text, bool (*is_separator)(char),
                                                     std::string_view openers, std::string_view closers) {
  std::vector<std::string_view> pieces;
  // One depth serves all kinds of bracket, so any closer ends any opener.
  std::size_t depth = 0;
  std::size_t start = 0;
  const auto is_one_of = [](char c, std::string_view set) {
    for (char member : set) {
      if (c == member) return true;
    }
    return false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (is_one_of(c, openers)) {
      ++depth;
    } else if (is_one_of(c, closers)) {
      if (depth > 0) --depth;
    } else if (depth == 0 && is_separator(c)) {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  // The rest is a piece even when empty, so n separators give n + 1 pieces: "a," cut at commas
  // gives "a" and an empty one.
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<std::string_view> split_nonempty_outside_brackets(std::string_view text, bool (*is_separator)(char),
                                                              std::string_view openers, std::string_view closers) {
  std::vector<std::string_view> pieces;
  for (std::string_view piece : split_outside_brackets(text, is_separator, openers, closers)) {
    // Trimming comes before the test, so a piece of white space alone is dropped too.
    piece = unicode::trim(piece);
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace qelt2
