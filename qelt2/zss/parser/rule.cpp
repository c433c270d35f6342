/*
 * Parses one style rule and the rules nested in it, appending flat entries to the sheet.
 * RuleParser::rule reads the selector text up to the brace, then sorts each item of the body into
 * comment, nested rule or declaration. Declarations gather in a batch that flush turns into a
 * sheet rule, at the closing brace or just before a nested rule starts. Nested rules recurse
 * through the same cursor with a composed parent selector. The first error ends the whole rule,
 * but entries already pushed stay in the sheet.
 */
#include "qelt2/zss/parser/rule.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "qelt2/core/unicode.h"
#include "qelt2/zss/parser/nesting.h"
#include "qelt2/zss/parser/selector.h"
#include "qelt2/zss/parser/shorthand.h"
#include "qelt2/zss/parser/value.h"

namespace qelt2::zss {

namespace {

using Result = qelt2::expected<void, ParseError>;

// Decides by one character, so a body item starting with a capital, as in `Text {`, is a nested
// rule and one starting in lower case is a declaration.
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

// A rule's own selectors, parsed at their first use and kept for the uses after it (each nested
// rule and each flush). A failed parse ends the rule, so only a success is kept.
class OwnSelectors {
 public:
  explicit OwnSelectors(std::string_view text) : text_(text) {}
  std::string_view text() const { return text_; }
  qelt2::expected<const std::vector<ComplexSelector>*, ParseError> get(std::size_t line) {
    if (!parsed_) {
      auto parsed = parse_selector(text_, line);
      if (!parsed) return qelt2::unexpected(std::move(parsed).error());
      parsed_ = std::move(*parsed);
    }
    return &*parsed_;
  }

 private:
  // A view into the raw text held by rule(), which outlives this object there.
  std::string_view text_;
  std::optional<std::vector<ComplexSelector>> parsed_;
};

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
    OwnSelectors own(own_text);
    Declarations declarations;
    while (true) {
      skip_whitespace(cursor_);
      if (cursor_.at_end()) return qelt2::unexpected(ParseError::UnclosedBlock{std::string(own_text), cursor_.line});
      if (cursor_.at('}')) {
        cursor_.advance();
        auto flushed = flush(own, parent, declarations);
        // True only when the brace was consumed and the flush then failed, which tells the caller
        // that the cursor is already past this block. Other errors leave it as it was.
        closed = !flushed.has_value();
        return flushed;
      }
      if (at_comment(cursor_)) {
        skip_comment(cursor_);
      } else if (starts_nested_rule(cursor_.current())) {
        if (auto nested = nested_rule(own, parent, depth, declarations); !nested) return nested;
      } else if (auto declared = declaration(declarations); !declared) {
        return declared;
      }
    }
  }

 private:
  Result nested_rule(OwnSelectors& own, const ComplexSelector* parent, std::size_t depth,
                     Declarations& declarations) {
    // depth counts from 0, so the nested rule would be level depth + 2: at depth 0 it is the
    // second level. The check also bounds the recursion.
    if (depth + 2 > kMaxRuleNesting) {
      return qelt2::unexpected(ParseError::UnexpectedToken{"Rules nested too deeply", cursor_.line});
    }
    const auto selectors = own.get(cursor_.line);
    if (!selectors) return qelt2::unexpected(selectors.error());
    const ComplexSelector& first = (*selectors)->front();
    const ComplexSelector nested_parent = parent ? nest_selector(*parent, first) : first;
    // Flushing first keeps source order: `A { x: 1; .b { y: 2; } z: 3; }` gives the entries A, A
    // .b, A.
    if (auto flushed = flush(own, parent, declarations); !flushed) return flushed;
    // Not passed up: after an inner failure the outer block is still open.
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

  Result flush(OwnSelectors& own, const ComplexSelector* parent, Declarations& declarations) {
    if (declarations.empty()) return {};
    const auto selectors = own.get(cursor_.line);
    if (!selectors) return qelt2::unexpected(selectors.error());
    sheet_.rules.push_back(
        {rule_selector_text(own.text(), parent), rule_selector(**selectors, parent), std::move(declarations)});
    // A moved-from container has no guaranteed content, and the rule may go on collecting into it
    // after a nested rule.
    declarations.clear();
    return {};
  }

  ParseCursor& cursor_;
  StyleSheet& sheet_;
};

}  // namespace

Result parse_rule(ParseCursor& cursor, StyleSheet& sheet, const ComplexSelector* parent, bool& closed) {
  // Reset here because rule() sets it on just one path.
  closed = false;
  return RuleParser(cursor, sheet).rule(parent, 0, closed);
}

Result parse_rule(ParseCursor& cursor, StyleSheet& sheet, const ComplexSelector* parent) {
  bool closed = false;
  return parse_rule(cursor, sheet, parent, closed);
}

}  // namespace qelt2::zss
