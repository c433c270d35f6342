/*
 * Checks sharing, comparison and lifetime of the counted text, including moves and
 * self-assignment.
 */
#include "qelt2/core/shared_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace qelt2 {
namespace {

TEST(SharedText, CopiesShareOneBufferAndOutliveTheOriginal) {
  const std::string long_text(100, 'x');
  SharedText copy;
  {
    const SharedText original(long_text);
    copy = original;
    EXPECT_TRUE(copy.shares_with(original));
    EXPECT_EQ(copy.view().data(), original.view().data());
  }
  // The original is gone here, so the copy holds the last reference to the buffer.
  EXPECT_EQ(copy, long_text);
  SharedText moved = std::move(copy);
  EXPECT_EQ(moved, long_text);
  // A move leaves the source with no block, which reads as the empty text.
  EXPECT_TRUE(copy.empty());
}

TEST(SharedText, EqualTextsCompareEqualWithoutSharing) {
  const SharedText a("heat meter 12");
  const SharedText b("heat meter 12");
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a.shares_with(b));
  EXPECT_NE(a, SharedText("heat meter 13"));
  EXPECT_EQ(SharedText(""), SharedText());
  EXPECT_EQ(SharedText().view(), "");
}

TEST(SharedText, SelfAssignmentKeepsTheText) {
  SharedText text("flat 4");
  SharedText& same = text;
  // The const reference selects copy assignment; the std::move below selects move assignment,
  // which has its own guard against self.
  text = static_cast<const SharedText&>(same);
  EXPECT_EQ(text, "flat 4");
  text = std::move(same);
  EXPECT_EQ(text, "flat 4");
}

}  // namespace
}  // namespace qelt2
