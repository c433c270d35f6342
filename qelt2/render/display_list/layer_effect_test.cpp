#include "qelt2/render/display_list/layer_effect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qelt2::render::display_list {
namespace {

LayerEffect effect(std::uint8_t kind, float a1 = 0, float a2 = 0, float a3 = 0) {
  LayerEffect e;
  e.kind = kind;
  e.a1 = a1;
  e.a2 = a2;
  e.a3 = a3;
  return e;
}

TEST(LayerEffectNoop, FollowsEachKindsNeutralValue) {
  struct Case {
    LayerEffect effect;
    bool noop;
  };
  const Case cases[] = {
      {effect(0), true},
      {effect(1, 0), true},
      {effect(1, 0.5f), false},
      {effect(33, -1), true},
      {effect(9, 1.0005f), true},
      {effect(9, 1.1f), false},
      {effect(20, 0.0005f), true},
      {effect(26, 3, 0), true},
      {effect(26, 3, 1), false},
      {effect(28, 0, 1, 1), true},
      {effect(28, 0, 1, 1.2f), false},
      {effect(11, 1), true},
      {effect(11, 1.5f), false},
      {effect(8, 0, 1, 1), false},
      {effect(34), false},
      {effect(200), false},
      {effect(1, NAN), false},
      {effect(0, NAN), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.effect.is_noop(), c.noop) << int(c.effect.kind) << " a1=" << c.effect.a1;
  }
}

TEST(LayerEffectNoop, ListIsNoopOnlyWhenEveryMemberIs) {
  LayerEffect list = effect(LayerEffect::LIST);
  EXPECT_TRUE(list.is_noop());
  list.list = {effect(1, 0), effect(9, 1)};
  EXPECT_TRUE(list.is_noop());
  list.list.push_back(effect(5, 0.5f));
  EXPECT_FALSE(list.is_noop());
}

}  // namespace
}  // namespace qelt2::render::display_list
