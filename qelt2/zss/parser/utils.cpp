#include "qelt2/zss/parser/utils.h"

#include <cmath>

#include "qelt2/core/debug_text.h"
#include "qelt2/core/number_parse.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"

namespace qelt2::zss {

char32_t ParseCursor::decode_current() const {
  std::size_t next = pos;
  return utf8::decode_at(text, next);
}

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
  auto name = parse_identifier(cursor);
  if (!name) return name;
  return "--" + *name;
}

std::string found_char_text(std::optional<char32_t> found) {
  return found ? "Some(" + debug_char(*found) + ")" : "None";
}

ParseError unexpected_char(const ParseCursor& cursor, std::string_view message) {
  return ParseError::UnexpectedToken{std::string(message) + "got " + found_char_text(cursor.current()), cursor.line};
}

std::optional<float> parse_number(std::string_view text) {
  const auto value = parse_f32(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return *value;
}

std::vector<std::string_view> split_whitespace(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t word_start = std::string_view::npos;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i;
    const bool blank = unicode::is_whitespace(utf8::decode_at(text, next));
    if (blank && word_start != std::string_view::npos) {
      words.push_back(text.substr(word_start, i - word_start));
      word_start = std::string_view::npos;
    } else if (!blank && word_start == std::string_view::npos) {
      word_start = i;
    }
    i = next;
  }
  if (word_start != std::string_view::npos) words.push_back(text.substr(word_start));
  return words;
}

std::vector<std::string_view> split_outside_brackets(std::string_view text, bool (*is_separator)(char),
                                                     std::string_view openers, std::string_view closers) {
  std::vector<std::string_view> pieces;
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
  pieces.push_back(text.substr(start));
  return pieces;
}

std::vector<std::string_view> split_nonempty_outside_brackets(std::string_view text, bool (*is_separator)(char),
                                                              std::string_view openers, std::string_view closers) {
  std::vector<std::string_view> pieces;
  for (std::string_view piece : split_outside_brackets(text, is_separator, openers, closers)) {
    piece = unicode::trim(piece);
    if (!piece.empty()) pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace qelt2::zss
