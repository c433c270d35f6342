#include "qelt2/zss/parser/rule.h"

#include <string>
#include <utility>

#include "qelt2/core/unicode.h"
#include "qelt2/zss/parser/nesting.h"
#include "qelt2/zss/parser/selector.h"
#include "qelt2/zss/parser/shorthand.h"
#include "qelt2/zss/parser/value.h"

namespace qelt2::zss {

namespace {

using Result = qelt2::expected<void, ParseError>;

bool starts_nested_rule(std::optional<char32_t> c) {
  if (!c) return false;
  switch (*c) {
    case '&': case '*': case '+': case '.': case '>': case '~': return true;
    default: return *c >= 'A' && *c <= 'Z';
  }
}

// Up to the first `{` or the end, comments left out.
std::string read_selector_text(ParseCursor& cursor) {
  std::string text;
  std::size_t run_start = cursor.pos;
  while (!cursor.at_end() && !cursor.at('{')) {
    if (at_comment(cursor)) {
      text += cursor.text.substr(run_start, cursor.pos - run_start);
      skip_comment(cursor);
      run_start = cursor.pos;
    } else {
      cursor.advance();
    }
  }
  text += cursor.text.substr(run_start, cursor.pos - run_start);
  return text;
}

class RuleParser {
 public:
  RuleParser(ParseCursor& cursor, StyleSheet& sheet) : cursor_(cursor), sheet_(sheet) {}

  Result rule(const ComplexSelector* parent, std::size_t depth, bool& closed) {
    const std::string raw_text = read_selector_text(cursor_);
    const std::string_view own_text = unicode::trim(raw_text);
    if (own_text.empty()) return qelt2::unexpected(ParseError::EmptySelector{cursor_.line});
    skip_whitespace(cursor_);
    if (!cursor_.at('{')) return qelt2::unexpected(unexpected_char(cursor_, "Expected '{', "));
    cursor_.advance();
    Declarations declarations;
    while (true) {
      skip_whitespace(cursor_);
      if (cursor_.at_end()) return qelt2::unexpected(ParseError::UnclosedBlock{std::string(own_text), cursor_.line});
      if (cursor_.at('}')) {
        cursor_.advance();
        auto flushed = flush(own_text, parent, declarations);
        closed = !flushed.has_value();
        return flushed;
      }
      if (at_comment(cursor_)) {
        skip_comment(cursor_);
      } else if (starts_nested_rule(cursor_.current())) {
        if (auto nested = nested_rule(own_text, parent, depth, declarations); !nested) return nested;
      } else if (auto declared = declaration(declarations); !declared) {
        return declared;
      }
    }
  }

 private:
  Result nested_rule(std::string_view own_text, const ComplexSelector* parent, std::size_t depth,
                     Declarations& declarations) {
    if (depth + 2 > kMaxRuleNesting) {
      return qelt2::unexpected(ParseError::UnexpectedToken{"Rules nested too deeply", cursor_.line});
    }
    auto own = parse_selector(own_text, cursor_.line);
    if (!own) return qelt2::unexpected(std::move(own).error());
    const ComplexSelector nested_parent = parent ? nest_selector(*parent, own->front()) : own->front();
    if (auto flushed = flush(own_text, parent, declarations); !flushed) return flushed;
    bool nested_closed = false;
    return rule(&nested_parent, depth + 1, nested_closed);
  }

  Result declaration(Declarations& declarations) {
    auto name = parse_identifier(cursor_);
    if (!name) return qelt2::unexpected(std::move(name).error());
    auto value = parse_declaration_value(cursor_, expected_colon);
    if (!value) return qelt2::unexpected(std::move(value).error());
    add_declaration(declarations, std::move(*name), std::move(*value));
    return {};
  }

  Result flush(std::string_view own_text, const ComplexSelector* parent, Declarations& declarations) {
    if (declarations.empty()) return {};
    auto selector = parse_rule_selector(own_text, parent, cursor_.line);
    if (!selector) return qelt2::unexpected(std::move(selector).error());
    sheet_.rules.push_back({rule_selector_text(own_text, parent), std::move(*selector), std::move(declarations)});
    declarations.clear();
    return {};
  }

  ParseCursor& cursor_;
  StyleSheet& sheet_;
};

}  // namespace

Result parse_rule(ParseCursor& cursor, StyleSheet& sheet, const ComplexSelector* parent, bool& closed) {
  closed = false;
  return RuleParser(cursor, sheet).rule(parent, 0, closed);
}

Result parse_rule(ParseCursor& cursor, StyleSheet& sheet, const ComplexSelector* parent) {
  bool closed = false;
  return parse_rule(cursor, sheet, parent, closed);
}

}  // namespace qelt2::zss
