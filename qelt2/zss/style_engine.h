#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "qelt2/zss/stylesheet.h"
#include "qelt2/zss/value.h"

namespace qelt2::zss {

struct RuleIndex;

// The rules, variables and keyframes in force: the union of the sheets given, in order. A
// rule's index is its place in the cascade's tie-break: later rules win equal specificity.
// It applies nothing itself: the style pass is `apply_styles` (cascade.h).
class StyleEngine {
 public:
  // Drops everything and takes the sheet's rules, variables and keyframes.
  void replace_sheet(StyleSheet sheet);
  // Appends the sheet's rules; its variables and keyframe sets replace those of the same name.
  void merge_sheet(StyleSheet sheet);

  // The value with `var(--name)` references replaced by the variables' values. A missing
  // variable gives `Unresolved` (a whole value) or empty text (inside a text); a reference
  // chain that loops gives `Unresolved` too.
  StyleValue resolve_vars(const StyleValue& value) const;

  const std::vector<StyleRule>& rules() const { return sheet_.rules; }
  const std::unordered_map<std::string, StyleValue>& variables() const { return sheet_.variables; }
  // What keyframe animations are built from.
  const StyleSheet& sheet() const { return sheet_; }
  // The rules by subject, built on first use after each change of the rules.
  const RuleIndex& rule_index() const;

 private:
  StyleSheet sheet_;  // its error list stays empty
  mutable std::shared_ptr<const RuleIndex> rule_index_;
};

}  // namespace qelt2::zss
