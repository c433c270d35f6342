/*
 * Turns the selector text of a rule into a Selector. parse_selector cuts it at top-level commas,
 * leading_marker takes a leading `&` or combinator off each piece, and a Tokenizer feeds what is
 * left to a SelectorBuilder, whose flags decide whether the next part opens a compound or joins
 * the last one. rule_selector then nests the results under the parent, if there is one, and
 * simplify_selector reduces a lone selector to a smaller form. Nesting has to come first, because
 * it needs the compounds and combinators that simplifying gives up.
 */
#include "qelt2/zss/parser/selector.h"

#include <optional>
#include <string>
#include <utility>

#include "qelt2/core/split.h"
#include "qelt2/core/unicode.h"
#include "qelt2/core/utf8.h"
#include "qelt2/zss/parser/nesting.h"
#include "qelt2/zss/parser/utils.h"

namespace qelt2::zss {

namespace {

bool is_comma(char c) { return c == ','; }

// ASCII digits, `-` and `_` cannot begin a type name, so `123` yields no compound; beyond ASCII
// the alphabetic property decides, which admits `Кнопка`.
bool starts_type_name(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return unicode::is_alphabetic(c);
}

bool starts_part(char32_t c) { return c == '#' || c == '*' || c == '.' || starts_type_name(c); }

std::optional<Combinator> combinator_of(char32_t c) {
  switch (c) {
    case '>': return Combinator::Child;
    case '+': return Combinator::Adjacent;
    case '~': return Combinator::Sibling;
    default: return std::nullopt;
  }
}

// Builds one complex selector from the token stream as the tokenizer reads it.
struct SelectorBuilder {
  ComplexSelector selector;
  bool compound_due = true;
  bool last_was_combinator = false;

  // Opens a compound at the beginning or after a combinator and otherwise merges into the last
  // one, so `Button.primary` becomes one compound and `Button .primary` two. The pseudo belongs to
  // the whole selector: a part without one leaves an earlier one in place, as `B` does in `A:hover
  // B`.
  void part(CompoundSelector compound, std::optional<std::string> pseudo) {
    if (compound_due || selector.compounds.empty()) {
      selector.compounds.push_back(std::move(compound));
    } else {
      selector.compounds.back() = CompoundSelector::merge(selector.compounds.back(), compound);
    }
    if (pseudo) selector.pseudo = std::move(pseudo);
    compound_due = false;
    last_was_combinator = false;
  }
  void pseudo(std::string name) {
    selector.pseudo = std::move(name);
    last_was_combinator = false;
  }
  void combinator(Combinator code) {
    selector.combinators.push_back(code);
    compound_due = true;
    last_was_combinator = true;
  }
};

class Tokenizer {
 public:
  Tokenizer(std::string_view text, SelectorBuilder& out) : text_(text), out_(out) {}

  // False when a `.` has no class name after it.
  bool run() {
    // Each pass decodes one character and moves `pos_` past it, so characters that no branch
    // handles, such as white space or `(`, are dropped without stalling the loop.
    while (pos_ < text_.size()) {
      const std::size_t start = pos_;
      const char32_t c = utf8::decode_at(text_, pos_);
      if (c == '#') {
        out_.part(CompoundSelector::Id{read_name()}, std::nullopt);
        push_descendant_combinator();
      } else if (c == '.') {
        std::string name = read_name();
        if (name.empty()) return false;
        out_.part(CompoundSelector::Class{std::move(name)}, read_attached_pseudo());
        push_descendant_combinator();
      } else if (c == '*') {
        out_.part(CompoundSelector::Universal{}, std::nullopt);
        push_descendant_combinator();
      } else if (starts_type_name(c)) {
        // Steps back because this first character is part of the name, unlike a `#` or `.`.
        pos_ = start;
        std::string name = read_name();
        out_.part(CompoundSelector::Type{std::move(name)}, read_attached_pseudo());
        push_descendant_combinator();
      } else if (c == ':') {
        out_.pseudo(read_name());
      } else if (const auto code = combinator_of(c)) {
        out_.combinator(*code);
      }
    }
    return true;
  }

 private:
  std::optional<char32_t> peek() const {
    std::size_t next = pos_;
    return peek(next);
  }
  // Also gives where the character ends, so a loop that takes it decodes it once.
  std::optional<char32_t> peek(std::size_t& next) const {
    if (pos_ >= text_.size()) return std::nullopt;
    next = pos_;
    return utf8::decode_at(text_, next);
  }
  // Past every character that `take` accepts.
  template <class Take>
  void skip_while(Take take) {
    std::size_t next = pos_;
    for (auto c = peek(next); c && take(*c); c = peek(next)) pos_ = next;
  }

  std::string read_name() {
    const std::size_t start = pos_;
    skip_while(is_name_char);
    return std::string(text_.substr(start, pos_ - start));
  }

