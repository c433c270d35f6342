#include "qelt2/devtools/event_description.h"

#include <gtest/gtest.h>

namespace qelt2::devtools {
namespace {

using widget::InputEvent;
using widget::KeyCode;
using widget::MouseButton;
using widget::MouseButtonKind;

TEST(EventDescription, ButtonsAreNamedAndKeysShowNoPayload) {
  EXPECT_EQ(event_description(InputEvent{InputEvent::MouseDown{MouseButtonKind::Left, {1, 2}}}), "MouseDown(Left)");
  EXPECT_EQ(event_description(InputEvent{InputEvent::MouseUp{MouseButton::other(9), {1, 2}}}), "MouseUp(Other(9))");
  // A password typed while the tools are open leaves only the kinds of its keys in the log.
  EXPECT_EQ(event_description(InputEvent{InputEvent::KeyDown{KeyCode::A}}), "KeyDown");
  EXPECT_EQ(event_description(InputEvent{InputEvent::KeyUp{KeyCode::A}}), "KeyUp");
}

}  // namespace
}  // namespace qelt2::devtools
