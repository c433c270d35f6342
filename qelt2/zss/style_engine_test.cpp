/*
 * Checks how sheets combine in a StyleEngine and what `resolve_vars` makes of references in whole
 * values and inside texts. Most engines are built from sheet text, so the parser takes part in the
 * results. The limits are reached from two sides: looping references use up the budget, and a long
 * value repeated a few times passes the size bound.
 */
#include "qelt2/zss/style_engine.h"

#include <gtest/gtest.h>

#include "qelt2/zss/testing/sheets.h"

namespace qelt2::zss {
namespace {

using testing::engine_from;

StyleSheet sheet_of(std::string_view text) {
  ParseCursor cursor{text};
  return parse_stylesheet(cursor);
}

StyleValue keyword(std::string text) { return StyleValue::Keyword{std::move(text)}; }
StyleValue var(std::string name) { return StyleValue::Var{std::move(name)}; }

TEST(StyleEngine, LaterSheetsWinVariablesRulesAndKeyframes) {
  StyleEngine engine;
  engine.replace_sheet(sheet_of(":root { --accent: #ff0000; } .a { color: var(--accent); } "
                                "@keyframes k { from { opacity: 0; } }"));
  engine.merge_sheet(sheet_of(":root { --accent: #0000ff; } .a { color: red; } "
                              "@keyframes k { to { opacity: 1; } }"));
  ASSERT_EQ(engine.rules().size(), 2u);
  // Rule 0 comes from the first sheet and still holds the reference, not a colour, so it resolves
  // against the merged variables and turns blue.
  EXPECT_EQ(engine.resolve_vars(engine.rules()[0].declarations.at("color")),
            StyleValue(StyleValue::Color{{0, 0, 255, 255}}));
  // The later set replaces the earlier one whole: the `from` step is gone.
  ASSERT_EQ(engine.sheet().keyframes.at("k").steps.size(), 1u);
  EXPECT_EQ(engine.sheet().keyframes.at("k").steps[0].offset, 1);
  engine.replace_sheet(sheet_of(".b { x: 1; }"));
  EXPECT_EQ(engine.rules().size(), 1u);
  EXPECT_TRUE(engine.variables().empty());
}

TEST(VariableResolution, WholeValuesAndTexts) {
  const StyleEngine engine = engine_from(
      ":root { --a: var(--b); --b: #ff0000; --r: 0.5em; --n: 1.5; --w: 600; --border: 1px solid #000; }");
  // The name runs to the first closing parenthesis, so "var(--x, 4px)" looks up "--x, 4px", finds
  // nothing and leaves empty text. An unclosed reference stays as written.
  struct Case {
    StyleValue in;
    StyleValue out;
  } cases[] = {
      {var("--a"), StyleValue::Color{{255, 0, 0, 255}}},
      {var("--missing"), StyleValue::Unresolved{}},
      {keyword("1px solid var(--a)"), keyword("1px solid #ff0000ff")},
      {keyword("2px solid var(--missing)"), keyword("2px solid ")},
      {keyword("0 0 var(--r) red"), keyword("0 0 0.5em red")},
      {keyword("var(--n) var(--w)"), keyword("1.5 600")},
      {keyword("var(--x"), keyword("var(--x")},
      {keyword("var(--x, 4px)"), keyword("")},
      {keyword("darken(var(--b), 0.5)"), StyleValue::Color{{127, 0, 0, 255}}},
      {keyword("plain"), keyword("plain")},
      {StyleValue::Number{3}, StyleValue::Number{3}},
  };
  for (const auto& c : cases) EXPECT_EQ(engine.resolve_vars(c.in), c.out);
}

TEST(VariableResolution, CyclesResolveToUnresolved) {
  const StyleEngine engine = engine_from(
      ":root { --a: var(--a); --p: var(--q); --q: var(--p); --t: 1px var(--t); "
      "--fan: var(--fan) var(--fan) var(--fan); }");
  EXPECT_EQ(engine.resolve_vars(var("--a")), StyleValue(StyleValue::Unresolved{}));
  EXPECT_EQ(engine.resolve_vars(var("--p")), StyleValue(StyleValue::Unresolved{}));
  EXPECT_EQ(engine.resolve_vars(var("--t")), StyleValue(StyleValue::Unresolved{}));
  // Each level of `--fan` follows its first reference until the budget is gone; the check after
  // every replacement then ends all levels without trying the other two.
  EXPECT_EQ(engine.resolve_vars(keyword("x var(--fan)")), StyleValue(StyleValue::Unresolved{}));
}

// A few references to a long value stay within the reference budget yet multiply the text:
// past the expanded-size bound the value is unresolved.
TEST(VariableResolution, ExpansionBeyondTheSizeBoundIsUnresolved) {
  std::string repeated;
  for (int i = 0; i < 100; ++i) repeated += " var(--big)";
  const StyleEngine engine = engine_from(":root { --big: " + std::string(2000, 'x') + "; --three: 0 var(--big) var(--big) var(--big); "
                                         "--many: 0" + repeated + "; --nested: 1px var(--many); }");
  const StyleValue three = engine.resolve_vars(keyword("0 var(--three)"));
  ASSERT_TRUE(three.get_if<StyleValue::Keyword>());
  // The two "0 " prefixes make 4, the three long values 6000 and the spaces between them 2: 6006
  // bytes, under the bound of 8192.
  EXPECT_EQ(three.get_if<StyleValue::Keyword>()->text.size(), 4u + 3 * 2000 + 2);
  // The text of `--many` starts at 1101 bytes and each replacement adds 1990, so the fourth would
  // reach 9061 and is refused.
  EXPECT_EQ(engine.resolve_vars(keyword("0 var(--many)")), StyleValue(StyleValue::Unresolved{}));
  EXPECT_EQ(engine.resolve_vars(var("--nested")), StyleValue(StyleValue::Unresolved{}));
}

TEST(VariableResolution, NoVariablesLeaveValuesAlone) {
  const StyleEngine engine;
  EXPECT_EQ(engine.resolve_vars(var("--a")), StyleValue(StyleValue::Unresolved{}));
  EXPECT_EQ(engine.resolve_vars(StyleValue::Inherit{}), StyleValue(StyleValue::Inherit{}));
}

}  // namespace
}  // namespace qelt2::zss
