#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qelt2/core/node_id.h"
#include "qelt2/zss/selector.h"
#include "qelt2/zss/style_tree.h"

namespace qelt2::zss {

// The cascade's order key: ids, then classes and pseudo-classes, then type names.
struct Specificity {
  std::uint32_t ids = 0;
  std::uint32_t classes = 0;
  std::uint32_t types = 0;
  auto operator<=>(const Specificity&) const = default;
};

// Whether the selector applies to the node, by its type name, classes and place in the tree.
// Pseudo-classes are not tested (the cascade routes them) and ids never match. A node that
// the tree does not hold has no classes, no type name, no parent and no siblings.
bool matches(const Selector& selector, NodeId node, const StyleTree& tree);
// For a node given by its slot, right to left; each step commits to the first candidate it
// finds and never backtracks. None is a node the tree does not hold.
bool matches_complex_at(const ComplexSelector& selector, const StyleTree& tree, std::optional<NodeSlot> node);
// The compound test on a type name and class list alone.
bool compound_matches(const CompoundSelector& compound, const std::vector<std::string>& classes,
                      std::string_view type_name);

// The selector's own specificity; a list counts its greatest member.
Specificity specificity(const Selector& selector);
Specificity specificity(const ComplexSelector& selector);
// How a selector applies to one node: with the specificity and pseudo-class of the selector,
// for a list those of its best matching member.
struct SelectorMatch {
  Specificity specificity;
  std::optional<std::string_view> pseudo;
};
std::optional<SelectorMatch> match_selector(const Selector& selector, NodeId node, const StyleTree& tree);
std::optional<SelectorMatch> match_selector_at(const Selector& selector, const StyleTree& tree,
                                               std::optional<NodeSlot> node);

// A node-local selector (see is_node_local) tested on a type name and class list alone.
std::optional<SelectorMatch> match_local(const Selector& selector, const std::vector<std::string>& classes,
                                         std::string_view type_name);

// What a node needs for the selector's subject to match it, one entry per list member: a
// class it must have, else a type name it must have, else nothing (`always`). Subjects that
// can match no node (an id) give no entry.
struct SubjectKey {
  enum Kind : std::uint8_t { Class, Type, Always } kind = Always;
  std::string_view name;
};
std::vector<SubjectKey> subject_keys(const Selector& selector);

// False when the selector's subject (its last compound) cannot match a node of these classes
// and type name, so the walk up the tree can be skipped.
bool subject_may_match(const Selector& selector, const std::vector<std::string>& classes, std::string_view type_name);

// True when the match depends on the node alone: no complex selector of more than one compound.
bool is_node_local(const Selector& selector);

}  // namespace qelt2::zss
