/*
 * Combines a nested rule's selector with its parent's, once as a structure and once as text.
 * nest_selector joins the two chains of compounds, while rule_selector_text renders the parent and
 * appends the nested rule's own wording. Neither changes its arguments, so a parent can be reused
 * for several nested rules.
 */
#include "qelt2/zss/parser/nesting.h"

namespace qelt2::zss {

namespace {

std::string_view combinator_text(Combinator code) {
  switch (code) {
    case Combinator::Child: return " > ";
    case Combinator::Adjacent: return " + ";
    case Combinator::Sibling: return " ~ ";
    default: return " ";
  }
}

struct CompoundText {
  std::string& out;
  void operator()(const CompoundSelector::Class& c) const { out += "." + c.name; }
  void operator()(const CompoundSelector::Type& t) const { out += t.name; }
  void operator()(const CompoundSelector::Universal&) const { out += "*"; }
  void operator()(const CompoundSelector::Id& id) const { out += "#" + id.name; }
  void operator()(const CompoundSelector::Compound& c) const {
    if (c.type_name) out += *c.type_name;
    if (c.id) out += "#" + *c.id;
    for (const auto& name : c.classes) out += "." + name;
  }
};

std::string render(const ComplexSelector& selector) {
  std::string out;
  for (std::size_t k = 0; k < selector.compounds.size(); ++k) {
    if (k > 0) {
      // combinators[k - 1] sits between compounds k - 1 and k; a missing one reads as a
      // descendant.
      out += combinator_text(k - 1 < selector.combinators.size() ? selector.combinators[k - 1] : Combinator::Descendant);
    }
    std::visit(CompoundText{out}, selector.compounds[k].kind);
  }
  if (selector.pseudo) out += ":" + *selector.pseudo;
  return out;
}

}  // namespace

ComplexSelector nest_selector(const ComplexSelector& parent, const ComplexSelector& nested) {
  ComplexSelector out;
  out.compounds = parent.compounds;
  out.combinators = parent.combinators;
  out.pseudo = nested.pseudo;
  // A nested selector without compounds, such as `&:hover`, adds no link to the chain.
  if (nested.compounds.empty()) {
    out.nest = parent.nest;
    return out;
  }
  out.compounds.insert(out.compounds.end(), nested.compounds.begin(), nested.compounds.end());
  // One joining combinator keeps the count at one less than the compounds: 2 compounds with 1
  // combinator, plus 1 compound with 0, give 3 and 2.
  out.combinators.push_back(nested.nest == Combinator::None ? Combinator::Descendant : nested.nest);
  out.combinators.insert(out.combinators.end(), nested.combinators.begin(), nested.combinators.end());
  out.nest = Combinator::None;
  return out;
}

std::string rule_selector_text(std::string_view own_text, const ComplexSelector* parent) {
  if (!parent) return std::string(own_text);
  std::string text = render(*parent);
  if (own_text.starts_with('&')) {
    text += own_text.substr(1);
  } else {
    text += ' ';
    text += own_text;
  }
  return text;
}

}  // namespace qelt2::zss
