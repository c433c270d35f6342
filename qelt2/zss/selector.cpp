/*
 * Merges two selector parts by visiting them in turn with a visitor that writes into one shared
 * `Compound`.
 */
#include "qelt2/zss/selector.h"

namespace qelt2::zss {

namespace {

struct MergeInto {
  CompoundSelector::Compound& out;
  void operator()(const CompoundSelector::Class& part) const { out.classes.push_back(part.name); }
  void operator()(const CompoundSelector::Type& part) const { out.type_name = part.name; }
  void operator()(const CompoundSelector::Universal&) const {}
  void operator()(const CompoundSelector::Id& part) const { out.id = part.name; }
  void operator()(const CompoundSelector::Compound& part) const {
    out.classes.insert(out.classes.end(), part.classes.begin(), part.classes.end());
    // Copied only when set, so a part without a type or id keeps the earlier one.
    if (part.type_name) out.type_name = part.type_name;
    if (part.id) out.id = part.id;
  }
};

}  // namespace

// The order of the visits matters, since the later part wins. `Button` merged with `.primary`
// gives type `Button` and classes [primary]; `*` adds nothing.
CompoundSelector CompoundSelector::merge(const CompoundSelector& compound, const CompoundSelector& part) {
  Compound out;
  std::visit(MergeInto{out}, compound.kind);
  std::visit(MergeInto{out}, part.kind);
  return out;
}

}  // namespace qelt2::zss
