/*
 * Pins the debug texts, the variant and key numbers, and the equality rules that lookups by number
 * and type rely on. The tests build events directly and need no tree or window. A failure after an
 * enum or variant edit usually means that a name table has to change as well.
 */
#include "qelt2/widget/input_event.h"

#include <gtest/gtest.h>

namespace qelt2::widget {
namespace {

using E = InputEvent;

TEST(InputEventDebug, DerivedForms) {
  const DragData data{"device", "42", 7, std::nullopt};
  struct Case {
    InputEvent event;
    const char* text;
  };
  // Covers each payload shape: none, one in parentheses, named fields in braces, and a nested
  // DragData. Whole floats keep their ".0", and quotes inside strings are escaped.
  const Case cases[] = {
      {{E::KeyDown{KeyCode::Enter}}, "KeyDown(Enter)"},
      {{E::KeyUp{Key::unknown(42)}}, "KeyUp(Unknown(42))"},
      {{E::MouseDown{MouseButtonKind::Left, {12, 30.5f}}}, "MouseDown { button: Left, position: (12.0, 30.5) }"},
      {{E::MouseUp{MouseButton::other(9), {0, 0}}}, "MouseUp { button: Other(9), position: (0.0, 0.0) }"},
      {{E::MouseMove{{1, 2}}}, "MouseMove((1.0, 2.0))"},
      {{E::MouseWheel{-40, 0, {3, 4}}}, "MouseWheel { delta: -40.0, delta_x: 0.0, position: (3.0, 4.0) }"},
      {{E::Resized{800, 600}}, "Resized { width: 800, height: 600 }"},
      {{E::CloseRequested{}}, "CloseRequested"},
      {{E::CharInput{U'ж'}}, "CharInput('ж')"},
      {{E::Custom{"a\"b"}}, "Custom(\"a\\\"b\")"},
      {{E::TouchEnd{3, {1, 1}}}, "TouchEnd { id: 3, position: (1.0, 1.0) }"},
      {{E::DragEnd{false}}, "DragEnd { cancelled: false }"},
      {{E::Drop{{5, 6}, data}},
       "Drop { position: (5.0, 6.0), data: DragData { drag_type: \"device\", payload: \"42\", source_id: 7, label: None } }"},
      {{E::ImePreedit{"ab", std::nullopt}}, "ImePreedit { text: \"ab\", cursor: None }"},
      {{E::ImePreedit{"ab", std::pair<std::uint64_t, std::uint64_t>{1, 2}}},
       "ImePreedit { text: \"ab\", cursor: Some((1, 2)) }"},
      {{E::ImeCommit{"x"}}, "ImeCommit(\"x\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(debug_text(c.event), c.text);
  // A label that is present prints as Some, with its non-ASCII letters unescaped.
  EXPECT_EQ(debug_text(DragData{"t", "p", 1, "Счётчик"}),
            "DragData { drag_type: \"t\", payload: \"p\", source_id: 1, label: Some(\"Счётчик\") }");
  EXPECT_EQ(debug_text(Modifiers{.shift = true}), "Modifiers { shift: true, ctrl: false, alt: false, meta: false }");
}

TEST(InputEventKinds, TagsAndPositions) {
  // A first, a middle and the last index are enough to notice an insertion or removal that shifts
  // the numbers.
  EXPECT_EQ(InputEvent{E::MouseMove{}}.kind.index(), 2u);
  EXPECT_EQ(InputEvent{E::DoubleClick{}}.kind.index(), 12u);
  EXPECT_EQ(InputEvent{E::ImeReplace{}}.kind.index(), 27u);
  // Each group of keys starts at a fixed value, so a last member shows that its group is complete:
  // F1 is 36 and F12, eleven later, is 47.
  EXPECT_EQ(static_cast<std::uint32_t>(KeyCode::Num0), 26u);
  EXPECT_EQ(static_cast<std::uint32_t>(KeyCode::F12), 47u);
  EXPECT_EQ(static_cast<std::uint32_t>(KeyCode::Space), 66u);

  const DragData data;
  // These are the twelve variants that carry a position; the initial braces in the drag entries
  // are that position.
  const InputEvent positioned[] = {
      {E::MouseMove{}},       {E::MouseDown{}},         {E::MouseUp{}},          {E::MouseWheel{}},
      {E::TouchStart{}},      {E::TouchMove{}},         {E::TouchEnd{}},         {E::DoubleClick{}},
      {E::DragStart{{}, data}}, {E::DragMove{{}, data}}, {E::DragEnter{{}, data}}, {E::Drop{{}, data}},
  };
  for (const auto& e : positioned) {
    // Must stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(e.position()) << debug_text(e);
    // The positions start at the origin, so the shifted one equals the shift.
    EXPECT_EQ(*e.translated(3, -2).position(), (Point{3, -2})) << debug_text(e);
  }
  const InputEvent unpositioned[] = {{E::Resized{}}, {E::DragLeave{}}, {E::DragEnd{}}, {E::ImePreedit{}}, {E::Custom{}}};
  for (const auto& e : unpositioned) EXPECT_FALSE(e.position()) << debug_text(e);
  const InputEvent key{E::KeyDown{KeyCode::A}};
  EXPECT_EQ(debug_text(key.translated(5, 5)), "KeyDown(A)");
}

TEST(InputEventKeys, CompareByVariantAndPayload) {
  EXPECT_EQ(Key{KeyCode::Tab}, Key{KeyCode::Tab});
  EXPECT_NE(Key::unknown(1), Key::unknown(2));
  // Both have raw 0, and A is code 0, so only the Unknown code sets them apart.
  EXPECT_NE(Key::unknown(0), Key{KeyCode::A});
  EXPECT_EQ(MouseButton::other(4), MouseButton::other(4));
  // Back has the kind value 3, yet differs from Other with raw number 3 because the kinds are
  // compared too.
  EXPECT_NE(MouseButton{MouseButtonKind::Back}, MouseButton::other(3));
}

}  // namespace
}  // namespace qelt2::widget
