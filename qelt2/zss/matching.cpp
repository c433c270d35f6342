#include "qelt2/zss/matching.h"

#include <algorithm>

#include "qelt2/widget/tree/storage.h"

namespace qelt2::zss {

namespace {

using widget::tree::Node;

const std::vector<std::string> kNoClasses;

const std::vector<std::string>& classes_of(const Node* node) {
  return node && node->element ? node->element->classes() : kNoClasses;
}

std::string_view type_name_of(const Node* node) {
  return node && node->element ? node->element->type_name() : std::string_view();
}

bool has_class(const std::vector<std::string>& classes, std::string_view name) {
  return std::find(classes.begin(), classes.end(), name) != classes.end();
}

struct CompoundTest {
  const std::vector<std::string>& classes;
  std::string_view type_name;
  bool operator()(const CompoundSelector::Class& c) const { return has_class(classes, c.name); }
  bool operator()(const CompoundSelector::Type& t) const { return t.name == type_name; }
  bool operator()(const CompoundSelector::Universal&) const { return true; }
  bool operator()(const CompoundSelector::Id&) const { return false; }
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
  Specificity operator()(const CompoundSelector::Compound& c) const {
    return {c.id ? 1u : 0u, static_cast<std::uint32_t>(c.classes.size()), c.type_name ? 1u : 0u};
  }
};

Specificity operator+(Specificity a, Specificity b) { return {a.ids + b.ids, a.classes + b.classes, a.types + b.types}; }

std::optional<NodeId> previous_sibling(const Node& parent, NodeId current) {
  const auto it = std::find(parent.children.begin(), parent.children.end(), current);
  if (it == parent.children.begin() || it == parent.children.end()) return std::nullopt;
  return *(it - 1);
}

// The node that combinator `combinator` reaches from `current` while matching `compound`.
std::optional<NodeId> step(Combinator combinator, const CompoundSelector& compound, NodeId current,
                           const NodeStorage& tree) {
  const Node* node = tree.get(current);
  if (!node || !node->parent) return std::nullopt;
  const NodeId parent_id = *node->parent;
  const Node* parent = tree.get(parent_id);
  switch (combinator) {
    case Combinator::Child:
      if (matches_compound(compound, parent_id, tree)) return parent_id;
      return std::nullopt;
    case Combinator::Adjacent: {
      if (!parent) return std::nullopt;
      const auto sibling = previous_sibling(*parent, current);
      if (sibling && matches_compound(compound, *sibling, tree)) return sibling;
      return std::nullopt;
    }
    case Combinator::Sibling:
      if (!parent) return std::nullopt;
      for (NodeId sibling : parent->children) {
        if (sibling == current) break;
        if (matches_compound(compound, sibling, tree)) return sibling;
      }
      return std::nullopt;
    case Combinator::Descendant:
    case Combinator::None:
      for (std::optional<NodeId> ancestor = parent_id; ancestor;) {
        if (matches_compound(compound, *ancestor, tree)) return ancestor;
        const Node* up = tree.get(*ancestor);
        ancestor = up ? up->parent : std::nullopt;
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

bool matches_compound(const CompoundSelector& compound, NodeId node, const NodeStorage& tree) {
  const Node* n = tree.get(node);
  return compound_matches(compound, classes_of(n), type_name_of(n));
}

bool matches_complex(const ComplexSelector& selector, NodeId node, const NodeStorage& tree) {
  const auto& compounds = selector.compounds;
  if (compounds.empty() || !matches_compound(compounds.back(), node, tree)) return false;
  if (compounds.size() == 1) return true;
  NodeId current = node;
  for (std::size_t k = selector.combinators.size(); k-- > 0;) {
    // Surplus combinators would need a compound that does not exist.
    if (k >= compounds.size()) return false;
    const auto next = step(selector.combinators[k], compounds[k], current, tree);
    if (!next) return false;
    current = *next;
  }
  return true;
}

bool matches(const Selector& selector, NodeId node, const NodeStorage& tree) {
  return match_selector(selector, node, tree).has_value();
}

Specificity specificity(const ComplexSelector& selector) {
  Specificity total{0, selector.pseudo ? 1u : 0u, 0};
  for (const auto& compound : selector.compounds) total = total + std::visit(CompoundSpecificity{}, compound.kind);
  return total;
}

Specificity specificity(const Selector& selector) {
  if (const auto* list = std::get_if<Selector::List>(&selector.kind)) {
    Specificity best;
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

std::optional<SelectorMatch> match_selector(const Selector& selector, NodeId node, const NodeStorage& tree) {
  const auto complex_match = [&](const ComplexSelector& c) -> std::optional<SelectorMatch> {
    if (!matches_complex(c, node, tree)) return std::nullopt;
    return SelectorMatch{specificity(c), c.pseudo ? std::optional<std::string_view>(*c.pseudo) : std::nullopt};
  };
  if (const auto* list = std::get_if<Selector::List>(&selector.kind)) {
    std::optional<SelectorMatch> best;
    for (const auto& member : list->selectors) {
      const auto match = complex_match(member);
      if (match && (!best || match->specificity >= best->specificity)) best = match;
    }
    return best;
  }
  if (const auto* complex = std::get_if<Selector::Complex>(&selector.kind)) return complex_match(complex->selector);
  const Node* n = tree.get(node);
  const auto& classes = classes_of(n);
  const std::string_view type_name = type_name_of(n);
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

bool subject_may_match(const Selector& selector, const std::vector<std::string>& classes, std::string_view type_name) {
  const auto subject = [&](const ComplexSelector& c) {
    return !c.compounds.empty() && compound_matches(c.compounds.back(), classes, type_name);
  };
  if (const auto* complex = std::get_if<Selector::Complex>(&selector.kind)) return subject(complex->selector);
  if (const auto* list = std::get_if<Selector::List>(&selector.kind)) {
    return std::any_of(list->selectors.begin(), list->selectors.end(), subject);
  }
  return true;
}

bool is_node_local(const Selector& selector) {
  if (const auto* complex = std::get_if<Selector::Complex>(&selector.kind)) return complex->selector.compounds.size() <= 1;
  if (const auto* list = std::get_if<Selector::List>(&selector.kind)) {
    return std::all_of(list->selectors.begin(), list->selectors.end(),
                       [](const ComplexSelector& member) { return member.compounds.size() <= 1; });
  }
  return true;
}

}  // namespace qelt2::zss
