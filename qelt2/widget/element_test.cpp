/*
 * Checks elements without a tree around them: the hit area, the dirty bits, and an update from a
 * foreign widget type.
 */
#include "qelt2/widget/element.h"

#include <gtest/gtest.h>

#include "qelt2/widget/tree/testing/test_widgets.h"

namespace qelt2::widget {
namespace {

using tree::testing::Box;
using tree::testing::Label;
using tree::testing::LabelElement;

TEST(Element, HitTestIncludesTheLeftAndTopEdgesOnly) {
  LabelElement e;
  // Equal minimum and maximum force a size of 10 by 20, so at (5, 5) the element covers x from 5
  // to below 15 and y from 5 to below 25.
  e.measure({.min_width = 10, .max_width = 10, .min_height = 20, .max_height = 20});
  e.set_position(5, 5);
  struct Case {
    float x, y;
    bool hit;
  };
  for (const Case c :
       {Case{5, 5, true}, Case{14.9f, 24.9f, true}, Case{15, 10, false}, Case{10, 25, false}, Case{4.9f, 10, false}}) {
    EXPECT_EQ(e.hit_test(c.x, c.y), c.hit) << c.x << "," << c.y;
  }
}

TEST(Element, DirtyBitsAndProvisionalIds) {
  LabelElement first;
  LabelElement second;
  // Holds only while nothing else draws an id between the two constructions.
  EXPECT_EQ(second.id(), first.id() + 1);
  EXPECT_TRUE(first.is_dirty(DIRTY_LAYOUT | DIRTY_PAINT));
  first.clear_dirty(DIRTY_PAINT);
  // is_dirty asks whether all given bits are set, so an empty mask is true in any state.
  EXPECT_TRUE(first.is_dirty(0));
  EXPECT_TRUE(first.is_dirty(DIRTY_LAYOUT));
  EXPECT_FALSE(first.is_dirty(DIRTY_LAYOUT | DIRTY_PAINT));
}

TEST(Element, AnUpdateFromAnotherWidgetTypeChangesNothing) {
  const Label label("kept");
  auto element = label.build();
  // New elements start dirty; without this the later check could not tell whether update marked
  // anything.
  element->clear_dirty(DIRTY_LAYOUT | DIRTY_PAINT);
  UpdateCtx ctx;
  element->update(Box(), ctx);
  EXPECT_EQ(dynamic_cast<LabelElement&>(*element).text, "kept");
  EXPECT_TRUE(element->is_dirty(0));
  EXPECT_FALSE(element->is_dirty(DIRTY_PAINT));
  EXPECT_TRUE(label.same_type(Label("other")));
  EXPECT_FALSE(label.same_type(Box()));
}

}  // namespace
}  // namespace qelt2::widget
