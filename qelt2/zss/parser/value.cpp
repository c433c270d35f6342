/*
 * Turns the text after a declaration's name into a typed value. `parse_declaration_value` handles
 * the colon and the optional semicolon around `parse_value`, which either reads a leading
 * `var(...)` or cuts out the value text and passes it to `classify_value`. Classification tries
 * the specific readings first and falls back to a keyword, so errors come from a missing colon, an
 * empty value or a malformed `var(`.
 */
#include "qelt2/zss/parser/value.h"

#include <string>
#include <utility>

#include "qelt2/core/number_parse.h"
#include "qelt2/core/unicode.h"
#include "qelt2/zss/parser/color.h"
#include "qelt2/zss/parser/gradient.h"

namespace qelt2::zss {

namespace {

// Compared with the whole suffix, case included, so `rem` cannot match `em` and the order of
// entries does not matter.
constexpr std::pair<std::string_view, LengthUnit> kUnits[] = {
    {"px", LengthUnit::Px}, {"%", LengthUnit::Percent}, {"em", LengthUnit::Em},
    {"rem", LengthUnit::Rem}, {"vw", LengthUnit::Vw},    {"vh", LengthUnit::Vh},
};

qelt2::expected<StyleValue, ParseError> parse_var_value(ParseCursor& cursor) {
  cursor.consume("var(");
  skip_whitespace(cursor);
  if (!cursor.rest().starts_with("--")) {
    return qelt2::unexpected(ParseError::InvalidValue{"var()", "Expected --variable", cursor.line});
  }
  auto name = parse_variable_name(cursor);
  if (!name) return qelt2::unexpected(std::move(name).error());
  skip_whitespace(cursor);
  // No fallback value is accepted: `var(--c, red)` stops here at the comma.
  if (!cursor.at(')')) return qelt2::unexpected(unexpected_char(cursor, "Expected ')', "));
  cursor.advance();
  return StyleValue::Var{std::move(*name)};
}

// Up to the first `;` or `}` outside brackets, or the end.
std::string_view read_value_text(ParseCursor& cursor) {
  const std::size_t start = cursor.pos;
  // One counter serves the three bracket kinds, so they are counted but not matched by kind.
  std::size_t depth = 0;
  while (!cursor.at_end()) {
    const char c = cursor.text[cursor.pos];
    if (c == '(' || c == '[' || c == '{') {
      ++depth;
    } else if (c == ')' || c == ']') {
      if (depth > 0) --depth;
    } else if (c == '}') {
      // At depth 0 this brace belongs to the enclosing block and stays for the caller. In `x {y} z
      // } rest` the first `}` only brings the depth from 1 back to 0; the second ends the value.
      if (depth == 0) break;
      --depth;
    } else if (c == ';' && depth == 0) {
      break;
    }
    cursor.advance();
  }
  return cursor.text.substr(start, cursor.pos - start);
}

bool is_number_char(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-'; }

std::optional<StyleValue> parse_length(std::string_view text) {
  std::size_t unit_start = 0;
  while (unit_start < text.size() && is_number_char(text[unit_start])) ++unit_start;
  // A text without a suffix is no length, which leaves `5` to the number reading in
  // `classify_value`.
  if (unit_start == text.size()) return std::nullopt;
  const auto number = parse_finite_f32(text.substr(0, unit_start));
  if (!number) return std::nullopt;
  const std::string_view suffix = text.substr(unit_start);
  for (const auto& [unit_suffix, unit] : kUnits) {
    if (unit_suffix == suffix) return StyleValue::Length{*number, unit};
  }
  return std::nullopt;
}

}  // namespace

StyleValue classify_value(std::string_view text) {
  if (text == "unset") return StyleValue::Unset{};
  if (text == "inherit") return StyleValue::Inherit{};
  if (text == "initial") return StyleValue::Initial{};
  if (auto gradient = parse_gradient(text)) return StyleValue::Gradient{std::move(*gradient)};
  if (const auto color = parse_color_adjust(text)) return StyleValue::Color{*color};
  if (const auto color = parse_color(text)) return StyleValue::Color{*color};
  // `1e3` fails here, since the digits end at `e` and `e3` is no unit, and becomes the number 1000
  // on the next line.
  if (auto length = parse_length(text)) return std::move(*length);
  if (const auto number = parse_finite_f32(text)) return StyleValue::Number{*number};
  return StyleValue::Keyword{std::string(text)};
}

qelt2::expected<StyleValue, ParseError> parse_value(ParseCursor& cursor) {
  skip_whitespace(cursor);
  if (cursor.rest().starts_with("var(")) return parse_var_value(cursor);
  const std::string_view text = unicode::trim(read_value_text(cursor));
  // The leading white space is already passed, so the error carries the line where the value was
  // expected.
  if (text.empty()) return qelt2::unexpected(ParseError::InvalidValue{"empty", "value expected", cursor.line});
  return classify_value(text);
}

qelt2::expected<StyleValue, ParseError> parse_declaration_value(ParseCursor& cursor,
                                                                ParseError (*missing_colon)(const ParseCursor&)) {
  skip_whitespace(cursor);
  if (!cursor.at(':')) return qelt2::unexpected(missing_colon(cursor));
  cursor.advance();
  skip_whitespace(cursor);
  auto value = parse_value(cursor);
  // On failure the cursor stays where the value stopped; any recovery is left to the caller.
  if (!value) return value;
  skip_whitespace(cursor);
  // The last declaration of a block may omit the `;`. A closing `}` is not consumed.
  if (cursor.at(';')) cursor.advance();
  return value;
}

ParseError expected_colon(const ParseCursor& cursor) { return unexpected_char(cursor, "Expected ':', "); }

}  // namespace qelt2::zss
