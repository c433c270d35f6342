/*
 * Sorts rules into lists by the class or type their subject needs, then gathers the lists that fit
 * a node. `build` runs once over the rules, and the indices it stores are positions in that
 * vector, so reordering the rules requires a new index. A candidate may still fail the full match.
 */
#include "qelt2/zss/rule_index.h"

#include <algorithm>

#include "qelt2/zss/matching.h"

namespace qelt2::zss {

RuleIndex RuleIndex::build(const std::vector<StyleRule>& rules) {
  RuleIndex index;
  index.node_local.resize(rules.size());
  for (std::uint32_t i = 0; i < rules.size(); ++i) {
    index.node_local[i] = is_node_local(rules[i].selector);
    // A rule with several keys is entered under each of them.
    for (const SubjectKey& key : subject_keys(rules[i].selector)) {
      if (key.kind == SubjectKey::Always) index.always.push_back(i);
      if (key.kind == SubjectKey::Class) index.by_class[key.name].push_back(i);
      if (key.kind == SubjectKey::Type) index.by_type[key.name].push_back(i);
    }
  }
  return index;
}

std::vector<std::uint32_t> RuleIndex::candidates(const std::vector<std::string>& classes,
                                                 std::string_view type_name) const {
  std::vector<std::uint32_t> out = always;
  const auto add = [&](const auto& map, std::string_view name) {
    const auto it = map.find(name);
    if (it != map.end()) out.insert(out.end(), it->second.begin(), it->second.end());
  };
  for (const std::string& name : classes) add(by_class, name);
  add(by_type, type_name);
  // `unique` drops only neighbouring repeats, so sorting comes first: [1, 0, 2, 2] becomes [0, 1,
  // 2].
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace qelt2::zss
