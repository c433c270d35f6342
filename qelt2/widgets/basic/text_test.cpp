/*
 * Mounts labels in a widget harness and checks the size they measure, the string they would show
 * and the commands they draw. Mounted runs a frame before a test reads the element, so a sheet's
 * style is already in force. Where a width depends on the font it is taken from the tree's own
 * measurer, and heights are counted in lines of 1.3 times the font size.
 */
#include "qelt2/widgets/basic/text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "qelt2/text/measurement.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::basic {
namespace {

using namespace qelt2::widget;
using widgets::styled;
using widgets::testing::HarnessOptions;
using widgets::testing::WidgetHarness;
using tree::layout::Constraints;

constexpr Constraints kUnbounded{INFINITY, INFINITY, 0, INFINITY, 0, INFINITY};

// The limit goes in twice, as the first and the fourth value, while the height stays open so that
// wrapping shows in the measured height.
Constraints up_to(float width) { return {width, INFINITY, 0, width, 0, INFINITY}; }

struct Mounted {
  explicit Mounted(const Widget& widget, std::string_view sheet = "", bool measurer = true)
      : h(HarnessOptions{.sheet = sheet, .measurer = measurer}) {
    h.mount(widget);
    h.frame();
  }
  TextElement& text() { return h.element<TextElement>("Text"); }
  // Knows nothing of letter spacing or case transforms, so callers pass the string as drawn and
  // add the spacing themselves.
  float width_of(std::string_view s) { return h.tree.services().text_measurer->measure(s, 1000, text().font_size()); }
  WidgetHarness h;
};

TEST(Text, CountsLinesAtLineFeedsWithoutAWrapWidth) {
  struct Case {
    const char* text;
    float lines;
  };
  // Lines are the line feeds plus one: empty text still takes a line, and two feeds alone take 3.
  const Case cases[] = {{"", 1}, {"one", 1}, {"a\n", 2}, {"\n\n", 3}, {"a\nb\nc", 3}};
  for (const Case& c : cases) {
    Mounted m(Text(c.text));
    EXPECT_FLOAT_EQ(m.text().measure(kUnbounded).height, 16 * 1.3f * c.lines) << c.text;
  }
}

TEST(Text, WrapsWordsAtTheWrapWidthAndBreaksOrCutsWordsWiderThanALine) {
  Mounted m(Text("x"));
  const float word = m.width_of("aaaa");
  const float space = m.width_of(" ");
  struct Case {
    const char* text;
    float max_width;
    float lines;
    // With "text-overflow: ellipsis": lines break only between words, a long word is cut.
    bool ellipsis = false;
    bool cut = false;
  };
  // The spare pixel keeps rounding from deciding a case. At word + space + 1 a second word no
  // longer fits and moves down; at word + 1 the eight letters, about two words wide, break once.
  const Case cases[] = {
      {"aaaa aaaa", word * 2 + space + 1, 1},   // fits whole
      {"aaaa aaaa", word + space + 1, 2},       // the second word moves down
      {"aaaa aaaa aaaa", word + space + 1, 3},  // one word per line
      {"aaaaaaaa", word + 1, 2},                // one word broken once
      {"aaaa\naaaa aaaa", word + space + 1, 3}, // pieces count on their own
      {"aaaa aaaa", word + space + 1, 2, true, false},
      {"aaaaaaaa", word + 1, 1, true, true},
      {"aa aaaaaaaa", word + 1, 2, true, true},  // the long word cut on its own line
  };
  for (const Case& c : cases) {
    const auto overflow = zss::StyleValue::Keyword{c.ellipsis ? "ellipsis" : "clip"};
    Mounted t(styled(Text(c.text)).style("text-overflow", overflow));
    EXPECT_FLOAT_EQ(t.text().measure(up_to(c.max_width)).height, 16 * 1.3f * c.lines) << c.text << " " << c.max_width;
    // Under clip a long word stays whole in the shown text and is broken across lines, so the
    // checks below hold only for the ellipsis cases.
    if (!c.ellipsis) continue;
    const std::string shown = t.text().shown_text(c.max_width);
    EXPECT_EQ(shown.ends_with("…"), c.cut) << shown;
    // Every word of the shown text fits a line, so the drawn text is never broken inside one.
    for (std::size_t start = 0; start <= shown.size();) {
      // For the last word find returns npos; taking the size instead puts start one past the end,
      // which stops the loop.
      const std::size_t end = std::min(shown.find(' ', start), shown.size());
      EXPECT_LE(t.width_of(shown.substr(start, end - start)), c.max_width) << shown;
      start = end + 1;
    }
  }
}

TEST(Text, EstimatesWithoutAMeasurer) {
  Mounted m(Text("abcdefghij"), "", false);
  const auto size = m.text().measure(kUnbounded);
  // Each character is estimated at 0.65 of the font size, 10.4 px here, so no font is needed.
  EXPECT_FLOAT_EQ(size.width, 10 * 16 * 0.65f);
  // 104 px of estimated text in a 50 px line: ceil(104 / 50) lines.
  EXPECT_FLOAT_EQ(m.text().measure(up_to(50)).height, 16 * 1.3f * 3);
}

TEST(Text, ClampsLinesAndEndsTheLastShownLineWithAnEllipsis) {
  Mounted five(Text("one\ntwo\nthree\nfour\nfive").with_max_lines(2));
  EXPECT_FLOAT_EQ(five.text().measure(up_to(300)).height, 2 * 1.3f * 16);
  EXPECT_EQ(five.text().shown_text(300), "one\ntwo…");

  Mounted fits(Text("short").with_max_lines(1));
  EXPECT_EQ(fits.text().shown_text(300), "short");

  Mounted narrow(Text("wide words here").with_max_lines(1));
  EXPECT_EQ(narrow.text().shown_text(2), "…");

  Mounted cut(Text("alpha beta gamma").with_max_lines(1));
  // The ellipsis needs room of its own, so gamma goes, and the space before it is dropped too.
  const float room = cut.width_of("alpha beta") + cut.width_of("…") + 1;
  EXPECT_EQ(cut.text().shown_text(room), "alpha beta…");

  // Laid out at exactly its own width, as a box that fits its content does, a line stays whole.
  Mounted exact(Text("Server sync failed: Server 500: boom").with_max_lines(1));
  const float natural = exact.text().measure(up_to(INFINITY)).width;
  EXPECT_EQ(exact.text().shown_text(natural), "Server sync failed: Server 500: boom");
  EXPECT_EQ(exact.text().shown_text(natural - 1).substr(0, 6), "Server");
  EXPECT_TRUE(exact.text().shown_text(natural - 1).ends_with("…"));
}

TEST(Text, ClampsAtLineFeedsWithoutAMeasurer) {
  Mounted m(Text("a\nb\nc").with_max_lines(2), "", false);
  // Without a measurer the surplus lines are dropped and no ellipsis is added.
  EXPECT_EQ(m.text().shown_text(300), "a\nb");
}

TEST(Text, ReadsItsStyle) {
  Mounted m(styled(Text("hello world").with_color({1, 0, 0, 1})).class_("t"),
            ".t { color: #00ff00; font-size: 20; padding-top: 8; padding-left: 2; line-clamp: 0;"
            " text-transform: capitalize; }");
  TextElement& t = m.text();
  // The sheet's green wins over the red set on the widget.
  EXPECT_EQ(t.color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(t.font_size(), 20);
  EXPECT_EQ(t.padding(), (std::array<float, 4>{2, 8, 8, 8}));
  // A line-clamp of 0 reads back as 1, so one line stays.
  EXPECT_EQ(t.max_lines(), 1u);
  EXPECT_EQ(t.shown_text(10000), "Hello World");
}

TEST(Text, CapitalizeRaisesOnlyTheFirstLetterOfEachWord) {
  Mounted m(styled(Text("mcDonald (the) 3rd élan")).style("text-transform", zss::StyleValue::Keyword{"capitalize"}));
  // A word's first letter may follow a bracket or a digit, which is how 3rd becomes 3Rd; capitals
  // already inside a word, as in McDonald, are kept.
  EXPECT_EQ(m.text().shown_text(10000), "McDonald (The) 3Rd Élan");
}

// A neighbour placed after the text must not be drawn over its transformed, spaced glyphs.
TEST(Text, MeasuresTheTextAsDrawnTransformedAndSpaced) {
  Mounted plain(Text("Orvel Nuv"));
  const float upper = plain.width_of("ORVEL NUV");
  Mounted shouted(styled(Text("Orvel Nuv")).style("text-transform", zss::StyleValue::Keyword{"uppercase"}));
  EXPECT_FLOAT_EQ(shouted.text().measure(kUnbounded).width, upper);
  Mounted spaced(Text("Orvel Nuv"), "Text { letter-spacing: 2; text-transform: uppercase; }");
  // Spacing is added for all 9 characters, the space and the last letter included: 18 px on top of
  // the glyphs.
  EXPECT_FLOAT_EQ(spaced.text().measure(kUnbounded).width, upper + 9 * 2);
  EXPECT_FLOAT_EQ(spaced.text().measure(up_to(upper + 1)).height, 16 * 1.3f * 2) << "the spacing counts when wrapping";
}

TEST(Text, AlignedTextFillsAFiniteBox) {
  Mounted plain(Text("hi"));
  EXPECT_LT(plain.text().measure(up_to(300)).width, 300);
  Mounted centred(Text("hi"), "Text { text-align: center; }");
  EXPECT_EQ(centred.text().measure(up_to(300)).width, 300);
}

TEST(Text, UsesThePlainCommandUnlessAnExtendedParameterIsSet) {
  Mounted plain(Text("hi"));
  EXPECT_EQ(plain.h.dump(), "text \"hi\" 0,0 400x20.8 #000000ff size=16\n");
  Mounted spaced(Text("hi"), "Text { letter-spacing: 0.5; }");
  EXPECT_EQ(spaced.h.dump(), "text \"hi\" 0,0 400x20.8 #000000ff size=16 spacing=0.5\n");
}

TEST(Text, UpdateKeepsTheStyledColourAndAClampTheNewWidgetLacks) {
  Mounted m(Text("a").with_max_lines(3), "Text { color: #0000ff; }");
  UpdateCtx ctx;
  // Cleared first so that the checks below see only what update marks.
  m.text().clear_dirty(DIRTY_LAYOUT | DIRTY_PAINT);
  m.text().update(Text("a"), ctx);
  EXPECT_EQ(m.text().color(), (Color{0, 0, 1, 1}));
  EXPECT_EQ(m.text().max_lines(), 3u);
  EXPECT_FALSE(m.text().is_dirty(DIRTY_LAYOUT));
  m.text().update(Text("b"), ctx);
  EXPECT_TRUE(m.text().is_dirty(DIRTY_LAYOUT));
}

TEST(Text, ATransformedOrClampedTextShowsItsNewContentAfterAnUpdate) {
  struct Case {
    Text before;
    Text after;
    std::string_view sheet;
    std::string_view shown;
  };
  const Case cases[] = {
      {Text("alpha"), Text("beta"), "Text { text-transform: uppercase; }", "text \"BETA\""},
      {Text("one\ntwo\nthree").with_max_lines(2), Text("four\nfive\nsix").with_max_lines(2), "", "text \"four\nfive…\""},
  };
  for (const Case& c : cases) {
    Mounted m(c.before, c.sheet);
    // The frame run by Mounted has already painted the old string, which the element keeps for its
    // wrap width; that width is the same here, so an update that failed to drop it would draw the
    // old text.
    m.h.update(c.after);
    m.h.frame();
    EXPECT_NE(m.h.dump().find(c.shown), std::string::npos) << m.h.dump();
  }
}

TEST(Text, HighlightFlagSwitchesTheColourAtPaint) {
  const HighlightFlag flag = std::make_shared<Guarded<bool>>(false);
  Mounted m(Text("x").with_highlight(flag, {1, 0, 0, 1}));
  *flag->lock() = true;
  // Nothing but the flag has changed since mounting, so the colour has to be looked up while
  // painting.
  m.h.frame();
  EXPECT_NE(m.h.dump().find("#ff0000ff"), std::string::npos) << m.h.dump();
}

}  // namespace
}  // namespace qelt2::widgets::basic
