/*
 * Runs whole sheets through parse_stylesheet and checks the rules, variables, keyframes and errors
 * that come out. A large part is about recovery: which error is recorded, on which line, and which
 * rules survive around a broken block. The rest covers the order in which nested rules are stored,
 * the bound on nesting depth, and the at-rule and `:root` blocks. Rules are mostly compared by
 * their selector text, which also shows any stray braces that recovery left in front of a
 * selector.
 */
#include "qelt2/zss/parser/stylesheet.h"

#include <gtest/gtest.h>

#include "qelt2/zss/parser/rule.h"

namespace qelt2::zss {
namespace {

using V = StyleValue;

StyleSheet parse(std::string_view text) {
  ParseCursor cursor{text};
  return parse_stylesheet(cursor);
}

std::vector<std::string> rule_texts(const StyleSheet& sheet) {
  std::vector<std::string> texts;
  for (const auto& rule : sheet.rules) texts.push_back(rule.selector_text);
  return texts;
}

TEST(StyleSheetParse, EmptyTextsGiveEmptySheets) {
  // A comment left open at the end of the text is no error, and a rule without declarations is not
  // stored at all.
  for (const char* text : {"", "  \n\t", "/* a */ /* b", "A { }", "A { /* nothing */ }"}) {
    const auto sheet = parse(text);
    EXPECT_TRUE(sheet.rules.empty() && sheet.variables.empty() && sheet.keyframes.empty() && sheet.errors.empty())
        << text;
  }
}

TEST(StyleSheetParse, ReadsRulesAndDeclarations) {
  const auto sheet = parse("/* c */ Button.primary /* x */ , Text { color: red; width: 12px }\n.a{gap:4}");
  ASSERT_EQ(sheet.rules.size(), 2u);
  EXPECT_TRUE(sheet.errors.empty());
  // Both spaces around the removed comment remain in the selector text, hence two before the
  // comma.
  EXPECT_EQ(sheet.rules[0].selector_text, "Button.primary  , Text");
  EXPECT_TRUE(std::holds_alternative<Selector::List>(sheet.rules[0].selector.kind));
  EXPECT_EQ(sheet.rules[0].declarations,
            (Declarations{{"color", V::Color{{255, 0, 0, 255}}}, {"width", V::Length{12, LengthUnit::Px}}}));
  EXPECT_EQ(sheet.rules[1].selector, (Selector{Selector::Class{"a"}}));
  EXPECT_EQ(sheet.rules[1].declarations, (Declarations{{"gap", V::Number{4}}}));

  // A repeated name keeps its last value. `!important` gets no special treatment and stays in the
  // keyword text.
  const auto later = parse("A { color: red; color: blue; --x: 1px; z: 5 !important; }");
  EXPECT_EQ(later.rules[0].declarations, (Declarations{{"color", V::Color{{0, 0, 255, 255}}},
                                                       {"--x", V::Length{1, LengthUnit::Px}},
                                                       {"z", V::Keyword{"5 !important"}}}));
}

TEST(StyleSheetParse, ErrorTextsLinesAndRecovery) {
  struct Case {
    const char* text;
    std::vector<SheetError> errors;
    std::vector<std::string> rules;  // selector texts of what survived
  };
  const Case cases[] = {
      {"{ color: red; } B { x: 1; }", {{"EmptySelector(1)", 1}}, {"B"}},
      {"A { color red; } B { color: blue; }", {{"UnexpectedToken(\"Expected ':', got Some('r')\", 1)", 1}}, {"B"}},
      {"A { x: 1; }\nB {\n  y: 2;", {{"UnclosedBlock(\"B\", 3)", 3}}, {"A"}},
      {"A\n{\n x: 1;\n\n\n\n\n\n y 2; } B { z: 3; }", {{"UnexpectedToken(\"Expected ':', got Some('2')\", 9)", 9}}, {"B"}},
      {"A { color: var(--c, red); } B { x: 1; }",
       {{"UnexpectedToken(\"Expected ')', got Some(',')\", 1)", 1}}, {"B"}},
      {"A { color: ; } B { x: 1; }", {{"InvalidValue(\"empty\", \"value expected\", 1)", 1}}, {"B"}},
      {"A { #x: 1; } B { x: 1; }", {{"UnexpectedToken(\"Expected identifier\", 1)", 1}}, {"B"}},
      {"A B", {{"UnexpectedToken(\"Expected '{', got None\", 1)", 1}}, {}},
      {"A \"q\" { x: 1\n", {{"UnclosedBlock(\"A \\\"q\\\"\", 2)", 2}}, {}},
      // An invalid selector shows only when the rule is flushed at its `}`: nothing is skipped.
      {"Button. { x: 1; } B { y: 2; }", {{"InvalidSelector(\"Button.\", 1)", 1}}, {"B"}},
      // An error before a nested block ends the skip after that block; the rest reads from the top.
      {"A { x y; C { z: 1; } } D { w: 1; }", {{"UnexpectedToken(\"Expected ':', got Some('y')\", 1)", 1}}, {"} D"}},
      {":root { a: 1; } A { x: 1; }", {{"InvalidProperty(\"Expected CSS variable (--name)\", 1)", 1}}, {"A"}},
      {":root { --a 1; }", {{"UnexpectedToken(\"Expected ':', got Some('1')\", 1)", 1}}, {}},
      {":root x { --a: 1; }", {{"UnexpectedToken(\"Expected '{', got Some('x')\", 1)", 1}}, {}},
      {":root { --a: 1;\n", {{"UnclosedBlock(\"root\", 2)", 2}}, {}},
      {"@keyframes { }", {{"UnexpectedToken(\"Expected identifier\", 1)", 1}}, {}},
      {"@keyframes x y { }", {{"UnexpectedToken(\"Expected '{' after @keyframes x\", 1)", 1}}, {}},
      {"@keyframes x { abc { } }",
       {{"InvalidValue(\"\", \"keyframe percentage\", 1)", 1}, {"UnexpectedToken(\"Expected '{', got None\", 1)", 1}},
       {}},
      {"@keyframes x { 99999999999999999999999999999999999999999 { } }",
       {{"InvalidValue(\"99999999999999999999999999999999999999999\", \"keyframe percentage\", 1)", 1},
        {"UnexpectedToken(\"Expected '{', got None\", 1)", 1}},
       {}},
      {"@keyframes x { 10% opacity: 1; }", {{"UnexpectedToken(\"Expected '{' in @keyframes step\", 1)", 1}}, {}},
      {"@keyframes x { to { opacity 1; } } A { x: 1; }",
       {{"UnexpectedToken(\"Expected ':' in @keyframes declaration\", 1)", 1}}, {"} A"}},
      {"@keyframes x {\n to { a: 1; }", {{"UnclosedBlock(\"@keyframes x\", 2)", 2}}, {}},
  };
  for (const auto& c : cases) {
    const auto sheet = parse(c.text);
    EXPECT_EQ(sheet.errors, c.errors) << c.text;
    EXPECT_EQ(rule_texts(sheet), c.rules) << c.text;
  }
}

TEST(StyleSheetParse, NestedRulesFlushInTextOrder) {
  const auto sheet = parse("A { x: 1; B { y: 2; } z: 3; }");
  // The outer rule appears twice so that the order of the list follows the text; storing `z` with
  // `x` would put it ahead of the nested rule.
  EXPECT_EQ(rule_texts(sheet), (std::vector<std::string>{"A", "A B", "A"}));
  EXPECT_EQ(sheet.rules[0].declarations, (Declarations{{"x", V::Number{1}}}));
  EXPECT_EQ(sheet.rules[1].declarations, (Declarations{{"y", V::Number{2}}}));
  EXPECT_EQ(sheet.rules[2].declarations, (Declarations{{"z", V::Number{3}}}));

  const auto hover = parse("A { color: red; &:hover { color: blue; } }");
  EXPECT_EQ(rule_texts(hover), (std::vector<std::string>{"A", "A:hover"}));
  EXPECT_EQ(hover.rules[1].selector, (Selector{Selector::TypePseudo{"A", "hover"}}));

  const auto list = parse("A, B { x: 1; .c { y: 2; &:focus { z: 3; } } > D { w: 4; } }");
  // Rules inside a list nest under its first selector alone, so there is `A .c` and `A > D` but no
  // entry for `B`.
  EXPECT_EQ(rule_texts(list), (std::vector<std::string>{"A, B", "A .c", "A .c:focus", "A > D"}));
  // `.c` is joined to `A` by its own step, while `&:focus` adds only a pseudo to that result and
  // no further compound.
  EXPECT_EQ(list.rules[2].selector,
            (Selector{Selector::Complex{{{CompoundSelector::Type{"A"}, CompoundSelector::Class{"c"}},
                                         {Combinator::Descendant},
                                         "focus",
                                         Combinator::None}}}));

  // Lower-case names are declarations: `b { }` fails as one.
  const auto lower = parse("A { b { y: 2; } } C { z: 1; }");
  EXPECT_EQ(lower.errors, (std::vector<SheetError>{{"UnexpectedToken(\"Expected ':', got Some('{')\", 1)", 1}}));
}

TEST(StyleSheetParse, NestingDepthIsBounded) {
  std::string deep;
  // The depth is far beyond the limit, so the parse has to stop descending early instead of
  // following the text down.
  for (int i = 0; i < 5000; ++i) deep += "A{";
  deep += "x:1;";
  for (int i = 0; i < 5000; ++i) deep += "}";
  deep += "\nB { y: 2; }";
  const auto sheet = parse(deep);
  ASSERT_FALSE(sheet.errors.empty());
  EXPECT_EQ(sheet.errors.front().message, "UnexpectedToken(\"Rules nested too deeply\", 1)");
  // The skip ends inside the deep block; the closing braces left over become B's selector text.
  ASSERT_EQ(sheet.rules.size(), 1u);
  // The tokenizer passes over the leftover braces, so the selector is still the plain type
  // although its text is not.
  EXPECT_EQ(sheet.rules[0].selector, (Selector{Selector::Type{"B"}}));

  // Only the innermost level holds a declaration, so a successful parse stores one rule whatever
  // the depth.
  const auto nested = [](std::size_t levels) {
    std::string text;
    for (std::size_t i = 0; i < levels; ++i) text += "A{";
    text += "x:1;";
    for (std::size_t i = 0; i < levels; ++i) text += "}";
    return parse(text);
  };
  const auto fits = nested(kMaxRuleNesting);
  EXPECT_TRUE(fits.errors.empty());
  EXPECT_EQ(fits.rules.size(), 1u);
  // One level more than the limit is enough to fail, which pins the boundary from both sides.
  EXPECT_FALSE(nested(kMaxRuleNesting + 1).errors.empty());

  std::string braces(100000, '{');
  // A single error shows that recovery consumes the whole run at once instead of failing again on
  // each brace.
  EXPECT_EQ(parse(braces).errors.size(), 1u);
}

TEST(StyleSheetParse, RootVariablesAndKeyframes) {
  const auto sheet = parse(
      ":root { --a: 1px; /* c */ --b: var(--a) }\n:root { --a: red; }\n"
      "@keyframes spin { to { rotate: 360; } from { rotate: 0; } 50 { rotate: 90; margin: 1px 2px } }\n"
      "@keyframes fade { 50% { opacity: 0.5; } 50% { opacity: 0.6; } }");
  EXPECT_TRUE(sheet.errors.empty());
  // The second `:root` overwrites `--a`, while `--b` still holds a reference to `--a` and not the
  // value it had.
  EXPECT_EQ(sheet.variables,
            (std::unordered_map<std::string, StyleValue>{{"--a", V::Color{{255, 0, 0, 255}}}, {"--b", V::Var{"--a"}}}));
  const auto& spin = sheet.keyframes.at("spin");
  EXPECT_EQ(spin.name, "spin");
  ASSERT_EQ(spin.steps.size(), 3u);
  // Steps are ordered by offset and not by text: `to`, `from`, `50` come out as 0, 0.5 and 1. A
  // percentage may be written without its `%`.
  EXPECT_EQ(spin.steps[0].offset, 0.0f);
  EXPECT_EQ(spin.steps[1].offset, 0.5f);
  EXPECT_EQ(spin.steps[2].offset, 1.0f);
  EXPECT_EQ(spin.steps[1].declarations,
            (Declarations{{"rotate", V::Number{90}}, {"margin", V::Keyword{"1px 2px"}}}));  // no expansion
  const auto& fade = sheet.keyframes.at("fade");
  ASSERT_EQ(fade.steps.size(), 2u);
  EXPECT_EQ(fade.steps[0].declarations.at("opacity"), V::Number{0.5f});  // equal offsets keep text order

  // `:root` matches bytes only, and variables stored before an error survive it.
  const auto partial = parse(":root { --a: 1; --b 2; } A { x: 1; }");
  // `--a` stays although its block failed, unlike the declarations of a failing rule, which are
  // dropped with it.
  EXPECT_EQ(partial.variables.size(), 1u);
  EXPECT_EQ(rule_texts(partial), (std::vector<std::string>{"A"}));
  EXPECT_EQ(parse(":rooted { }").errors.front().message, "UnexpectedToken(\"Expected '{', got Some('e')\", 1)");
}

}  // namespace
}  // namespace qelt2::zss
