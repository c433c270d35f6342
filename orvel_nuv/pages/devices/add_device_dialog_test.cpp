/*
 * Drives the add-device dialog in a test frame, as a user would: it mounts the open window, looks
 * at the texts and sizes shown, and clicks buttons by their visible label.
 */
#include "orvel_nuv/pages/devices/add_device_dialog.h"

#include <gtest/gtest.h>

#include "orvel_nuv/components/testing/frame_harness.h"

namespace orvel_nuv::pages::devices {
namespace {

struct Dialog {
  Dialog() {
    f.app.show_add_device.set(true);
    f.h.mount(add_device_dialog(f.app.show_add_device));
    // A frame must run before elements are looked up, as their bounds come from layout.
    f.h.frame();
  }
  // Walks the buttons until find returns none and compares accessible names; if two match, the
  // last is clicked. A label that matches nothing makes found.value() throw, which fails the test.
  void click_button(std::string_view label) {
    std::optional<qelt2::NodeId> found;
    for (std::size_t i = 0; const auto id = f.h.find("Button", i); ++i) {
      const auto info = f.h.tree.element(*id)->accessibility();
      if (info && info->name == label) found = id;
    }
    const auto box = f.h.tree.element(found.value())->bounds();
    f.h.press(box.x + box.width / 2, box.y + box.height / 2);
    f.h.release(box.x + box.width / 2, box.y + box.height / 2);
    f.h.frame();
  }
  components::testing::FrameHarness f;
};

TEST(AddDeviceDialog, TheFormShowsItsFieldsAsWideAsTheWindowAllows) {
  Dialog d;
  for (const char* text : {"Новый прибор", "Название", "Карат-307", "Отопление", "10.100.10.1", "9999", "Создать"})
    EXPECT_TRUE(d.f.shows_text(text)) << text;
  // The first text field is the name and the first drop-down the model, by their order in the
  // form.
  const auto name = d.f.h.tree.element(d.f.h.find("TextField").value())->bounds();
  const auto model = d.f.h.tree.element(d.f.h.find("Dropdown").value())->bounds();
  EXPECT_EQ(model.width, name.width);
  EXPECT_GT(name.width, 400);
}

TEST(AddDeviceDialog, CancelClosesTheWindowAndCreateWithoutANameKeepsItOpen) {
  Dialog d;
  // The buttons carry their classes from the first frame on.
  EXPECT_TRUE(d.f.with_class("primary"));
  EXPECT_TRUE(d.f.with_class("text"));
  // The fields are new, so the name is empty and the submission returns before it touches the
  // flag.
  d.click_button("Создать");
  EXPECT_TRUE(d.f.app.show_add_device.get_untracked());
  d.click_button("Отмена");
  EXPECT_FALSE(d.f.app.show_add_device.get_untracked());
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
