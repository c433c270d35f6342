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

bool node_matches(const CompoundSelector& compound, const Node* node) {
  return compound_matches(compound, classes_of(node), type_name_of(node));
}

// The node that the combinator reaches from `current` while matching `compound`; sibling and
// parent steps go through slot indices, so only the ancestors cost a look-up.
const Node* step(Combinator combinator, const CompoundSelector& compound, const Node& current,
                 const NodeStorage& tree) {
  if (!current.parent) return nullptr;
  const Node* parent = tree.get(*current.parent);
  if (!parent) return nullptr;
  const auto siblings_before = [&] {
    const auto& ids = parent->children;
    const auto at = std::find(ids.begin(), ids.end(), current.id);
    return at == ids.end() ? 0 : static_cast<std::size_t>(at - ids.begin());
  };
  switch (combinator) {
    case Combinator::Child: return node_matches(compound, parent) ? parent : nullptr;
    case Combinator::Adjacent: {
      const std::size_t index = siblings_before();
      if (index == 0 || index > parent->child_slots.size()) return nullptr;
      const Node* sibling = tree.at_slot(parent->child_slots[index - 1]);
      return sibling && node_matches(compound, sibling) ? sibling : nullptr;
    }
    case Combinator::Sibling: {
      const std::size_t count = std::min(siblings_before(), parent->child_slots.size());
      for (std::size_t i = 0; i < count; ++i) {
        const Node* sibling = tree.at_slot(parent->child_slots[i]);
        if (sibling && node_matches(compound, sibling)) return sibling;
      }
      return nullptr;
    }
    case Combinator::Descendant:
    case Combinator::None:
      for (const Node* ancestor = parent; ancestor;) {
        if (node_matches(compound, ancestor)) return ancestor;
        ancestor = ancestor->parent ? tree.get(*ancestor->parent) : nullptr;
      }
      return nullptr;
  }
  return nullptr;
}

}  // namespace

bool compound_matches(const CompoundSelector& compound, const std::vector<std::string>& classes,
                      std::string_view type_name) {
  return std::visit(CompoundTest{classes, type_name}, compound.kind);
}

bool matches_compound(const CompoundSelector& compound, NodeId node, const NodeStorage& tree) {
  return node_matches(compound, tree.get(node));
}

bool matches_complex(const ComplexSelector& selector, NodeId node, const NodeStorage& tree) {
  const auto& compounds = selector.compounds;
  const Node* subject = tree.get(node);
  if (compounds.empty() || !node_matches(compounds.back(), subject)) return false;
  if (compounds.size() == 1) return true;
  const Node* current = subject;
  for (std::size_t k = selector.combinators.size(); k-- > 0;) {
    // Surplus combinators would need a compound that does not exist.
    if (k >= compounds.size() || !current) return false;
    current = step(selector.combinators[k], compounds[k], *current, tree);
    if (!current) return false;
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
    if (match && (!best || match->specificity >= best->specificity)) best = match;
  }
  return best;
}

bool is_complex_or_list(const Selector& selector) {
  return std::holds_alternative<Selector::Complex>(selector.kind) || std::holds_alternative<Selector::List>(selector.kind);
}

}  // namespace

std::optional<SelectorMatch> match_selector(const Selector& selector, NodeId node, const NodeStorage& tree) {
  if (is_complex_or_list(selector)) {
    return best_match(selector, [&](const ComplexSelector& c) { return matches_complex(c, node, tree); });
  }
  const Node* n = tree.get(node);
  return match_local(selector, classes_of(n), type_name_of(n));
}

std::optional<SelectorMatch> match_local(const Selector& selector, const std::vector<std::string>& classes,
                                         std::string_view type_name) {
  if (is_complex_or_list(selector)) {
    return best_match(selector, [&](const ComplexSelector& c) {
      return !c.compounds.empty() && compound_matches(c.compounds.back(), classes, type_name);
    });
  }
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

struct CompoundKey {
  std::vector<SubjectKey>& out;
  void operator()(const CompoundSelector::Class& c) const { out.push_back({SubjectKey::Class, c.name}); }
  void operator()(const CompoundSelector::Type& t) const { out.push_back({SubjectKey::Type, t.name}); }
  void operator()(const CompoundSelector::Universal&) const { out.push_back({}); }
  void operator()(const CompoundSelector::Id&) const {}
  void operator()(const CompoundSelector::Compound& c) const {
    if (!c.classes.empty()) return out.push_back({SubjectKey::Class, c.classes.front()});
    if (c.type_name) return out.push_back({SubjectKey::Type, *c.type_name});
    out.push_back({});
  }
};

void complex_keys(const ComplexSelector& c, std::vector<SubjectKey>& out) {
  if (!c.compounds.empty()) std::visit(CompoundKey{out}, c.compounds.back().kind);
}

}  // namespace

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
