/*
 * Holds the merged style sheet and turns values with variable references into plain ones. Both
 * ways of changing the sheet drop the rule index, and `rule_index` rebuilds it when next asked.
 * `resolve_vars` makes a fresh Resolver for a value that may hold a reference; its methods call
 * each other down the reference chain and share one budget, so a budget that runs out at any depth
 * makes the whole result `Unresolved`.
 */
#include "qelt2/zss/style_engine.h"

#include <atomic>
#include <cstdio>
#include <utility>

#include "qelt2/core/log.h"
#include "qelt2/core/number_format.h"
#include "qelt2/zss/parser/color.h"
#include "qelt2/zss/parser/gradient.h"
#include "qelt2/zss/rule_index.h"

namespace qelt2::zss {

namespace {

// Variable references followed in one resolution, all levels together: cycles and chains that
// fan out stop here instead of recursing for ever.
constexpr int kReferenceBudget = 256;
// The text a value may grow to through substitution: references that each double the text
// would otherwise stay within the budget and still grow without bound.
constexpr std::size_t kMaxExpandedBytes = 8 * 1024;

constexpr std::string_view kUnitNames[] = {"px", "%", "em", "rem", "vw", "vh"};

std::string color_text(Rgba8 c) {
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
  return text;
}

// Kinds with no text form here, `Unresolved` and gradients among them, give an empty string; that
// is how a missing variable vanishes from a text.
std::string value_text(const StyleValue& value) {
  if (const auto* color = value.get_if<StyleValue::Color>()) return color_text(color->rgba);
  if (const auto* length = value.get_if<StyleValue::Length>()) {
    return display_f32(length->value) + std::string(kUnitNames[static_cast<std::size_t>(length->unit)]);
  }
  if (const auto* keyword = value.get_if<StyleValue::Keyword>()) return keyword->text;
  if (const auto* number = value.get_if<StyleValue::Number>()) return display_f32(number->value);
  return {};
}

// Only gradients and colours are recognised again after substitution: "darken(#ff0000ff, 0.5)"
// becomes a colour, while "1.5 600" stays a keyword.
StyleValue reread(std::string text) {
  if (auto gradient = parse_gradient(text)) return StyleValue::Gradient{std::move(*gradient)};
  if (const auto color = parse_color_adjust(text)) return StyleValue::Color{*color};
  if (const auto color = parse_color(text)) return StyleValue::Color{*color};
  return StyleValue::Keyword{std::move(text)};
}

class Resolver {
 public:
  explicit Resolver(const std::unordered_map<std::string, StyleValue>& variables) : variables_(variables) {}

  StyleValue resolve(const StyleValue& value) {
    if (const auto* var = value.get_if<StyleValue::Var>()) return resolve_variable(var->name);
    const auto* keyword = value.get_if<StyleValue::Keyword>();
    if (keyword && keyword->text.find("var(--") != std::string::npos) return substitute(keyword->text);
    return value;
  }

 private:
  StyleValue resolve_variable(const std::string& name) {
    const auto it = variables_.find(name);
    // The lookup comes first, so a missing name costs no budget; the 257th reference found takes
    // the budget below zero.
    if (it == variables_.end() || --budget_ < 0) return StyleValue::Unresolved{};
    StyleValue resolved = resolve(it->second);
    return budget_ < 0 ? StyleValue::Unresolved{} : resolved;
  }

  StyleValue substitute(std::string text) {
    for (std::size_t start; (start = text.find("var(--")) != std::string::npos;) {
      // The name keeps its dashes, as the map's keys do: in "1px solid var(--a)" start is 10,
      // name_start 14 and close 17, which gives "--a" and replaces 8 characters.
      const std::size_t name_start = start + 4;
      const std::size_t close = text.find(')', name_start);
      if (close == std::string::npos) break;
      const std::string name = text.substr(name_start, close - name_start);
      const std::string replacement = value_text(resolve_variable(name));
      // The budget ran out somewhere below: the reference chain loops, nothing here is sound.
      if (budget_ < 0) return StyleValue::Unresolved{};
      // Compares the size the text would have afterwards, so no replacement takes it past the
      // bound.
      if (text.size() - (close + 1 - start) + replacement.size() > kMaxExpandedBytes) return too_large(name);
      text.replace(start, close + 1 - start, replacement);
    }
    return reread(std::move(text));
  }

  // Also ends the resolution of every value above this one.
  StyleValue too_large(const std::string& name) {
    budget_ = -1;
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true))
      log::logger("qelt2::zss::variables")
          .warn("var({}) expands a value beyond {} bytes; the value is left unresolved", name, kMaxExpandedBytes);
    return StyleValue::Unresolved{};
  }

  const std::unordered_map<std::string, StyleValue>& variables_;
  int budget_ = kReferenceBudget;
};

}  // namespace

void StyleEngine::replace_sheet(StyleSheet sheet) {
  rule_index_.reset();
  sheet_.rules = std::move(sheet.rules);
  sheet_.variables = std::move(sheet.variables);
  sheet_.keyframes = std::move(sheet.keyframes);
}

void StyleEngine::merge_sheet(StyleSheet sheet) {
  rule_index_.reset();
  for (auto& [name, value] : sheet.variables) sheet_.set_variable(name, std::move(value));
  // Appending leaves the indexes of the rules already held unchanged.
  sheet_.rules.insert(sheet_.rules.end(), std::make_move_iterator(sheet.rules.begin()),
                      std::make_move_iterator(sheet.rules.end()));
  for (auto& [name, animation] : sheet.keyframes) sheet_.keyframes.insert_or_assign(name, std::move(animation));
}

// The reference holds until the next sheet change, which resets the pointer. Copies of an engine
// share an index already built, and a change to one copy drops only its own pointer.
const RuleIndex& StyleEngine::rule_index() const {
  if (!rule_index_) rule_index_ = std::make_shared<const RuleIndex>(RuleIndex::build(sheet_.rules));
  return *rule_index_;
}

StyleValue StyleEngine::resolve_vars(const StyleValue& value) const {
  if (!value.get_if<StyleValue::Var>() && !value.get_if<StyleValue::Keyword>()) return value;
  return Resolver(sheet_.variables).resolve(value);
}

}  // namespace qelt2::zss
