/*
 * Builds small bit sets of names, one kind for the nodes above an element and one for what a
 * selector demands of them. Both sides go through `add`, so equal names set equal bits and
 * `may_contain` can compare them.
 */
#include "qelt2/zss/ancestor_filter.h"

#include <functional>

namespace qelt2::zss {

namespace {

// Universal and id parts add nothing, which only makes the filter reject less.
struct CompoundNames {
  AncestorFilter& out;
  void operator()(const CompoundSelector::Class& c) const { out.add(c.name); }
  void operator()(const CompoundSelector::Type& t) const { out.add(t.name); }
  void operator()(const CompoundSelector::Universal&) const {}
  void operator()(const CompoundSelector::Id&) const {}
  void operator()(const CompoundSelector::Compound& c) const {
    for (const std::string& name : c.classes) out.add(name);
    if (c.type_name) out.add(*c.type_name);
  }
};

}  // namespace

void AncestorFilter::add(std::string_view name) {
  const std::size_t hash = std::hash<std::string_view>{}(name);
  // The lowest hash bit picks the word and the next six the bit in it; a second position comes
  // from bits 7 to 13.
  bits[hash & 1] |= std::uint64_t{1} << ((hash >> 1) & 63);
  bits[(hash >> 7) & 1] |= std::uint64_t{1} << ((hash >> 8) & 63);
}

void AncestorFilter::add_node(const std::vector<std::string>& classes, std::string_view type_name) {
  for (const std::string& name : classes) add(name);
  add(type_name);
}

AncestorFilter required_ancestors(const Selector& selector) {
  AncestorFilter required;
  const auto* complex = std::get_if<Selector::Complex>(&selector.kind);
  // The empty result demands nothing, so `may_contain` holds for it.
  if (!complex) return required;
  const auto& compounds = complex->selector.compounds;
  const auto& combinators = complex->selector.combinators;
  // Right to left, as matching goes; past a sibling step the nodes are no longer ancestors.
  for (std::size_t k = combinators.size(); k-- > 0;) {
    const Combinator c = combinators[k];
    // For `a b + c > d`, `c` is added, then the loop stops before `b` and `a`.
    if (k >= compounds.size() || c == Combinator::Adjacent || c == Combinator::Sibling) break;
    std::visit(CompoundNames{required}, compounds[k].kind);
  }
  return required;
}

}  // namespace qelt2::zss
