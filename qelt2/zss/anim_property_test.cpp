/*
 * Samples the name table for each kind, including None.
 */
#include "qelt2/zss/anim_property.h"

#include <gtest/gtest.h>

namespace qelt2::zss {
namespace {

TEST(AnimPropertyId, KindsByName) {
  struct Case {
    const char* name;
    AnimKind kind;
  };
  // `Color` and the empty name show that matching is exact, and `z-index` that a name outside the
  // table gives None.
  const Case cases[] = {
      {"color", AnimKind::Color},       {"color-tint", AnimKind::Color},   {"gap", AnimKind::Scalar},
      {"opacity", AnimKind::Scalar},    {"vignette", AnimKind::Scalar},    {"glow", AnimKind::Shadow},
      {"box-shadow", AnimKind::Shadow}, {"backdrop-filter", AnimKind::Filter}, {"z-index", AnimKind::None},
      {"Color", AnimKind::None},        {"", AnimKind::None},
  };
  for (const auto& c : cases) EXPECT_EQ(anim_property_id(c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace qelt2::zss
