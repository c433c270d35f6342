/*
 * Checks the shared event helpers directly, with no widget or tree: typed_text over a table of
 * events, then the two requests that release_focus leaves in a fresh context.
 */
#include "qelt2/widgets/text_edit/editor_input.h"

#include <gtest/gtest.h>

namespace qelt2::widgets::text_edit {
namespace {

using widget::InputEvent;

TEST(EditorInput, TypedCharactersAndCommitsTypeControlsAndOtherEventsDoNot) {
  // 0x7F is a control above the space, so a test for codes under 0x20 alone would let it through.
  const std::pair<InputEvent, std::optional<std::string>> cases[] = {
      {{InputEvent::CharInput{U'ё'}}, "ё"},     {{InputEvent::CharInput{U' '}}, " "},
      {{InputEvent::CharInput{U'\t'}}, std::nullopt}, {{InputEvent::CharInput{0x7F}}, std::nullopt},
      {{InputEvent::ImeCommit{"你好"}}, "你好"}, {{InputEvent::ImePreedit{"zz", std::nullopt}}, std::nullopt},
      {{InputEvent::ImeReplace{"x"}}, std::nullopt},
  };
  for (const auto& [event, typed] : cases) EXPECT_EQ(typed_text(event), typed) << typed.value_or("none");
}

TEST(EditorInput, ReleasingTheFocusTellsTheTreeAndTurnsTheInputMethodOff) {
  widget::EventCtx ctx;
  release_focus(ctx);
  EXPECT_TRUE(ctx.release_focus);
  ASSERT_TRUE(ctx.ime);
  EXPECT_FALSE(ctx.ime->enable);
}

}  // namespace
}  // namespace qelt2::widgets::text_edit
