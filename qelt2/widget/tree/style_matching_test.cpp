/*
 * Parses selector text and checks it against nodes of small trees, covering simple selectors,
 * combinators, lists and specificity. Matching starts at the subject node and works back through
 * the selector, moving to a parent, ancestor or sibling at each combinator. The cases pin down
 * rules that differ from CSS in browsers: a step keeps its first candidate, and a pseudo-state
 * does not restrict a match.
 */
#include "qelt2/zss/matching.h"

#include <gtest/gtest.h>

#include "qelt2/widget/tree/testing/styled_tree.h"

namespace qelt2::widget::tree {
namespace {

using namespace zss;

using testing::add;
using testing::selector_of;

class SelectorMatching : public ::testing::Test {
 protected:
  bool matches_text(std::string_view selector, NodeId node) { return matches(selector_of(selector), node, tree); }
  widget::tree::WidgetTree tree;
};

TEST_F(SelectorMatching, SimpleSelectorsByTypeAndClass) {
  const NodeId button = add(tree, std::nullopt, "Button", {"lang-btn", "primary"});
  // Pseudo-states are ignored when matching, class names are case-sensitive, and an id alone
  // matches nothing here, yet an id beside a matching type does not stop the match.
  struct Case {
    std::string_view selector;
    bool matched;
  } cases[] = {
      {"Button", true},        {"Text", false},         {".lang-btn", true},     {".lang-btn:hover", true},
      {".LANG-BTN", false},    {"Button:pressed", true}, {"*", true},            {"#main", false},
      {"Button#main", true},   {"Button.primary", true}, {"Button.primary.x", false}, {".x, Button", true},
  };
  for (const auto& c : cases) EXPECT_EQ(matches_text(c.selector, button), c.matched) << c.selector;
}

TEST_F(SelectorMatching, CombinatorsWalkTheTree) {
  const NodeId card = add(tree, std::nullopt, "Card");
  const NodeId row = add(tree, card, "Row");
  const NodeId first = add(tree, row, "Button");
  const NodeId text = add(tree, row, "Text");
  const NodeId last = add(tree, row, "Button");
  EXPECT_FALSE(matches_text("Card > Text", card));
  // Text's parent is Row, so the child step fails where the descendant step below succeeds.
  EXPECT_FALSE(matches_text("Card > Text", text));
  EXPECT_TRUE(matches_text("Card Text", text));
  EXPECT_TRUE(matches_text("Row > Text", text));
  EXPECT_FALSE(matches_text("Text + Button", first));
  EXPECT_TRUE(matches_text("Text + Button", last));
  EXPECT_TRUE(matches_text("Button ~ Button", last));
  EXPECT_FALSE(matches_text("Text ~ Button", first));
}

TEST_F(SelectorMatching, StepsCommitToTheFirstCandidate) {
  // The nearest B is not A's child; the farther B is, and is never tried.
  const NodeId a = add(tree, std::nullopt, "A");
  const NodeId far_b = add(tree, a, "B");
  const NodeId near_b = add(tree, far_b, "B");
  const NodeId c = add(tree, near_b, "C");
  EXPECT_FALSE(matches_text("A > B C", c));
  EXPECT_TRUE(matches_text("A B C", c));

  widget::tree::WidgetTree siblings;
  const NodeId parent = add(siblings, std::nullopt, "P");
  add(siblings, parent, "N", {"b"});
  add(siblings, parent, "N", {"a"});
  add(siblings, parent, "N", {"b"});
  const NodeId subject = add(siblings, parent, "N", {"c"});
  // The sibling search takes the candidate nearest the front: the b at position 0, with nothing
  // before it, although the b at position 2 does follow an a.
  EXPECT_FALSE(matches(selector_of(".a ~ .b ~ .c"), subject, siblings));
  EXPECT_TRUE(matches(selector_of(".a ~ .c"), subject, siblings));
}

TEST_F(SelectorMatching, SurplusCombinatorsAndMissingNodes) {
  const NodeId a = add(tree, std::nullopt, "a");
  const NodeId b1 = add(tree, a, "b");
  const NodeId b2 = add(tree, b1, "b");
  EXPECT_TRUE(matches_text("a >", a));
  // Each extra > climbs one level with no test: b2 to b1, then to a. From b1 the second climb
  // passes the root and fails.
  EXPECT_TRUE(matches_text("a > > b", b2));
  EXPECT_FALSE(matches_text("a > > b", b1));
  EXPECT_FALSE(matches_text("a + > ~ b", b2));
  const NodeId missing = 9999;
  // The universal selector asks nothing of the node, so even an id that is not in the tree
  // matches.
  EXPECT_TRUE(matches_text("*", missing));
  EXPECT_FALSE(matches_text(".x", missing));
  EXPECT_FALSE(matches_text("a b", missing));
}

// A list reports its highest member, and a pseudo-state counts as a class: Card > .a.b:focus has
// two classes, one state and one type, giving (0,3,1).
TEST(SelectorSpecificity, CountsIdsClassesAndTypes) {
  struct Case {
    std::string_view selector;
    Specificity expected;
  } cases[] = {
      {".lang-btn", {0, 1, 0}},         {".lang-btn:hover", {0, 2, 0}}, {"Button", {0, 0, 1}},
      {"Button:hover", {0, 1, 1}},      {"*", {0, 0, 0}},               {"#main", {1, 0, 0}},
      {"Row .x, Column", {0, 1, 1}},    {"Button, #main", {1, 0, 0}},   {"Card > .a.b:focus", {0, 3, 1}},
      {"Button.primary#save", {1, 1, 1}},
  };
  for (const auto& c : cases) EXPECT_EQ(specificity(selector_of(c.selector)), c.expected) << c.selector;
}

TEST_F(SelectorMatching, ListAppliesWithItsBestMatchingMember) {
  const NodeId button = add(tree, std::nullopt, "Button");
  const auto match = match_selector(selector_of("Button, #main"), button, tree);
  ASSERT_TRUE(match);
  // The same list counts (1,0,0) as a whole; a match reports just the member that matched.
  EXPECT_EQ(match->specificity, (Specificity{0, 0, 1}));
  const auto hover = match_selector(selector_of(".x:hover, Button:hover"), button, tree);
  ASSERT_TRUE(hover);
  EXPECT_EQ(hover->pseudo, "hover");
}

}  // namespace
}  // namespace qelt2::widget::tree
