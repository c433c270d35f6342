/*
 * Reads a sheet block by block, choosing the parser by the text at the cursor and collecting
 * failures so that one broken block does not end the parse.
 */
#include "qelt2/zss/parser/stylesheet.h"

#include "qelt2/zss/parser/keyframes.h"
#include "qelt2/zss/parser/root.h"
#include "qelt2/zss/parser/rule.h"

namespace qelt2::zss {

namespace {

// Parses one top-level block; true when it failed and recovery has to skip its rest.
bool parse_block(ParseCursor& cursor, StyleSheet& sheet) {
  qelt2::expected<void, ParseError> result;
  bool closed = false;
  if (cursor.rest().starts_with(":root")) {
    result = parse_root(cursor, sheet);
  } else if (cursor.rest().starts_with("@keyframes")) {
    result = parse_keyframes(cursor, sheet);
  } else {
    result = parse_rule(cursor, sheet, nullptr, closed);
  }
  if (result) return false;
  // The line is taken before the caller skips anything, so it tells where parsing stopped, not
  // where recovery ended.
  sheet.errors.push_back({debug_text(result.error()), cursor.line});
  return !closed;
}

}  // namespace

StyleSheet parse_stylesheet(ParseCursor& cursor) {
  StyleSheet sheet;
  while (true) {
    skip_whitespace(cursor);
    if (cursor.at_end()) return sheet;
    if (at_comment(cursor)) {
      skip_comment(cursor);
    } else if (parse_block(cursor, sheet)) {
      skip_block(cursor);
    }
  }
}

}  // namespace qelt2::zss
