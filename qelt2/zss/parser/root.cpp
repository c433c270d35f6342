/*
 * Reads a :root block by looping over comments and variables until the closing brace, passing each
 * variable to the sheet and returning the first error with the cursor left where it stopped.
 */
#include "qelt2/zss/parser/root.h"

#include <utility>

#include "qelt2/zss/parser/value.h"

namespace qelt2::zss {

namespace {

qelt2::expected<void, ParseError> variable(ParseCursor& cursor, StyleSheet& sheet) {
  auto name = parse_variable_name(cursor);
  if (!name) return qelt2::unexpected(std::move(name).error());
  auto value = parse_declaration_value(cursor, expected_colon);
  if (!value) return qelt2::unexpected(std::move(value).error());
  sheet.set_variable(std::move(*name), std::move(*value));
  return {};
}

}  // namespace

qelt2::expected<void, ParseError> parse_root(ParseCursor& cursor, StyleSheet& sheet) {
  cursor.consume(":root");
  skip_whitespace(cursor);
  if (!cursor.at('{')) return qelt2::unexpected(unexpected_char(cursor, "Expected '{', "));
  cursor.advance();
  while (true) {
    // Whitespace is skipped before both the end and the brace check, so trailing blanks do not
    // hide either one and are not taken for a variable name.
    skip_whitespace(cursor);
    if (cursor.at_end()) return qelt2::unexpected(ParseError::UnclosedBlock{"root", cursor.line});
    if (cursor.at('}')) {
      cursor.advance();
      return {};
    }
    if (at_comment(cursor)) {
      skip_comment(cursor);
    } else if (auto stored = variable(cursor, sheet); !stored) {
      return stored;
    }
  }
}

}  // namespace qelt2::zss
