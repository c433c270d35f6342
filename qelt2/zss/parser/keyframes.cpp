/*
 * Reads one @keyframes block at the cursor into a named list of steps. parse_keyframes takes the
 * name and the opening brace, then loops over comments and steps; each step reads an offset and
 * its own block of declarations. The animation is built locally and handed to the sheet at the
 * closing brace. Errors raised here carry the cursor's line at the point of failure.
 */
#include "qelt2/zss/parser/keyframes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "qelt2/core/number_parse.h"
#include "qelt2/zss/parser/value.h"

namespace qelt2::zss {

namespace {

using Result = qelt2::expected<void, ParseError>;

qelt2::expected<float, ParseError> step_offset(ParseCursor& cursor) {
  if (cursor.rest().starts_with("from")) {
    cursor.consume("from");
    return 0.0f;
  }
  if (cursor.rest().starts_with("to")) {
    cursor.consume("to");
    return 1.0f;
  }
  const std::size_t start = cursor.pos;
  // Takes digits and dots only, leaving it to the number parser to refuse a run such as "1.2.3".
  while (!cursor.at_end() && ((cursor.text[cursor.pos] >= '0' && cursor.text[cursor.pos] <= '9') || cursor.at('.'))) {
    cursor.advance();
  }
  const std::string_view run = cursor.text.substr(start, cursor.pos - start);
  const auto number = parse_finite_f32(run);
  if (!number) return qelt2::unexpected(ParseError::InvalidValue{std::string(run), "keyframe percentage", cursor.line});
  // The sign is optional: "50%" and "50" both give 0.5.
  if (cursor.at('%')) cursor.advance();
  return *number / 100.0f;
}

ParseError expected_step_colon(const ParseCursor& cursor) {
  return ParseError::UnexpectedToken{"Expected ':' in @keyframes declaration", cursor.line};
}

Result step_declaration(ParseCursor& cursor, Declarations& declarations) {
  auto name = parse_identifier(cursor);
  if (!name) return qelt2::unexpected(std::move(name).error());
  auto value = parse_declaration_value(cursor, expected_step_colon);
  if (!value) return qelt2::unexpected(std::move(value).error());
  // A property repeated in one step keeps its last value.
  declarations.insert_or_assign(std::move(*name), std::move(*value));
  return {};
}

qelt2::expected<KeyframeStep, ParseError> step(ParseCursor& cursor) {
  auto offset = step_offset(cursor);
  if (!offset) return qelt2::unexpected(std::move(offset).error());
  skip_whitespace(cursor);
  if (!cursor.at('{')) return qelt2::unexpected(ParseError::UnexpectedToken{"Expected '{' in @keyframes step", cursor.line});
  cursor.advance();
  KeyframeStep result;
  result.offset = *offset;
  while (true) {
    skip_whitespace(cursor);
    // Reaching the end here is not reported by the step; parse_keyframes meets the same end on its
    // next pass and returns UnclosedBlock.
    if (cursor.at_end() || cursor.at('}')) break;
    if (at_comment(cursor)) {
      skip_comment(cursor);
    } else if (auto declared = step_declaration(cursor, result.declarations); !declared) {
      return qelt2::unexpected(std::move(declared).error());
    }
  }
  if (cursor.at('}')) cursor.advance();
  return result;
}

}  // namespace

Result parse_keyframes(ParseCursor& cursor, StyleSheet& sheet) {
  cursor.consume("@keyframes");
  skip_whitespace(cursor);
  auto name = parse_identifier(cursor);
  if (!name) return qelt2::unexpected(std::move(name).error());
  skip_whitespace(cursor);
  if (!cursor.at('{')) {
    return qelt2::unexpected(ParseError::UnexpectedToken{"Expected '{' after @keyframes " + *name, cursor.line});
  }
  cursor.advance();
  // The name is copied, as the UnclosedBlock error below still needs it.
  Keyframes animation{*name, {}};
  while (true) {
    skip_whitespace(cursor);
    if (cursor.at_end()) return qelt2::unexpected(ParseError::UnclosedBlock{"@keyframes " + *name, cursor.line});
    if (cursor.at('}')) {
      cursor.advance();
      // Steps may be written in any order. The sort is stable, so two steps at 50% stay in source
      // order.
      std::stable_sort(animation.steps.begin(), animation.steps.end(),
                       [](const KeyframeStep& a, const KeyframeStep& b) { return a.offset < b.offset; });
      sheet.add_keyframes(std::move(animation));
      return {};
    }
    if (at_comment(cursor)) {
      skip_comment(cursor);
      continue;
    }
    auto parsed = step(cursor);
    if (!parsed) return qelt2::unexpected(std::move(parsed).error());
    animation.steps.push_back(std::move(*parsed));
  }
}

}  // namespace qelt2::zss
