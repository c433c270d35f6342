/*
 * Checks that the modal does not take a click on its own text field for one outside it, and which
 * enabled flag editor_config picks before and after a load.
 */
#include "orvel_nuv/pages/settings/driver_editor.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::settings {
namespace {

TEST(DriverEditor, AClickInsideTheOpenEditorKeepsItOpen) {
  components::testing::FrameHarness f;
  const DriverEditor editor;
  editor.editor_open.set(true);
  f.h.mount(qelt2::widgets::containers::Column(driver_editor(f.auth.api, editor, i18n::Language::En)));
  f.h.frame();
  const auto field = f.h.find("TextField");
  ASSERT_TRUE(field);
  // Bounds exist only after the frame above has laid out the tree.
  const auto box = f.h.tree.element(*field)->bounds();
  f.h.press(box.x + box.width / 2, box.y + box.height / 2);
  f.h.release(box.x + box.width / 2, box.y + box.height / 2);
  f.h.frame();
  EXPECT_TRUE(editor.editor_open.get_untracked()) << box.x << "," << box.y << " " << box.width << "x" << box.height;
}

TEST(DriverEditor, ASaveKeepsTheLoadedEnabledAndFollowsTheSwitchBeforeALoad) {
  const DriverEditor editor;
  editor.driver_enabled.set(false);
  // Set past the spin box, whose minimum is 5: a negative number must become 0 and not wrap around
  // in the unsigned field.
  editor.reconnect_interval.set(-5.0);
  EXPECT_FALSE(editor_config(editor).enabled);
  EXPECT_EQ(editor_config(editor).reconnect_interval_secs, 0u);
  models::OrvelDriverConfig loaded;
  // The switch is still off, so a true result can come only from the loaded configuration.
  loaded.enabled = true;
  editor.loaded.set(loaded);
  EXPECT_TRUE(editor_config(editor).enabled);
}

}  // namespace
}  // namespace orvel_nuv::pages::settings
