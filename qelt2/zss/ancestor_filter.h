#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/zss/selector.h"

namespace qelt2::zss {

// A summary of class and type names, as bits: a rule whose ancestor compounds need a name
// that no ancestor carries cannot match, so the walk up the tree is skipped. It may claim
// a name that is absent, never miss one that is there.
struct AncestorFilter {
  std::array<std::uint64_t, 2> bits{};

  void add(std::string_view name);
  void add_node(const std::vector<std::string>& classes, std::string_view type_name);
  // True unless some name of `required` is surely absent here.
  bool may_contain(const AncestorFilter& required) const {
    return (required.bits[0] & ~bits[0]) == 0 && (required.bits[1] & ~bits[1]) == 0;
  }
};

// The names a selector needs on the subject's ancestors: those of the compounds reached from
// the subject by child and descendant steps alone. A list needs none.
AncestorFilter required_ancestors(const Selector& selector);

}  // namespace qelt2::zss