  std::optional<std::string> read_attached_pseudo() {
    if (peek() != U':') return std::nullopt;
    ++pos_;
    return read_name();
  }

  // Has to run right after a part. A `#` or `.` touching that part continues the same compound, so
  // nothing is pushed; otherwise white space is skipped and Descendant is pushed if another part
  // starts there. An explicit combinator is left to run(), so `a > b` gets just Child. A touching
  // `*` does not merge: `Button*` has two compounds.
  void push_descendant_combinator() {
    const auto next = peek();
    if (next == U'#' || next == U'.') return;
    skip_while(unicode::is_whitespace);
    const auto after = peek();
    if (after && starts_part(*after) && !out_.last_was_combinator) out_.combinator(Combinator::Descendant);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  SelectorBuilder& out_;
};

// How a piece attaches to a parent, and the text left to tokenize.
std::pair<Combinator, std::string_view> leading_marker(std::string_view piece) {
  // `front()` needs a non-empty piece, which split_top_level_commas ensures by dropping empty
  // ones. The cast keeps a byte of 0x80 or more from being sign-extended on its way to char32_t.
  if (const auto code = combinator_of(static_cast<unsigned char>(piece.front()))) {
    return {*code, unicode::trim_start(piece.substr(1))};
  }
  if (piece.front() != '&') return {Combinator::None, piece};
  const std::string_view rest = unicode::trim_start(piece.substr(1));
  // A bare `&` leaves nothing to tokenize; the selector then has no compounds and stands for the
  // parent itself.
  if (rest.empty()) return {Combinator::None, rest};
  if (const auto code = combinator_of(static_cast<unsigned char>(rest.front()))) {
    return {*code, unicode::trim_start(rest.substr(1))};
  }
  if (rest.front() == ':') return {Combinator::None, rest};
  return {Combinator::Descendant, rest};
}

}  // namespace

std::vector<std::string_view> split_top_level_commas(std::string_view text) {
  return split_nonempty_outside_brackets(text, is_comma, "([", ")]");
}

qelt2::expected<std::vector<ComplexSelector>, ParseError> parse_selector(std::string_view text, std::size_t line) {
  const auto pieces = split_top_level_commas(text);
  if (pieces.empty()) return qelt2::unexpected(ParseError::EmptySelector{line});
  std::vector<ComplexSelector> selectors;
  selectors.reserve(pieces.size());
  for (const std::string_view piece : pieces) {
    const auto [nest, rest] = leading_marker(piece);
    SelectorBuilder builder;
    builder.selector.nest = nest;
    // One bad piece fails the whole list, and the error quotes that piece without its leading
    // marker.
    if (!Tokenizer(rest, builder).run()) {
      return qelt2::unexpected(ParseError::InvalidSelector{std::string(unicode::trim(rest)), line});
    }
    selectors.push_back(std::move(builder.selector));
  }
  return selectors;
}

Selector simplify_selector(ComplexSelector selector) {
  if (selector.compounds.size() != 1) return Selector::Complex{std::move(selector)};
  auto& pseudo = selector.pseudo;
  auto& compound = selector.compounds.front().kind;
  if (auto* c = std::get_if<CompoundSelector::Class>(&compound)) {
    if (pseudo) return Selector::ClassPseudo{std::move(c->name), std::move(*pseudo)};
    return Selector::Class{std::move(c->name)};
  }
  if (auto* t = std::get_if<CompoundSelector::Type>(&compound)) {
    if (pseudo) return Selector::TypePseudo{std::move(t->name), std::move(*pseudo)};
    return Selector::Type{std::move(t->name)};
  }
  if (std::holds_alternative<CompoundSelector::Universal>(compound)) return Selector::Universal{};
  if (auto* id = std::get_if<CompoundSelector::Id>(&compound)) return Selector::Id{std::move(id->name)};
  // A merged compound has no short form. It is wrapped again with its pseudo alone, so a dangling
  // combinator is dropped here just as `a >` becomes plain `a` above.
  ComplexSelector single;
  single.compounds.push_back(std::move(selector.compounds.front()));
  single.pseudo = std::move(pseudo);
  return Selector::Complex{std::move(single)};
}

Selector rule_selector(std::vector<ComplexSelector> selectors, const ComplexSelector* parent) {
  if (parent) {
    for (auto& selector : selectors) selector = nest_selector(*parent, selector);
  }
  if (selectors.size() == 1) return simplify_selector(std::move(selectors.front()));
  return Selector::List{std::move(selectors)};
}

qelt2::expected<Selector, ParseError> parse_rule_selector(std::string_view text, const ComplexSelector* parent,
                                                          std::size_t line) {
  auto selectors = parse_selector(text, line);
  if (!selectors) return qelt2::unexpected(std::move(selectors).error());
  return rule_selector(std::move(*selectors), parent);
}

}  // namespace qelt2::zss
