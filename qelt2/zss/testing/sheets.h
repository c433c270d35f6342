#pragma once

// Style sheets, selectors and computed styles written as text, for the style engine's tests.

#include <string>
#include <string_view>

#include "qelt2/zss/computed_style.h"
#include "qelt2/zss/parser/stylesheet.h"
#include "qelt2/zss/style_engine.h"

namespace qelt2::zss::testing {

inline StyleEngine engine_from(std::string_view text) {
  ParseCursor cursor{text};
  StyleEngine engine;
  engine.replace_sheet(parse_stylesheet(cursor));
  return engine;
}

inline Selector selector_of(std::string_view rule_text) {
  return engine_from(std::string(rule_text) + " { x: 1; }").rules().at(0).selector;
}

// The declarations of "x { <declarations> }" as a computed style, variables unresolved.
inline ComputedStyle style_of(std::string_view declarations) {
  const StyleEngine engine = engine_from("x { " + std::string(declarations) + " }");
  ComputedStyle style;
  for (const auto& [name, value] : engine.rules().at(0).declarations) style.set(name, value);
  return style;
}

}  // namespace qelt2::zss::testing
