/*
 * Checks a paragraph's measured size, its wrapping and its painted output. Most tests switch the
 * harness's measurer off, so widths follow from character counts and the expected numbers can be
 * worked out by hand.
 */
#include "qelt2/widgets/visual/rich_text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::visual {
namespace {

using testing::HarnessOptions;
using testing::WidgetHarness;
namespace layout = widget::tree::layout;

// Limits the width only; the infinite height keeps measured heights from being capped.
layout::Constraints up_to(float width) { return {width, INFINITY, 0, width, 0, INFINITY}; }

TEST(RichText, AnEmptyParagraphKeepsOneLineOfHeightAndPaintsNothing) {
  WidgetHarness h;
  h.mount(containers::Column(RichText()));
  h.frame();
  auto& rich = h.element<RichTextElement>("RichText");
  EXPECT_FLOAT_EQ(rich.measure(up_to(100)).height, 13 * 1.4f);
  EXPECT_EQ(rich.measure(up_to(100)).width, 100);
  EXPECT_EQ(h.dump(), "");
}

TEST(RichText, EstimatesWidthsByCharactersWithoutAMeasurer) {
  WidgetHarness h(HarnessOptions{.measurer = false});
  // Each letter takes two bytes in UTF-8, so counting bytes would double the width. Five
  // characters give 13 * 5 * 0.66 = 42.9, and with wrapping off that is reported instead of the
  // 1000 px on offer.
  h.mount(containers::Row(RichText().add({.text = "ééééé", .bold = true}).with_wrap(false)));
  EXPECT_FLOAT_EQ(h.element<RichTextElement>("RichText").measure(up_to(1000)).width, 13 * 5 * 0.66f);
}

TEST(RichText, WrapsBetweenSpansAndCentresEachSpanInItsLine) {
  WidgetHarness h(HarnessOptions{.viewport = {100, 200}, .measurer = false});
  // Estimated: 10 characters at 10 px are 60 px wide.
  const Span sixty{.text = "aaaaaaaaaa", .size = 10};
  const float w = 10 * 10 * 0.6f;
  // The second span would reach 120 px and wraps; "b" is 20 * 0.6 = 12 px wide and fits beside it
  // at 72.
  h.mount(containers::Column(RichText().add(sixty).add(sixty).add({.text = "b", .size = 20, .underline = true})));
  auto& rich = h.element<RichTextElement>("RichText");
  EXPECT_FLOAT_EQ(rich.measure(up_to(100)).height, 14 + 28);
  h.frame();
  // The second line is as high as its 20 px span; the 10 px span sits centred in it.
  const float first = 1.4f * 10;
  const float second = 1.4f * 20;
  // The tops are 2, 14 + 9 = 23 and 14 + 4 = 18, with the underline at 18 + 20 + 1 = 39. Using the
  // same float steps as the painting keeps the printed digits equal.
  EXPECT_EQ(h.dump(), fmt::format("text \"aaaaaaaaaa\" 0,{} {}x10 #1f2937ff size=10 align=0\n"
                                  "text \"aaaaaaaaaa\" 0,{} {}x10 #1f2937ff size=10 align=0\n"
                                  "text \"b\" {},{} 12x20 #1f2937ff size=20 align=0\n"
                                  "rect {},{} 12x1 #1f2937ff\n",
                                  (first - 10) / 2, w, first + (second - 10) / 2, w, w, first + (second - 20) / 2, w,
                                  first + (second - 20) / 2 + 20 + 1));
}

TEST(RichText, ASpanWiderThanTheLineStaysWhole) {
  WidgetHarness h(HarnessOptions{.measurer = false});
  // 25 characters are 150 px wide, yet the height is that of one line.
  h.mount(containers::Column(RichText().add({.text = std::string(25, 'a'), .size = 10})));
  EXPECT_FLOAT_EQ(h.element<RichTextElement>("RichText").measure(up_to(100)).height, 14);
}

}  // namespace
}  // namespace qelt2::widgets::visual
