/*
 * Rewrites shorthand declarations into the longer names they cover before they are stored.
 * add_declaration looks the name up, lets expand_box_shorthand or expand_border split the value
 * into words and parse each one, and then calls itself for every resulting part. When an expansion
 * gives nothing, the declaration is stored whole under its original name, so no partial result is
 * left behind.
 */
#include "qelt2/zss/parser/shorthand.h"

#include <algorithm>
#include <utility>

#include "qelt2/core/number_parse.h"
#include "qelt2/core/split.h"
#include "qelt2/core/unicode.h"
#include "qelt2/zss/parser/utils.h"
#include "qelt2/zss/parser/value.h"

namespace qelt2::zss {

namespace {

using SideNames = std::array<std::string_view, 4>;

// The order of the names must match the order of the values from expand_box_shorthand, as they are
// paired by index. None of the long names is itself a shorthand here, which is what ends the
// recursion in add_declaration.
constexpr std::pair<std::string_view, SideNames> kBoxShorthands[] = {
    {"margin", {"margin-top", "margin-right", "margin-bottom", "margin-left"}},
    {"padding", {"padding-top", "padding-right", "padding-bottom", "padding-left"}},
    {"border-width", {"border-top-width", "border-right-width", "border-bottom-width", "border-left-width"}},
    {"border-radius",
     {"border-top-left-radius", "border-top-right-radius", "border-bottom-right-radius", "border-bottom-left-radius"}},
};

constexpr std::string_view kBorderStyles[] = {"solid", "dashed", "dotted", "double", "groove",
                                              "ridge", "inset",  "outset", "none",   "hidden"};

bool is_word_separator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

bool is_border_style(std::string_view word) {
  return std::find(std::begin(kBorderStyles), std::end(kBorderStyles), word) != std::end(kBorderStyles);
}

std::optional<StyleValue> read_word(std::string_view word) {
  ParseCursor cursor{word};
  auto value = parse_value(cursor);
  if (!value) return std::nullopt;
  return std::move(*value);
}

struct BorderParts {
  StyleValue width;
  StyleValue color;
};

// Needs a width, an optional style and a colour, in that order. `1px solid red` gives `1px` and
// `red`; the style is read past and not returned. `1px solid` has no colour left and `1em red` no
// accepted width, so both give nullopt.
std::optional<BorderParts> expand_border(const StyleValue& value) {
  const auto* keyword = value.get_if<StyleValue::Keyword>();
  if (!keyword) return std::nullopt;
  const auto words = split_value_words(keyword->text);
  if (words.size() < 2) return std::nullopt;
  if (!words[0].ends_with("px") && !parse_finite_f32(words[0])) return std::nullopt;
  const bool styled = is_border_style(words[1]);
  if (styled && words.size() == 2) return std::nullopt;
  std::string color_text;
  // The remaining words are joined by single spaces, so `light  blue` is read as `light blue`.
  for (std::size_t i = styled ? 2 : 1; i < words.size(); ++i) {
    if (!color_text.empty()) color_text += ' ';
    color_text += words[i];
  }
  auto width = read_word(words[0]);
  auto color = read_word(color_text);
  if (!width || !color) return std::nullopt;
  return BorderParts{std::move(*width), std::move(*color)};
}

const SideNames* box_sides(std::string_view name) {
  for (const auto& [shorthand, sides] : kBoxShorthands) {
    if (shorthand == name) return &sides;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string_view> split_value_words(std::string_view text) {
  return split_nonempty_outside_brackets(text, is_word_separator, "(", ")");
}

std::optional<std::array<StyleValue, 4>> expand_box_shorthand(const StyleValue& value) {
  // An already typed value is a single one and applies to all four sides; several values arrive as
  // one Keyword text.
  if (value.get_if<StyleValue::Number>() || value.get_if<StyleValue::Var>() || value.get_if<StyleValue::Length>()) {
    return std::array<StyleValue, 4>{value, value, value, value};
  }
  const auto* keyword = value.get_if<StyleValue::Keyword>();
  if (!keyword) return std::nullopt;
  const auto words = split_value_words(keyword->text);
  if (words.empty() || words.size() > 4) return std::nullopt;
  std::vector<StyleValue> values;
  for (const auto word : words) {
    auto read = read_word(word);
    if (!read) return std::nullopt;
    values.push_back(std::move(*read));
  }
  switch (values.size()) {
    case 1: return std::array<StyleValue, 4>{values[0], values[0], values[0], values[0]};
    case 2: return std::array<StyleValue, 4>{values[0], values[1], values[0], values[1]};
    // With three values the left side copies the right one: `4px 8px 2px` gives 4, 8, 2, 8.
    case 3: return std::array<StyleValue, 4>{values[0], values[1], values[2], values[1]};
    default: return std::array<StyleValue, 4>{values[0], values[1], values[2], values[3]};
  }
}

void add_declaration(Declarations& declarations, std::string name, StyleValue value) {
  if (const SideNames* sides = box_sides(name)) {
    if (auto expanded = expand_box_shorthand(value)) {
      // Expanding at once keeps text order decisive: `margin-top: 8px; margin: 4px` ends with a
      // top of 4px, and the reverse order with 8px.
      for (std::size_t i = 0; i < 4; ++i) add_declaration(declarations, std::string((*sides)[i]), std::move((*expanded)[i]));
      return;
    }
  } else if (name == "border") {
    if (auto parts = expand_border(value)) {
      // Goes through `border-width` on purpose of reaching its four sides, so a stored border has
      // no `border-width` entry of its own when that expands too.
      add_declaration(declarations, "border-width", std::move(parts->width));
      add_declaration(declarations, "border-color", std::move(parts->color));
      return;
    }
  }
  declarations.insert_or_assign(std::move(name), std::move(value));
}

}  // namespace qelt2::zss
