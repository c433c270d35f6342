/*
 * Drives a fresh list through short sequences of pushes and pops, then checks both sides of its
 * state: the recorded commands and the clip, transform, depth and sequence it reports. Commands
 * are looked up by index, so state commands count towards the positions even though they take no
 * sequence number. Several tests pop more than they pushed, to pin down that the list's own state
 * survives it.
 */
#include "qelt2/render/display_list/display_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace qelt2::render::display_list {
namespace {

const Color WHITE{1, 1, 1, 1};

// A wrong kind is reported as a non-fatal failure and the caller gets a default-built value, so
// the test runs on instead of dereferencing null. The fallback is static because a reference to it
// is returned.
template <typename T>
const T& as(const DrawCommand& command) {
  const T* value = std::get_if<T>(&command.kind);
  if (value == nullptr) ADD_FAILURE() << "unexpected command kind " << command.kind.index();
  static const T fallback{};
  return value != nullptr ? *value : fallback;
}

const ClipRect& clip_of(const DrawCommand& command) {
  return as<DrawCommand::RoundedRect>(command).clip;
}

class DisplayListTest : public ::testing::Test {
 protected:
  void rect() { list.push_rounded_rect({0, 0, 10, 10}, WHITE, {}); }
  DisplayList list;
};

// The two clip commands sit at indices 1 and 3, so the rects are at 0, 2 and 4 while their
// sequence numbers are 0, 1 and 2.
TEST_F(DisplayListTest, DrawablesCarryTheCurrentClipAndASequenceNumber) {
  rect();
  list.push_clip({5, 5, 50, 50});
  rect();
  list.pop_clip();
  rect();
  const auto commands = list.commands();
  ASSERT_EQ(commands.size(), 5u);
  EXPECT_FALSE(clip_of(commands[0]).present);
  EXPECT_EQ(clip_of(commands[2]), (ClipRect{5, 5, 50, 50, {}, true}));
  EXPECT_FALSE(clip_of(commands[4]).present);
  EXPECT_EQ(as<DrawCommand::RoundedRect>(commands[4]).sequence, 2u);
  EXPECT_EQ(list.sequence(), 3u);
}

TEST_F(DisplayListTest, RoundedClipSetsRadiiOrKeepsInheritedOnes) {
  list.push_clip_rounded({0, 0, 100, 100}, CornerRadii::all(8));
  list.push_clip_rounded({0, 0, 100, 50}, {});
  // The second clip passes no radii and ends at 50 instead of 100. Its top edges are still the
  // parent's, so the top corners keep their 8 and the bottom ones become square.
  EXPECT_EQ(list.current_clip().radii, (CornerRadii{8, 8, 0, 0}));
  list.push_clip_rounded({0, 0, 100, 40}, {0, 3, 0, 0});
  EXPECT_EQ(list.current_clip().radii, (CornerRadii{0, 3, 0, 0}));
}

TEST_F(DisplayListTest, PopClipKeepsTheRootEntryAndStillRecords) {
  list.pop_clip();
  list.pop_clip();
  EXPECT_EQ(list.clip_depth(), 1u);
  EXPECT_FALSE(list.current_clip().present);
  EXPECT_EQ(list.commands().size(), 2u);
}

TEST_F(DisplayListTest, ClipsAndEffectBoundsTakeTheTransformHull) {
  // 90° rotation about the origin, then moved right by 100.
  list.push_transform({0, 1, -1, 0, 100, 0});
  // The matrix maps (x, y) to (100 - y, x). The rectangle covers x 10 to 40 and y 20 to 60, so its
  // hull covers x 40 to 80 and y 10 to 40, with width and height swapped.
  list.push_clip({10, 20, 30, 40});
  // This reference points into the command buffer and is used again after the effect is pushed. It
  // stays valid because the constructor reserved room for far more commands than are recorded
  // here.
  const auto& pushed = as<DrawCommand::PushClip>(list.commands()[1]);
  EXPECT_FLOAT_EQ(pushed.box.x, 40);
  EXPECT_FLOAT_EQ(pushed.box.y, 10);
  EXPECT_FLOAT_EQ(pushed.box.width, 40);
  EXPECT_FLOAT_EQ(pushed.box.height, 30);
  EXPECT_EQ(list.current_clip(), (ClipRect{40, 10, 40, 30, {}, true}));
  list.push_effect(LayerEffect{.kind = 1, .a1 = 2}, {10, 20, 30, 40});
  EXPECT_EQ(as<DrawCommand::BeginEffect>(list.commands()[2]).bounds, pushed.box);
}

TEST_F(DisplayListTest, TransformCommandCarriesTheMatrixWhileTheListComposes) {
  const Transform scale{2, 0, 0, 2, 0, 0};
  list.push_transform(Transform::translate(10, 20));
  list.push_transform(scale);
  EXPECT_EQ(as<DrawCommand::PushTransform>(list.commands()[1]).matrix, scale);
  // The offset stays at (10, 20) because the scale is the inner transform; composing the other way
  // round would give (20, 40).
  EXPECT_EQ(list.transform(), (Transform{2, 0, 0, 2, 10, 20}));
  EXPECT_EQ(list.transform().apply({1, 1}), (Point{12, 22}));
  list.pop_transform();
  EXPECT_EQ(list.transform(), Transform::translate(10, 20));
  // The second of these pops has no matching push. The transform stays at identity, yet the pop is
  // recorded, which makes five commands with the two pushes.
  list.pop_transform();
  list.pop_transform();
  EXPECT_TRUE(list.transform().is_identity());
  EXPECT_EQ(list.commands().size(), 5u);
  // NaN compares unequal to everything, so such a matrix must not pass for identity and be left
  // out when a layer opens.
  EXPECT_FALSE((Transform{1, 0, 0, 1, NAN, 0}).is_identity());
}

TEST_F(DisplayListTest, LayerUnderATranslationReentersAndLeavesIt) {
  list.push_transform(Transform::translate(10, 20));
  list.push_clip({0, 0, 50, 50});
  list.push_layer();
  EXPECT_FALSE(list.current_clip().present);
  rect();
  list.pop_layer();
  ASSERT_EQ(list.layers().size(), 1u);
  const auto& layer = list.layers()[0];
  // The three commands are the re-entered translation, the rect and the pop that closes the
  // translation within the same list.
  ASSERT_EQ(layer.size(), 3u);
  EXPECT_EQ(as<DrawCommand::PushTransform>(layer[0]).matrix, Transform::translate(10, 20));
  EXPECT_FALSE(clip_of(layer[1]).present);
  EXPECT_TRUE(std::holds_alternative<DrawCommand::PopTransform>(layer[2].kind));
  EXPECT_EQ(list.depth(), 0u);
  // The outer clip returns as it was pushed: {0, 0, 50, 50} moved by (10, 20).
  EXPECT_EQ(list.current_clip(), (ClipRect{10, 20, 50, 50, {}, true}));
}

TEST_F(DisplayListTest, LocalLayerWorksInWindowCoordinatesAndRestoresTheTransform) {
  list.push_transform(Transform::translate(10, 20));
  list.push_layer_local();
  EXPECT_TRUE(list.transform().is_identity());
  rect();
  list.pop_layer();
  // A single command shows that no transform was recorded around the rect, although a translation
  // was active outside.
  ASSERT_EQ(list.layers()[0].size(), 1u);
  EXPECT_EQ(list.transform(), Transform::translate(10, 20));
}

TEST_F(DisplayListTest, PlainLayerInsideALocalOneLeavesTheLocalTransformAlone) {
  list.push_transform(Transform::translate(10, 20));
  list.push_layer_local();
  list.push_transform(Transform::translate(1, 2));
  // This plain layer closes while the local one is still open. If its close took the saved
  // transform, the list would jump back to (10, 20) here and have nothing left to restore at the
  // outer close.
  list.push_layer();
  list.pop_layer();
  EXPECT_EQ(list.transform(), Transform::translate(1, 2));
  list.pop_transform();
  list.pop_layer();
  EXPECT_EQ(list.transform(), Transform::translate(10, 20));
}

TEST_F(DisplayListTest, LayersAtOneDepthShareTheirListInPaintOrder) {
  list.push_layer();
  list.push_rounded_rect({1, 0, 1, 1}, WHITE, {});
  list.push_layer();
  rect();
  list.pop_layer();
  list.pop_layer();
  // Reopening depth 1 continues the existing list, so the rect with x 2 follows the one with x 1,
  // while the nested layer's rect stays alone in the second list.
  list.push_layer();
  list.push_rounded_rect({2, 0, 1, 1}, WHITE, {});
  list.pop_layer();
  list.pop_layer();  // unbalanced: nothing open
  EXPECT_EQ(list.depth(), 0u);
  ASSERT_EQ(list.layers().size(), 2u);
  ASSERT_EQ(list.layers()[0].size(), 2u);
  EXPECT_EQ(as<DrawCommand::RoundedRect>(list.layers()[0][0]).rect.x, 1);
  EXPECT_EQ(as<DrawCommand::RoundedRect>(list.layers()[0][1]).rect.x, 2);
  EXPECT_EQ(list.layers()[1].size(), 1u);
  EXPECT_TRUE(list.commands().empty());
}

TEST_F(DisplayListTest, EmptyShapesAppendNothing) {
  list.push_selection("hello", 2, 2, WHITE, 0, 0, 10, 14);
  list.push_polygon({}, {0, 1, 2});
  // One point makes no line segment, so the polyline is dropped as well.
  list.push_polyline({{1, 1}}, WHITE, 2);
  EXPECT_TRUE(list.commands().empty());
  EXPECT_EQ(list.sequence(), 0u);
}

TEST_F(DisplayListTest, PushesFillTheirFixedValues) {
  // The outline grows by 1 + 2 = 3 on each side: the origin moves from 10 to 7 and the size goes
  // from 20 to 26.
  list.push_outline({10, 10, 20, 20}, WHITE, {}, 2, 1);
  list.push_text_centered("a", {0, 0, 10, 10}, WHITE, 14);
  // The first number is the alignment, 8 for bottom left, and the second is the font size.
  list.push_text_styled("b", {0, 0, 10, 10}, WHITE, 8, 14, 700, TextDecoration::Underline,
                        "Mono");
  EXPECT_EQ(as<DrawCommand::Outline>(list.commands()[0]).rect, (Rect{7, 7, 26, 26}));
  const auto& centered = as<DrawCommand::Text>(list.commands()[1]);
  EXPECT_EQ(centered.align, ALIGN_CENTER_MIDDLE);
  EXPECT_EQ(centered.weight, 400);
  EXPECT_FALSE(centered.shadow.present);
  const auto& styled = as<DrawCommand::Text>(list.commands()[2]);
  EXPECT_EQ(styled.family, "Mono");
  EXPECT_EQ(styled.letter_spacing, 0);
}

TEST_F(DisplayListTest, ClearResetsStateAndKeepsStorage) {
  for (int i = 0; i < 100; ++i) rect();
  list.push_transform(Transform::translate(5, 5));
  list.push_clip({0, 0, 5, 5});
  list.push_layer();
  // The 102 commands on the bottom level fit within the initial reservation, so the address should
  // hold across the clear and the push after it.
  const DrawCommand* storage = list.commands().data();
  list.clear();
  EXPECT_TRUE(list.commands().empty());
  EXPECT_TRUE(list.layers().empty());
  EXPECT_EQ(list.depth(), 0u);
  EXPECT_EQ(list.clip_depth(), 1u);
  EXPECT_TRUE(list.transform().is_identity());
  EXPECT_EQ(list.sequence(), 0u);
  rect();
  EXPECT_EQ(list.commands().data(), storage);
}

TEST_F(DisplayListTest, ATextPaintedOnTheNextFrameSharesItsStringAndFamily) {
  const std::string text = "heat meter reading in the boiler room";
  const std::string family = "DejaVu Sans Mono Bold";
  list.push_text_styled(text, {0, 0, 100, 20}, WHITE, ALIGN_LEFT_MIDDLE, 14, 400, TextDecoration::None, family);
  // Copied by value because clear() destroys the recorded command; a reference would dangle by the
  // time the two frames are compared.
  const DrawCommand::Text first = as<DrawCommand::Text>(list.commands()[0]);
  list.clear();
  list.push_text_styled(text, {0, 0, 100, 20}, WHITE, ALIGN_LEFT_MIDDLE, 14, 400, TextDecoration::None, family);
  const auto& again = as<DrawCommand::Text>(list.commands()[0]);
  EXPECT_EQ(again.text, text);
  // Equal content alone would not prove reuse, so the test also asks whether both commands share
  // one buffer.
  EXPECT_TRUE(again.text.shares_with(first.text));
  ASSERT_TRUE(again.family && first.family);
  EXPECT_TRUE(again.family->shares_with(*first.family));
}

}  // namespace
}  // namespace qelt2::render::display_list
