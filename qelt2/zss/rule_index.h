#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "qelt2/zss/stylesheet.h"

namespace qelt2::zss {

// The engine's rules by what their subject needs, so matching a node tries only the rules
// that name one of its classes or its type (and those that need neither).
struct RuleIndex {
  std::vector<bool> node_local;  // by rule: the match depends on the node alone
  std::vector<std::uint32_t> always;
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> by_class;
  std::unordered_map<std::string_view, std::vector<std::uint32_t>> by_type;

  // Views into the rules' selectors: valid while the rules are.
  static RuleIndex build(const std::vector<StyleRule>& rules);
  // Rule indices in ascending order, each once.
  std::vector<std::uint32_t> candidates(const std::vector<std::string>& classes, std::string_view type_name) const;
};

}  // namespace qelt2::zss
