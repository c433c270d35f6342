/*
 * Checks the ancestor filter against the real matcher over a small tree. For each selector and
 * node it sums the names on the node's ancestors, asks whether they may contain what the selector
 * requires, and then runs the matcher itself. A match that the filter ruled out is a failure,
 * while a filter that lets through a node that does not match is allowed.
 */
#include "qelt2/zss/ancestor_filter.h"

#include <gtest/gtest.h>

#include "qelt2/widget/tree/testing/styled_tree.h"
#include "qelt2/zss/matching.h"

namespace qelt2::widget::tree {
namespace {

using namespace zss;

using testing::add;
using testing::selector_of;

// The names on a node's ancestors, summed as the style pass does.
AncestorFilter ancestors_of(NodeId id, const widget::tree::WidgetTree& tree) {
  AncestorFilter filter;
  const auto* node = tree.nodes().get(id);
  // The walk starts at the parent, since a node is not its own ancestor; an unknown id or a root
  // leaves the filter empty.
  for (node = node && node->parent ? tree.nodes().get(*node->parent) : nullptr; node;
       node = node->parent ? tree.nodes().get(*node->parent) : nullptr) {
    if (node->element) filter.add_node(node->element->classes(), node->element->type_name());
  }
  return filter;
}

TEST(AncestorFilter, NeverRulesOutASelectorThatMatches) {
  widget::tree::WidgetTree tree;
  const NodeId root = add(tree, std::nullopt, "Column", {"root", "dark"});
  const NodeId card = add(tree, root, "Card", {"p1"});
  const NodeId row = add(tree, card, "Row", {"toolbar", "dense"});
  const NodeId first = add(tree, row, "Button", {"primary"});
  add(tree, row, "Text", {"label"});
  add(tree, row, "Button", {"c1", "primary"});
  const NodeId other = add(tree, root, "Card", {"p2"});
  add(tree, other, "Text", {"c1"});
  add(tree, first, "Icon");

  // The list with .nowhere matches card p1 through its first member, so a requirement taken from
  // the other member would fail the check.
  constexpr std::string_view kSelectors[] = {
      ".p1 .c1",         ".p1 > .c1",         ".p2 .c1",          ".dark Text",           "Column Card Row Button",
      ".root > Card > Row > .primary", "Card Row > Button.primary:hover", ".toolbar.dense Button", "Row.toolbar Text",
      "Button + Text",   ".label ~ .c1",      ".p1 .label + Button", ".p1 Text ~ Button", "Button > Icon",
      "* > Text",        "Card * Icon",       ".root .p1, .nowhere Text", ".missing .c1",  "Card > Card Text",
      "Column > Text",   "Button Icon",       ".primary .primary",
  };
  int ruled_out = 0;
  for (std::string_view text : kSelectors) {
    const Selector selector = selector_of(text);
    const AncestorFilter required = required_ancestors(selector);
    for (std::uint32_t slot = 0; slot < tree.nodes().slot_count(); ++slot) {
      const auto* node = tree.nodes().at_slot(slot);
      if (!node) continue;
      const bool may = ancestors_of(node->id, tree).may_contain(required);
      if (matches(selector, node->id, tree)) {
        EXPECT_TRUE(may) << text << " on node " << node->id;
      }
      // 22 selectors over 9 nodes make 198 pairs, matching or not, and each one ruled out counts
      // here.
      ruled_out += may ? 0 : 1;
    }
  }
  // Names no ancestor carries are caught, or the filter saves nothing.
  EXPECT_GT(ruled_out, 20);
}

}  // namespace
}  // namespace qelt2::widget::tree
