#include "qelt2/render/display_list/text_interner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qelt2::render::display_list {
namespace {

std::string label(int i) { return "heat meter " + std::to_string(i) + " in the boiler room"; }

TEST(TextInterner, ATextPaintedAgainSharesLastFramesBuffer) {
  TextInterner texts;
  const SharedText first = texts.intern(label(1));
  EXPECT_TRUE(texts.intern(label(1)).shares_with(first));
  texts.next_frame();
  EXPECT_TRUE(texts.intern(label(1)).shares_with(first));
  texts.next_frame();
  EXPECT_TRUE(texts.intern(label(1)).shares_with(first));
}

TEST(TextInterner, ATextMissingForAWholeFrameIsLetGo) {
  TextInterner texts;
  const SharedText first = texts.intern(label(1));
  texts.next_frame();
  texts.next_frame();
  const SharedText again = texts.intern(label(1));
  EXPECT_EQ(again, first);
  EXPECT_FALSE(again.shares_with(first));
}

TEST(TextInterner, KeepsEveryTextOfAFrameThroughItsGrowth) {
  TextInterner texts;
  std::vector<SharedText> kept;
  for (int i = 0; i < 500; ++i) kept.push_back(texts.intern(label(i)));
  EXPECT_EQ(texts.size(), 500u);
  texts.next_frame();
  for (int i = 0; i < 500; ++i) EXPECT_TRUE(texts.intern(label(i)).shares_with(kept[i])) << i;
  EXPECT_TRUE(texts.intern("").empty());
  EXPECT_EQ(texts.size(), 500u);
}

}  // namespace
}  // namespace qelt2::render::display_list
