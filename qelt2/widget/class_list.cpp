/*
 * Splits a text at Unicode white space and appends the classes a list lacks, comparing exactly and
 * keeping the existing order.
 */
#include "qelt2/widget/class_list.h"

#include <algorithm>

#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace qelt2::widget {
namespace {

void add_piece(std::vector<std::string>& classes, std::string_view piece) {
  if (piece.empty() || std::find(classes.begin(), classes.end(), piece) != classes.end()) return;
  classes.emplace_back(piece);
}

}  // namespace

void add_classes(std::vector<std::string>& classes, std::string_view text) {
  std::size_t start = 0;
  std::size_t offset = 0;
  while (offset < text.size()) {
    // decode_at advances `offset` past the character, so `at` ends the piece and `offset` starts
    // the next, however many bytes the space takes.
    const std::size_t at = offset;
    if (unicode::is_whitespace(utf8::decode_at(text, offset))) {
      add_piece(classes, text.substr(start, at - start));
      start = offset;
    }
  }
  add_piece(classes, text.substr(start));
}

}  // namespace qelt2::widget
