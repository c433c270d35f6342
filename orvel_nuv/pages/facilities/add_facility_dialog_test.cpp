/*
 * Drives the mounted window through a frame harness with real key and pointer events, reading the
 * result from the shown texts and the application's signals. The cases cover typed input across
 * rebuilds and reopening, creation, a closed window that must build nothing, and a lookup whose
 * service does not answer.
 */
#include "orvel_nuv/pages/facilities/add_facility_dialog.h"

#include <gtest/gtest.h>

#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::pages::facilities {
namespace {

using components::testing::FrameHarness;
using qelt2::widget::InputEvent;

struct Dialog : FrameHarness {
  explicit Dialog(std::shared_ptr<api::Geocoder> geocoder = nullptr, bool open = true) {
    if (geocoder) {
      app.geocoder = std::move(geocoder);
      // The dialog takes its context when it is built, so the changed geocoder has to be provided
      // before mounting.
      qelt2::provide_context(app);
    }
    app.show_add_facility.set(open);
    h.mount(add_facility_dialog(app.show_add_facility));
    h.frame();
    h.frame();
  }
  // Moves the keyboard focus as the window does on a click.
  void click_field(std::size_t nth) {
    // The old field must hear that it lost the focus before the input state points to the new one.
    if (const auto before = h.tree.input().focused) h.tree.deliver_event(*before, {InputEvent::FocusLost{}});
    // Fields count from zero in form order: 0 is the name, 1 the city, 2 the address.
    const auto id = h.find("TextField", nth).value();
    h.tree.input().focused = id;
    h.tree.deliver_event(id, {InputEvent::FocusGained{}});
    h.frame();
  }
  void type(std::u32string_view text) {
    for (const char32_t c : text) {
      h.send({InputEvent::CharInput{c}});
      // A frame after each character lets any rebuild happen between keystrokes, which is where
      // text or focus could be lost.
      h.frame();
    }
  }
};

TEST(AddFacilityDialog, TypedTextStaysInItsFieldAcrossRebuilds) {
  Dialog d;
  d.click_field(0);
  d.type(U"Ab");
  d.click_field(1);
  d.type(U"C");
  EXPECT_TRUE(d.shows_text("Ab")) << d.h.dump();
  EXPECT_TRUE(d.shows_text("C"));
}

TEST(AddFacilityDialog, CancelKeepsTheInputAndCreateEmptiesTheFields) {
  Dialog d;
  d.click_field(0);
  d.type(U"Ab");
  // Hides the window through its signal, without the cancel button or its handler.
  d.app.show_add_facility.set(false);
  d.h.frame();
  d.app.show_add_facility.set(true);
  d.h.frame();
  EXPECT_TRUE(d.shows_text("Ab"));
  EXPECT_TRUE(d.shows_text("Select..."));
  EXPECT_TRUE(d.shows_text("\u2014"));

  // The lookup button is 0 and cancel is 1, so create is 2.
  const auto create = d.h.find("Button", 2).value();
  const auto b = d.h.tree.element(create)->bounds();
  d.h.press(b.x + 4, b.y + 4);
  d.h.release(b.x + 4, b.y + 4);
  d.h.frame();
  // The facility is in the list after a single frame, since it is added before the server's reply.
  ASSERT_EQ(d.app.facilities.get_untracked()->size(), 1u);
  EXPECT_EQ(d.app.facilities.get_untracked()->front().name, "Ab");
  d.app.show_add_facility.set(true);
  d.h.frame();
  EXPECT_FALSE(d.shows_text("Ab"));
  // The name field's placeholder shows again, so the field is truly empty.
  EXPECT_TRUE(d.shows_text("Название"));
}

models::DeviceList named_devices(std::initializer_list<std::string_view> names) {
  std::vector<models::Device> devices;
  for (const std::string_view name : names) {
    models::Device device;
    device.name = std::string(name);
    devices.push_back(std::move(device));
  }
  return std::make_shared<const std::vector<models::Device>>(std::move(devices));
}

// With many devices a selector rebuilt unseen at each change of the list held up whole frames.
TEST(AddFacilityDialog, AClosedWindowBuildsNoDeviceSelectorWhateverTheDevicesDo) {
  Dialog d(nullptr, false);
  // The list changes twice while closed; either change would bring a selector if the contents were
  // built unseen.
  d.app.devices.set(named_devices({"Meter A"}));
  d.h.frame();
  EXPECT_FALSE(d.h.find("Multiselect")) << d.h.dump();
  d.app.devices.set(named_devices({"Meter A", "Meter B"}));
  d.h.frame();
  EXPECT_FALSE(d.h.find("Multiselect")) << d.h.dump();

  d.app.show_add_facility.set(true);
  d.h.frame();
  ASSERT_TRUE(d.h.find("Multiselect")) << d.h.dump();
  EXPECT_TRUE(d.shows_text("Select..."));
  d.app.show_add_facility.set(false);
  d.h.frame();
  EXPECT_FALSE(d.h.find("Multiselect")) << d.h.dump();
}

TEST(AddFacilityDialog, ASearchServiceThatCannotBeReachedSaysSoInsteadOfNotFound) {
  qelt2::async_runtime::record_ui_thread();
  // Nothing listens on port 9 of the loopback address.
  Dialog d(std::make_shared<api::Geocoder>("http://127.0.0.1:9"));
  d.click_field(1);
  d.type(U"Алматы");
  const auto search = d.h.find("Button", 0).value();
  const auto b = d.h.tree.element(search)->bounds();
  d.h.press(b.x + 4, b.y + 4);
  d.h.release(b.x + 4, b.y + 4);
  d.h.frame();
  // The searching status is set in the click itself, before the request has an outcome, so one
  // frame is enough to see it.
  EXPECT_TRUE(d.shows_text("Поиск координат...")) << d.h.dump();
  // The outcome comes later through the UI queue, so the queue is drained and a frame drawn until
  // the text changes.
  ASSERT_TRUE(api::testing::drain_until([&] {
    d.h.frame();
    return d.shows_text("Служба поиска адресов недоступна");
  })) << d.h.dump();
  EXPECT_FALSE(d.shows_text("Адрес не найден"));
}

}  // namespace
}  // namespace orvel_nuv::pages::facilities
