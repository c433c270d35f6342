#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/expected.h"
#include "qelt2/zss/parser/error.h"

namespace qelt2::zss {

// The parser's position in a sheet: a byte offset on a character boundary and the line (from 1).
struct ParseCursor {
  std::string_view text;
  std::size_t pos = 0;
  std::size_t line = 1;

  // The character at `pos`, or none at the end.
  std::optional<char32_t> current() const {
    if (pos >= text.size()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(text[pos]);
    return byte < 0x80 ? std::optional<char32_t>(byte) : decode_current();
  }
  bool at_end() const { return pos >= text.size(); }
  std::string_view rest() const { return text.substr(pos); }
  bool at(char c) const { return pos < text.size() && text[pos] == c; }

  // One character forward; a line feed passed adds a line.
  void advance() {
    if (pos >= text.size()) return;
    const auto byte = static_cast<unsigned char>(text[pos]);
    if (byte >= 0x80) return advance_multibyte();
    line += byte == '\n';
    ++pos;
  }
  // Advances once for each character of `expected` that equals the current one at that moment.
  void consume(std::string_view expected);

 private:
  char32_t decode_current() const;
  void advance_multibyte();
};

// Space, tab, carriage return and line feed only.
void skip_whitespace(ParseCursor& cursor);
// At "/*": to just after the next "*/", or to the end.
void skip_comment(ParseCursor& cursor);
bool at_comment(const ParseCursor& cursor);
// Recovery after an error: past the `}` that closes the block the error is in.
void skip_block(ParseCursor& cursor);
std::optional<char32_t> peek_next_char(const ParseCursor& cursor);

// ASCII letters and digits, `_`, `-`, and Unicode alphabetic or numeric characters.
bool is_name_char(char32_t c);
qelt2::expected<std::string, ParseError> parse_identifier(ParseCursor& cursor);
// `--` and an identifier; the result keeps the `--`.
qelt2::expected<std::string, ParseError> parse_variable_name(ParseCursor& cursor);

// "None", or "Some('x')" with the character escaped as a literal.
std::string found_char_text(std::optional<char32_t> found);

// `UnexpectedToken` with "{message}got {found}" for the current character.
ParseError unexpected_char(const ParseCursor& cursor, std::string_view message);

}  // namespace qelt2::zss
