/*
 * Moves a cursor through sheet text and reads small pieces from it, such as names and comments.
 * The functions share the caller's cursor, so what one consumes the next no longer sees, and an
 * error copies the line the cursor has reached. Movement goes through `advance`, which keeps `pos`
 * on a character boundary and counts line feeds.
 */
#include "qelt2/zss/parser/utils.h"

#include <cmath>

#include "qelt2/core/debug_text.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace qelt2::zss {

// Decodes through a copy of `pos`, so looking at a character does not move the cursor.
char32_t ParseCursor::decode_current() const {
  std::size_t next = pos;
  return utf8::decode_at(text, next);
}

// `decode_at` moves `pos` itself. No line is counted because a line feed is a single byte below
// 0x80.
void ParseCursor::advance_multibyte() { utf8::decode_at(text, pos); }

void ParseCursor::consume(std::string_view expected) {
  std::size_t offset = 0;
  while (offset < expected.size()) {
    const char32_t c = utf8::decode_at(expected, offset);
    if (current() == c) advance();
  }
}

void skip_whitespace(ParseCursor& cursor) {
  while (cursor.pos < cursor.text.size()) {
    const char c = cursor.text[cursor.pos];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return;
    cursor.advance();
  }
}

bool at_comment(const ParseCursor& cursor) { return cursor.at('/') && peek_next_char(cursor) == U'*'; }

void skip_comment(ParseCursor& cursor) {
  cursor.advance();
  cursor.advance();
  while (!cursor.at_end() && !cursor.rest().starts_with("*/")) cursor.advance();
  // At the end of the text these two steps do nothing, so an unclosed comment simply ends there.
  cursor.advance();
  cursor.advance();
}

void skip_block(ParseCursor& cursor) {
  int depth = 0;
  while (!cursor.at_end()) {
    const char c = cursor.text[cursor.pos];
    cursor.advance();
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (depth < 2) return;
      --depth;
    }
  }
}

std::optional<char32_t> peek_next_char(const ParseCursor& cursor) {
  // Stepping a copy leaves the caller's position and line alone.
  ParseCursor next = cursor;
  next.advance();
  return next.current();
}

bool is_name_char(char32_t c) {
  if (c < 0x80) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  }
  return unicode::is_alphanumeric(c);
}

qelt2::expected<std::string, ParseError> parse_identifier(ParseCursor& cursor) {
  const std::size_t start = cursor.pos;
  for (auto c = cursor.current(); c && is_name_char(*c); c = cursor.current()) cursor.advance();
  if (cursor.pos == start) return qelt2::unexpected(ParseError::UnexpectedToken{"Expected identifier", cursor.line});
  return std::string(cursor.text.substr(start, cursor.pos - start));
}

qelt2::expected<std::string, ParseError> parse_variable_name(ParseCursor& cursor) {
  if (!cursor.rest().starts_with("--")) {
    return qelt2::unexpected(ParseError::InvalidProperty{"Expected CSS variable (--name)", cursor.line});
  }
  cursor.consume("--");
  // A bare `--` passes the check above and fails here, with the cursor already past the dashes.
  auto name = parse_identifier(cursor);
  if (!name) return name;
  return "--" + *name;
}

std::string found_char_text(std::optional<char32_t> found) {
  return found ? "Some(" + debug_char(*found) + ")" : "None";
}

ParseError unexpected_char(const ParseCursor& cursor, std::string_view message) {
  // `message` brings its own separator: "Expected ')', " at a comma gives "Expected ')', got
  // Some(',')".
  return ParseError::UnexpectedToken{std::string(message) + "got " + found_char_text(cursor.current()), cursor.line};
}

}  // namespace qelt2::zss
