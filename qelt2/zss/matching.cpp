/*
 * Decides whether a parsed selector applies to a node and how strongly, and derives the keys that
 * let a caller narrow down candidates first. Queries by node id are turned into a slot and end in
 * match_selector_at, which sends complex selectors and lists through the tree walk and passes the
 * rest to match_local with the node's classes and type name. Both routes produce a SelectorMatch,
 * whose specificity comes from the same functions that callers can use directly. The subject
 * helpers look at the last compound alone, so they can rule a node out but cannot confirm a match
 * that needs ancestors or siblings. Nothing here keeps state between calls; results hold views of
 * names and pseudo-classes, so the text behind them must outlive the results.
 */
#include "qelt2/zss/matching.h"

#include <algorithm>

namespace qelt2::zss {

namespace {

// A named object with static lifetime gives classes_of something to refer to when there is no
// node; a temporary vector there would leave the returned reference dangling.
const std::vector<std::string> kNoClasses;

const std::vector<std::string>& classes_of(const StyleTree& tree, std::optional<NodeSlot> node) {
  return node ? tree.classes(*node) : kNoClasses;
}

std::string_view type_name_of(const StyleTree& tree, std::optional<NodeSlot> node) {
  return node ? tree.type_name(*node) : std::string_view();
}

// Exact, case-sensitive comparison by linear scan. An empty class list gives false.
bool has_class(const std::vector<std::string>& classes, std::string_view name) {
  return std::find(classes.begin(), classes.end(), name) != classes.end();
}

// Visitor over the alternatives of a compound. It holds a reference to the class list, so it must
// not outlive the visit it is built for.
struct CompoundTest {
  const std::vector<std::string>& classes;
  std::string_view type_name;
  bool operator()(const CompoundSelector::Class& c) const { return has_class(classes, c.name); }
  bool operator()(const CompoundSelector::Type& t) const { return t.name == type_name; }
  bool operator()(const CompoundSelector::Universal&) const { return true; }
  bool operator()(const CompoundSelector::Id&) const { return false; }
  // The type name, when there is one, must be equal, and each listed class must be present; order
  // and extra classes on the node do not matter. With neither a type name nor classes the test
  // passes, because all_of over an empty range is true.
  bool operator()(const CompoundSelector::Compound& c) const {
    if (c.type_name && *c.type_name != type_name) return false;
    return std::all_of(c.classes.begin(), c.classes.end(), [&](const std::string& name) { return has_class(classes, name); });
  }
};

struct CompoundSpecificity {
  Specificity operator()(const CompoundSelector::Class&) const { return {0, 1, 0}; }
  Specificity operator()(const CompoundSelector::Type&) const { return {0, 0, 1}; }
  Specificity operator()(const CompoundSelector::Universal&) const { return {}; }
  Specificity operator()(const CompoundSelector::Id&) const { return {1, 0, 0}; }
  // Each class counts separately: a type name with two classes gives {0, 2, 1}.
  Specificity operator()(const CompoundSelector::Compound& c) const {
    return {c.id ? 1u : 0u, static_cast<std::uint32_t>(c.classes.size()), c.type_name ? 1u : 0u};
  }
};

Specificity operator+(Specificity a, Specificity b) { return {a.ids + b.ids, a.classes + b.classes, a.types + b.types}; }

// An empty node is tested as one with no classes and an empty type name, so a universal compound
// still matches it.
bool node_matches(const CompoundSelector& compound, const StyleTree& tree, std::optional<NodeSlot> node) {
  return compound_matches(compound, classes_of(tree, node), type_name_of(tree, node));
}

// The node that the combinator reaches from `current` while matching `compound`.
std::optional<NodeSlot> step(Combinator combinator, const CompoundSelector& compound, NodeSlot current,
                             const StyleTree& tree) {
  // Each combinator needs a parent, the sibling ones included, since siblings are found through
  // the parent's child list. A root therefore ends the walk here.
  const std::optional<NodeSlot> parent = tree.parent(current);
  if (!parent) return std::nullopt;
  const auto siblings = tree.children(*parent);
  // Index of `current` among its parent's children. A slot missing from that list gives 0, the
  // same as a first child, so no sibling is looked up for it.
  const auto siblings_before = [&] {
    const auto at = std::find(siblings.begin(), siblings.end(), current);
    return at == siblings.end() ? 0 : static_cast<std::size_t>(at - siblings.begin());
  };
  const auto matching = [&](std::optional<NodeSlot> node) {
    return node_matches(compound, tree, node) ? node : std::nullopt;
  };
  switch (combinator) {
    case Combinator::Child: return matching(parent);
    case Combinator::Adjacent: {
      const std::size_t index = siblings_before();
      // Guards the subtraction below: the index is unsigned, and 0 - 1 would wrap to a huge value.
      if (index == 0) return std::nullopt;
      return matching(siblings[index - 1]);
    }
    case Combinator::Sibling: {
      const std::size_t count = siblings_before();
      // Scans forward from the first child and stops before `current`, so the earliest match is
      // taken. With children .a, .a, .b and the compound .a, starting from .b gives index 0, not
      // index 1.
      for (std::size_t i = 0; i < count; ++i) {
        if (node_matches(compound, tree, siblings[i])) return siblings[i];
      }
      return std::nullopt;
    }
    // None is walked like Descendant. The search begins at the parent, so a node is not its own
    // ancestor, and the nearest match wins.
    case Combinator::Descendant:
    case Combinator::None:
      for (std::optional<NodeSlot> ancestor = parent; ancestor; ancestor = tree.parent(*ancestor)) {
        if (node_matches(compound, tree, ancestor)) return ancestor;
      }
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

bool compound_matches(const CompoundSelector& compound, const std::vector<std::string>& classes,
                      std::string_view type_name) {
  return std::visit(CompoundTest{classes, type_name}, compound.kind);
}

// The last compound is the subject and is tested first, as the cheapest way to reject.
// combinators[k] links compounds[k] to compounds[k + 1]. For `a > b c`, k = 1 looks for a `b`
// among the ancestors of the subject, then k = 0 tests that node's parent against `a`.
bool matches_complex_at(const ComplexSelector& selector, const StyleTree& tree, std::optional<NodeSlot> subject) {
  const auto& compounds = selector.compounds;
  if (compounds.empty() || !node_matches(compounds.back(), tree, subject)) return false;
  if (compounds.size() == 1) return true;
  std::optional<NodeSlot> current = subject;
  // The decrement happens inside the condition, so the body sees size - 1 down to 0 and an
  // unsigned k does not wrap within it.
  for (std::size_t k = selector.combinators.size(); k-- > 0;) {
    // Surplus combinators would need a compound that does not exist.
    if (k >= compounds.size() || !current) return false;
    current = step(selector.combinators[k], compounds[k], *current, tree);
    if (!current) return false;
  }
  return true;
}

bool matches(const Selector& selector, NodeId node, const StyleTree& tree) {
  return match_selector(selector, node, tree).has_value();
}

// Sums all compounds, and a pseudo-class adds one to the class column. A type compound followed by
// a class compound with a pseudo-class gives {0, 2, 1}.
Specificity specificity(const ComplexSelector& selector) {
  Specificity total{0, selector.pseudo ? 1u : 0u, 0};
  for (const auto& compound : selector.compounds) total = total + std::visit(CompoundSpecificity{}, compound.kind);
  return total;
}

Specificity specificity(const Selector& selector) {
  if (const auto* list = std::get_if<Selector::List>(&selector.kind)) {
    Specificity best;
    // Comparison is lexicographic in the order ids, classes, types, so {1, 0, 0} beats {0, 9, 9}.
    // An empty list leaves the zero default.
    for (const auto& member : list->selectors) best = std::max(best, specificity(member));
    return best;
  }
  if (const auto* complex = std::get_if<Selector::Complex>(&selector.kind)) return specificity(complex->selector);
  if (std::holds_alternative<Selector::Class>(selector.kind)) return {0, 1, 0};
  if (std::holds_alternative<Selector::ClassPseudo>(selector.kind)) return {0, 2, 0};
  if (std::holds_alternative<Selector::Type>(selector.kind)) return {0, 0, 1};
  if (std::holds_alternative<Selector::TypePseudo>(selector.kind)) return {0, 1, 1};
  if (std::holds_alternative<Selector::Id>(selector.kind)) return {1, 0, 0};
  return {};
}

namespace {

// The selector applies with its best matching member; a later member that ties replaces the
// kept one, as in `specificity`.
template <class Test>
std::optional<SelectorMatch> best_match(const Selector& selector, Test member_matches) {
  const auto match_of = [&](const ComplexSelector& c) -> std::optional<SelectorMatch> {
    if (!member_matches(c)) return std::nullopt;
    return SelectorMatch{specificity(c), c.pseudo ? std::optional<std::string_view>(*c.pseudo) : std::nullopt};
  };
  if (const auto* complex = std::get_if<Selector::Complex>(&selector.kind)) return match_of(complex->selector);
  std::optional<SelectorMatch> best;
  for (const auto& member : std::get<Selector::List>(selector.kind).selectors) {
    const auto match = match_of(member);
    // The pseudo-class travels with the winning member: if `.a` and `.b:hover` both match, the
    // result is {0, 2, 0} with the pseudo-class of the second.
    if (match && (!best || match->specificity >= best->specificity)) best = match;
  }
  return best;
}

bool is_complex_or_list(const Selector& selector) {
  return std::holds_alternative<Selector::Complex>(selector.kind) || std::holds_alternative<Selector::List>(selector.kind);
}

}  // namespace

std::optional<SelectorMatch> match_selector(const Selector& selector, NodeId node, const StyleTree& tree) {
  return match_selector_at(selector, tree, tree.slot_of(node));
}

// Simple selectors need no tree walk, so their test is delegated and exists once, in match_local.
std::optional<SelectorMatch> match_selector_at(const Selector& selector, const StyleTree& tree,
                                               std::optional<NodeSlot> node) {
  if (is_complex_or_list(selector)) {
    return best_match(selector, [&](const ComplexSelector& c) { return matches_complex_at(c, tree, node); });
  }
  return match_local(selector, classes_of(tree, node), type_name_of(tree, node));
}

// For complex selectors and lists only the last compound of a member is tested; ancestors and
// siblings are not looked at. A selector for which is_node_local is false can thus be reported as
// matching when the tree would reject it.
std::optional<SelectorMatch> match_local(const Selector& selector, const std::vector<std::string>& classes,
                                         std::string_view type_name) {
  if (is_complex_or_list(selector)) {
    return best_match(selector, [&](const ComplexSelector& c) {
      return !c.compounds.empty() && compound_matches(c.compounds.back(), classes, type_name);
    });
  }
  // The variant holds one alternative, so at most one of the checks below sets `matched`. An id
  // sets none of them and ends in no match.
  std::optional<std::string_view> pseudo;
  bool matched = false;
  if (const auto* c = std::get_if<Selector::Class>(&selector.kind)) matched = has_class(classes, c->name);
  if (const auto* c = std::get_if<Selector::ClassPseudo>(&selector.kind)) {
    matched = has_class(classes, c->name);
    pseudo = c->pseudo;
  }
  if (const auto* t = std::get_if<Selector::Type>(&selector.kind)) matched = t->name == type_name;
  if (const auto* t = std::get_if<Selector::TypePseudo>(&selector.kind)) {
    matched = t->name == type_name;
    pseudo = t->pseudo;
  }
  if (std::holds_alternative<Selector::Universal>(selector.kind)) matched = true;
  if (!matched) return std::nullopt;
  return SelectorMatch{specificity(selector), pseudo};
}

namespace {

// Visitor that appends at most one key per compound. The key is a necessary condition only: a node
// found through it still has to be matched in full.
struct CompoundKey {
  std::vector<SubjectKey>& out;
  void operator()(const CompoundSelector::Class& c) const { out.push_back({SubjectKey::Class, c.name}); }
  void operator()(const CompoundSelector::Type& t) const { out.push_back({SubjectKey::Type, t.name}); }
  void operator()(const CompoundSelector::Universal&) const { out.push_back({}); }
  void operator()(const CompoundSelector::Id&) const {}
  void operator()(const CompoundSelector::Compound& c) const {
    // A class is preferred to the type name, and the first class stands for all of them. A
    // compound with type `button` and classes `primary` and `big` is filed under the class
    // `primary`.
    if (!c.classes.empty()) return out.push_back({SubjectKey::Class, c.classes.front()});
    if (c.type_name) return out.push_back({SubjectKey::Type, *c.type_name});
    out.push_back({});
  }
};

void complex_keys(const ComplexSelector& c, std::vector<SubjectKey>& out) {
  if (!c.compounds.empty()) std::visit(CompoundKey{out}, c.compounds.back().kind);
}

}  // namespace

// List members add their keys in order and repeats are kept, so a caller that gathers candidates
// by key can meet the same selector twice.
std::vector<SubjectKey> subject_keys(const Selector& selector) {
  std::vector<SubjectKey> keys;
  if (const auto* c = std::get_if<Selector::Class>(&selector.kind)) keys.push_back({SubjectKey::Class, c->name});
  if (const auto* c = std::get_if<Selector::ClassPseudo>(&selector.kind)) keys.push_back({SubjectKey::Class, c->name});
  if (const auto* t = std::get_if<Selector::Type>(&selector.kind)) keys.push_back({SubjectKey::Type, t->name});
  if (const auto* t = std::get_if<Selector::TypePseudo>(&selector.kind)) keys.push_back({SubjectKey::Type, t->name});
  if (std::holds_alternative<Selector::Universal>(selector.kind)) keys.push_back({});
  if (const auto* complex = std::get_if<Selector::Complex>(&selector.kind)) complex_keys(complex->selector, keys);
  if (const auto* list = std::get_if<Selector::List>(&selector.kind)) {
    for (const auto& member : list->selectors) complex_keys(member, keys);
  }
  return keys;
}

bool subject_may_match(const Selector& selector, const std::vector<std::string>& classes, std::string_view type_name) {
  const auto subject = [&](const ComplexSelector& c) {
    return !c.compounds.empty() && compound_matches(c.compounds.back(), classes, type_name);
  };
  if (const auto* complex = std::get_if<Selector::Complex>(&selector.kind)) return subject(complex->selector);
  if (const auto* list = std::get_if<Selector::List>(&selector.kind)) {
    return std::any_of(list->selectors.begin(), list->selectors.end(), subject);
  }
  // Simple selectors are not tested here at all. True means only that the full match must still be
  // run.
  return true;
}

// Counts compounds rather than combinators. An empty list is node-local too, which is harmless
// because best_match finds nothing in it.
bool is_node_local(const Selector& selector) {
  if (const auto* complex = std::get_if<Selector::Complex>(&selector.kind)) return complex->selector.compounds.size() <= 1;
  if (const auto* list = std::get_if<Selector::List>(&selector.kind)) {
    return std::all_of(list->selectors.begin(), list->selectors.end(),
                       [](const ComplexSelector& member) { return member.compounds.size() <= 1; });
  }
  return true;
}

}  // namespace qelt2::zss
