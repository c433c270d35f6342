/*
 * Runs the style pass over small trees of recording elements and compares what each element was
 * handed. A typical test parses a sheet into an engine, adds nodes, applies the styles, and reads
 * the result from the element's last style, its state variants or the node's own fields. Some
 * tests then change a dirty flag or the classes and run the pass again, so their counts and values
 * depend on the order of those calls. One test calls the field setter directly, to look at its
 * log.
 */
#include "qelt2/zss/cascade.h"

#include <gtest/gtest.h>

#include "qelt2/core/testing/log_capture.h"
#include "qelt2/widget/tree/testing/styled_tree.h"

namespace qelt2::widget::tree {
namespace {

using namespace zss;

using testing::add;
using testing::engine_from;
using testing::styled;

// Null means the style has no such property; an Unresolved value is a present entry. The pointer
// leads into last_style, which the next pass may replace.
const StyleValue* value(widget::tree::WidgetTree& tree, NodeId id, std::string_view name) {
  return styled(tree, id).last_style.get(name);
}

std::optional<Rgba8> color(widget::tree::WidgetTree& tree, NodeId id) { return styled(tree, id).last_style.color(); }

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};
constexpr Rgba8 kGreen{0, 128, 0, 255};

TEST(Cascade, SpecificityThenSourceOrder) {
  const StyleEngine engine = engine_from(
      ".a { color: red; width: 1; } Button { color: green; } .a { width: 2; } "
      "Button.a { height: 5; } .b.a { height: 6; } .a { height: 7; }");
  widget::tree::WidgetTree tree;
  const NodeId button = add(tree, std::nullopt, "Button", {"a", "b"});
  apply_styles(tree, engine);
  EXPECT_EQ(color(tree, button), kRed);  // (0,1,0) beats (0,0,1)
  EXPECT_EQ(*value(tree, button, "width"), StyleValue(StyleValue::Number{2}));
  // .b.a counts (0,2,0) against (0,1,1) for Button.a and (0,1,0) for the last .a, so 6 wins though
  // 7 comes later.
  EXPECT_EQ(*value(tree, button, "height"), StyleValue(StyleValue::Number{6}));
}

TEST(Cascade, ListAppliesWithTheMemberThatMatched) {
  // The list matches through `Button` only: (0,0,1), which the later `Button` rule ties and wins.
  const StyleEngine engine = engine_from("Button, #main { color: red; } Button { color: blue; }");
  widget::tree::WidgetTree tree;
  const NodeId button = add(tree, std::nullopt, "Button");
  apply_styles(tree, engine);
  EXPECT_EQ(color(tree, button), kBlue);
}

TEST(Cascade, LaterSheetWinsTies) {
  StyleEngine engine = engine_from(".a { color: red; }");
  ParseCursor cursor{".a { color: blue; }"};
  // Both rules count (0,1,0), so blue can win only because its sheet was merged second.
  engine.merge_sheet(parse_stylesheet(cursor));
  widget::tree::WidgetTree tree;
  const NodeId node = add(tree, std::nullopt, "Box", {"a"});
  apply_styles(tree, engine);
  EXPECT_EQ(color(tree, node), kBlue);
}

TEST(Cascade, InlineDeclarationsWinAndResolveVariables) {
  const StyleEngine engine =
      engine_from(":root { --accent: #0000ff; } Box { color: red; border: 1px solid var(--accent); }");
  widget::tree::WidgetTree tree;
  // The inline value is itself a variable: it must beat the red rule and then resolve to the
  // #0000ff set on :root.
  const NodeId node = add(tree, std::nullopt, "Box", {}, {{"color", StyleValue::Var{"--accent"}}});
  apply_styles(tree, engine);
  EXPECT_EQ(color(tree, node), kBlue);
}

TEST(Cascade, PseudoStatesFeedTheirVariants) {
  const StyleEngine engine = engine_from(
      ".btn { background: red; } .btn:hover { background: blue; } .btn:active { color: green; } "
      ".btn:pressed { opacity: 0.5; } .btn:checked { background: red; } .btn:weird { width: 3; }");
  widget::tree::WidgetTree tree;
  const NodeId node = add(tree, std::nullopt, "Button", {"btn"});
  apply_styles(tree, engine);
  auto& element = styled(tree, node);
  EXPECT_EQ(element.last_style.background(), kRed);
  // An unknown pseudo-state has no variant of its own, so its width lands in the base style.
  EXPECT_EQ(*element.last_style.get("width"), StyleValue(StyleValue::Number{3}));
  ASSERT_TRUE(element.hover);
  EXPECT_EQ(element.hover->background(), kBlue);
  ASSERT_TRUE(element.pressed);
  // Both :active and :pressed feed this one variant, which gets its colour from the first and its
  // opacity from the second.
  EXPECT_EQ(element.pressed->color(), kGreen);
  EXPECT_TRUE(element.pressed->opacity());
  EXPECT_FALSE(element.checked);  // equal to the base style
}

TEST(Cascade, InheritInitialUnset) {
  const StyleEngine engine = engine_from(
      "Panel { color: red; width: 10; font-size: 20; } "
      "Child { color: blue; width: 5; } "
      ".inherit { color: inherit; width: inherit; } .initial { color: initial; } "
      ".unset { color: unset; width: unset; }");
  widget::tree::WidgetTree tree;
  const NodeId panel = add(tree, std::nullopt, "Panel");
  // The class rules count (0,1,0) and beat Child at (0,0,1), so the keywords replace blue and 5.
  const NodeId inherit = add(tree, panel, "Child", {"inherit"});
  const NodeId initial = add(tree, panel, "Child", {"initial"});
  const NodeId unset = add(tree, panel, "Child", {"unset"});
  const NodeId bare = add(tree, panel, "");
  apply_styles(tree, engine);
  EXPECT_EQ(color(tree, inherit), kRed);
  EXPECT_EQ(*value(tree, inherit, "width"), StyleValue(StyleValue::Unresolved{}));  // width is not passed on
  EXPECT_EQ(*value(tree, initial, "color"), StyleValue(StyleValue::Unresolved{}));
  // unset acts as inherit for color, which is passed on, and as initial for width, which is not.
  EXPECT_EQ(color(tree, unset), kRed);
  EXPECT_EQ(*value(tree, unset, "width"), StyleValue(StyleValue::Unresolved{}));
  EXPECT_EQ(color(tree, bare), kRed);
  EXPECT_EQ(styled(tree, bare).last_style.font_size(), 20);
  // No rule matches the empty type name, so width is absent here rather than Unresolved.
  EXPECT_FALSE(value(tree, bare, "width"));
}

TEST(Cascade, VariableCycleIsUnresolved) {
  const StyleEngine engine = engine_from(":root { --a: var(--b); --b: var(--a); } Box { color: var(--a); }");
  widget::tree::WidgetTree tree;
  const NodeId node = add(tree, std::nullopt, "Box");
  apply_styles(tree, engine);
  // Each variable leads to the other, so the lookup has to stop by itself and leave an Unresolved
  // entry in place of a colour.
  EXPECT_EQ(*value(tree, node, "color"), StyleValue(StyleValue::Unresolved{}));
}

TEST(Cascade, OnlyDirtyNodesAndTheirSubtreesRestyle) {
  const StyleEngine engine = engine_from("Panel { color: red; } Leaf { width: 1; }");
  widget::tree::WidgetTree tree;
  const NodeId panel = add(tree, std::nullopt, "Panel");
  const NodeId a = add(tree, panel, "Leaf");
  const NodeId b = add(tree, panel, "Leaf");
  apply_styles(tree, engine);
  EXPECT_FALSE(tree.node(a)->style_dirty);
  const int a_before = styled(tree, a).applies;
  const int b_before = styled(tree, b).applies;
  EXPECT_FALSE(apply_styles(tree, engine));
  // With no node dirty, the second pass must leave the count alone.
  EXPECT_EQ(styled(tree, a).applies, a_before);

  // A rebuilt child under a clean parent still inherits the parent's values.
  tree.node(b)->style_dirty = true;
  apply_styles(tree, engine);
  EXPECT_EQ(styled(tree, a).applies, a_before);
  EXPECT_EQ(styled(tree, b).applies, b_before + 1);
  EXPECT_EQ(color(tree, b), kRed);

  tree.node(panel)->style_dirty = true;
  apply_styles(tree, engine);
  // Only the panel was marked, yet its clean child is styled again, because its inherited values
  // may have changed.
  EXPECT_EQ(styled(tree, a).applies, a_before + 1);
}

TEST(Cascade, NodeThatStopsMatchingIsReset) {
  const StyleEngine engine = engine_from(".on { color: red; }");
  widget::tree::WidgetTree tree;
  const NodeId node = add(tree, std::nullopt, "Box", {"on"});
  apply_styles(tree, engine);
  EXPECT_TRUE(tree.node(node)->styled);
  tree.element(node)->set_classes({});
  tree.node(node)->style_dirty = true;
  apply_styles(tree, engine);
  EXPECT_FALSE(tree.node(node)->styled);
  // The element's reset leaves last_style alone, so an empty one shows that the pass also applied
  // an empty style.
  EXPECT_TRUE(styled(tree, node).last_style.empty());
}

TEST(Cascade, NodeFieldsAndClearColour) {
  const StyleEngine engine = engine_from("Root { background: #ff0000; } Item { margin-left: 4px; flex-grow: 2; }");
  widget::tree::WidgetTree tree;
  const NodeId root = add(tree, std::nullopt, "Root");
  const NodeId item = add(tree, root, "Item");
  // The pass returns the root's background as the clear colour, with channels scaled from 0-255 to
  // 0-1, so #ff0000 gives 1, 0, 0, 1.
  EXPECT_EQ(apply_styles(tree, engine), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(tree.node(item)->has_style_margin);
  EXPECT_EQ(tree.node(item)->style_margin.left, 4);
  EXPECT_EQ(tree.node(item)->flex_grow, 2);
  EXPECT_FALSE(tree.node(root)->has_style_margin);
}

TEST(Cascade, ContextualRulesMatchThroughTheTree) {
  const StyleEngine engine = engine_from("Card > Text { color: red; width: 1; } .menu Text { color: blue; }");
  widget::tree::WidgetTree tree;
  const NodeId menu = add(tree, std::nullopt, "Column", {"menu"});
  const NodeId card = add(tree, menu, "Card");
  const NodeId direct = add(tree, card, "Text");
  const NodeId other = add(tree, menu, "Text");
  apply_styles(tree, engine);
  EXPECT_EQ(color(tree, direct), kBlue);  // (0,1,1) beats (0,0,2)
  // The cascade is settled per property: the losing rule still supplies width, which the winner
  // does not set.
  EXPECT_TRUE(value(tree, direct, "width"));
  EXPECT_EQ(color(tree, other), kBlue);
  EXPECT_FALSE(value(tree, other, "width"));
}

TEST(UnknownProperties, WarnOncePerNameAndNeverForCustomProperties) {
  qelt2::testing::LogCapture capture("qelt2::zss::fields", spdlog::level::warn);
  StyleFields fields;
  ComputedStyle style;
  style.set("zz-test-unknown", StyleValue::Number{1});
  style.set("--custom", StyleValue::Number{1});
  style.set("color", StyleValue::Number{1});
  apply_zss_fields(fields, style);
  // A second call with the same style adds no message, so the memory of names already warned about
  // outlasts one call.
  apply_zss_fields(fields, style);
  EXPECT_EQ(capture.messages(),
            std::vector<std::string>{"[ZSS] Свойство 'zz-test-unknown' не поддерживается и будет проигнорировано"});
}

TEST(ReducedCascade, EveryNodeGetsItsBaseStyleOnly) {
  const StyleEngine engine = engine_from("Box { color: red; } Box:hover { width: 3; }");
  WidgetTree tree;
  const NodeId node = testing::add(tree, std::nullopt, "Box");
  apply_tree_styles(tree, engine);
  apply_tree_styles(tree, engine);
  auto& element = testing::styled(tree, node);
  // Nothing was marked dirty between the two runs, yet both apply the style.
  EXPECT_EQ(element.applies, 2);
  EXPECT_EQ(element.resets, 0);
  EXPECT_FALSE(element.hover);
  // The width from the :hover rule is merged into the base style, and no hover variant is handed
  // over.
  EXPECT_TRUE(element.last_style.get("width"));
  EXPECT_EQ(element.last_style.color(), (Rgba8{255, 0, 0, 255}));
}

}  // namespace
}  // namespace qelt2::widget::tree
