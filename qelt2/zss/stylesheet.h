#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelt2/zss/selector.h"
#include "qelt2/zss/value.h"

namespace qelt2::zss {

// Property name to value; a later declaration of a name replaces the earlier one.
using Declarations = std::unordered_map<std::string, StyleValue>;

struct StyleRule {
  std::string selector_text;  // as shown to people; nested rules get their composed text
  Selector selector;
  Declarations declarations;  // shorthands already expanded
};

struct KeyframeStep {
  Declarations declarations;
  float offset = 0;  // `from` 0, `to` 1, N% is N / 100
};

struct Keyframes {
  std::string name;
  std::vector<KeyframeStep> steps;  // by offset, equal offsets in text order
};

// One failed block: the debug text of its error and the line where it was recorded.
struct SheetError {
  std::string message;
  std::size_t line = 0;
  bool operator==(const SheetError&) const = default;
};

struct StyleSheet {
  std::vector<StyleRule> rules;  // in the order they were completed: the cascade's tie-break
  std::unordered_map<std::string, StyleValue> variables;  // keyed with the leading "--"
  std::unordered_map<std::string, Keyframes> keyframes;
  std::vector<SheetError> errors;

  void set_variable(std::string name, StyleValue value);
  void add_keyframes(Keyframes animation);
};

}  // namespace qelt2::zss
