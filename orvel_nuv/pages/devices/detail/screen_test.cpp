// The device screen against the loopback server: what a save sends and what a refusal puts
// back, cancel, and a refreshed list while the user edits.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/api/testing/server_fixture.h"
#include "orvel_nuv/api/testing/ui_drain.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/context/map_services.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/device_texts.h"
#include "orvel_nuv/pages/devices/detail/detail_state.h"
#include "orvel_nuv/pages/devices/detail/device_screen.h"
#include "orvel_nuv/pages/devices/detail/meta_field_dialog.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/testing/render_png.h"

namespace orvel_nuv::pages::devices {
using qelt2::signal::Signal;
using components::device_looks::device_type_from_code;

namespace {

using api::testing::drain_until;
using qelt2::widgets::containers::Column;
using tests::fake_server::Fault;

// Signs in to the loopback server, puts its device list into the app context and draws the
// selected device's screen. The slot lives in the fixture, outside the route, so the tests can
// reach the state the screen is using. The route captures this, so a fixture must stay where it
// was made.
struct ScreenFixture : api::testing::ServerFixture, components::testing::FrameHarness {
  DetailSlot slot;
  qelt2::widgets::containers::Reactive route = qelt2::widgets::containers::Reactive::of([this] {
    const context::DeviceList devices = app.devices.get();
    const std::optional<json::Uuid> selected = app.selected_device.get();
    // An empty optional equals no id, so without a selection the route gives an empty column, as
    // it does for an id that is not in the list.
    for (const models::Device& device : *devices)
      if (selected == device.id) return Column(device_screen(device, app.selected_device, slot));
    return Column();
  });

  ScreenFixture() {
    // Recorded before any signal is written, so that this thread counts as the UI thread for all
    // that follows.
    qelt2::async_runtime::record_ui_thread();
    sign_in();
    auth.api = client;
    qelt2::provide_context(auth);
    // Address lookups and tiles go to the loopback server, never out.
    app.geocoder = std::make_shared<api::Geocoder>(server.base_url());
    app.tile_provider = context::street_map_provider(server.base_url() + "/tiles/{z}/{x}/{y}.png");
    qelt2::provide_context(app);
    const auto devices = api::get_devices(client);
    EXPECT_TRUE(devices);
    app.devices.set(std::make_shared<const std::vector<models::Device>>(*devices));
  }

  // Returns a copy from the current list, so a device taken before a save can be compared with the
  // one listed after it. A position past the end throws.
  models::Device listed(std::size_t index) const { return app.devices.get_untracked()->at(index); }

  // The live state of the open screen.
  SharedDetailState open(std::size_t index) {
    // The selection comes before the mount, so the first build already finds its device; the
    // slot's state is read only after a frame has built the screen.
    app.selected_device.set(listed(index).id);
    h.mount(route);
    h.frame();
    return slot.state;
  }

  // Presses and releases at the centre of the element: a box at x 100, 40 wide, is hit at x 120.
  // The bounds come from the last layout, so a change that moves the element needs a frame before
  // the click. The element must exist.
  void click(std::string_view class_name, std::size_t nth = 0) {
    const auto b = h.tree.element(with_class(class_name, nth).value())->bounds();
    const float x = b.x + b.width / 2;
    const float y = b.y + b.height / 2;
    h.move_to(x, y);
    h.press(x, y);
    h.release(x, y);
    h.frame();
  }
  // Positions count from zero, so this is the second element of the class; it is the save button
  // only while the screen is in edit mode.
  void save() { click("primary", 1); }

  // A save's request arrives later than the click, so a test that expects a body waits for one
  // with drain_until.
  std::vector<std::string> put_bodies() const {
    std::vector<std::string> out;
    for (const auto& request : server.requests())
      if (request.method == "PUT") out.push_back(request.body);
    return out;
  }
};

// The screen beside the rail of a 1024 × 600, a 1280 × 800 and a 1600 × 1000 window.
constexpr float SMALLEST_SCREEN = 952;
// The window's width less 72 in each case: 1280 - 72 = 1208, as 1024 - 72 = 952 above.
constexpr float DEFAULT_SCREEN = 1208;
constexpr float LARGE_SCREEN = 1528;

// Each field row's label box and whether its value is text that wraps (not an input).
struct FieldRow {
  qelt2::widget::Element::Rect row;
  qelt2::widget::Element::Rect label;
  std::optional<qelt2::widget::Element::Rect> value_text;
};

// Pairs rows with value texts by where they are drawn, not by the tree: the outer loop takes each
// row, the inner one looks through the value boxes for one inside it.
std::vector<FieldRow> field_rows(ScreenFixture& f) {
  std::vector<FieldRow> rows;
  for (std::size_t n = 0; const auto id = f.with_class("device-field-row", n); ++n) {
    FieldRow r{f.h.tree.element(*id)->bounds(), f.h.tree.element(f.h.tree.node(*id)->children.front())->bounds(), {}};
    if (r.row.height == 0) continue;  // a folded card's rows are not laid out
    for (std::size_t v = 0; const auto value = f.with_class("device-field-value", v); ++v) {
      const auto box = f.h.tree.element(*value)->bounds();
      // The box must lie within the row's height, with half a pixel to spare at the bottom;
      // sideways only its left edge counts, which keeps apart rows that stand side by side. For a
      // row at y 100, 30 high, a box from 105 to 130.4 belongs to it and one from 105 to 131 does
      // not.
      if (box.height > 0 && box.y >= r.row.y && box.y + box.height <= r.row.y + r.row.height + 0.5f &&
          box.x >= r.row.x && box.x < r.row.x + r.row.width)
        r.value_text = box;
    }
    rows.push_back(r);
  }
  return rows;
}

// The label box is 160 px on every row that holds it. Only on the smallest window, beside a value
// whose word ("Электроэнергия") would not fit, it gives way, so the word is not broken.
TEST(DeviceScreen, TheFieldLabelsTake160PxWhereverTheirRowHoldsThem) {
  for (const float width : {SMALLEST_SCREEN, DEFAULT_SCREEN, LARGE_SCREEN}) {
    ScreenFixture f;
    // The size is set before the screen opens, in the harness and in the tree's layout state, so
    // the first layout already uses it.
    f.h.viewport = {width, 800};
    f.h.tree.layout_state().viewport_size = f.h.viewport;
    // Looks for the first electricity device, whose resource name is the long word; listed()
    // throws if there is none.
    std::size_t electricity = 0;
    while (f.listed(electricity).resource_type != models::ResourceType::Electricity) ++electricity;
    f.open(electricity);
    std::size_t narrowed = 0;
    const std::vector<FieldRow> rows = field_rows(f);
    // Without enough rows the checks in the loop would pass with little or nothing looked at.
    ASSERT_GE(rows.size(), 6u);
    for (const FieldRow& r : rows) {
      if (!r.value_text) {
        EXPECT_FLOAT_EQ(r.label.width, 160) << "an input's row " << r.row.width << " wide at " << width;
        continue;
      }
      // The comparison adds 1 for a narrowed label and 0 otherwise.
      narrowed += r.label.width < 160;
      if (r.label.width < 160) {
        EXPECT_GT(r.label.width, 40) << width;
      }
    }
    // Checks both directions: at 952 some label must be narrower than 160, at 1208 and 1528 none
    // may be.
    EXPECT_EQ(narrowed > 0, width == SMALLEST_SCREEN) << width;
    // Drawn whole on one line, not broken inside the word.
    EXPECT_TRUE(f.shows_text(i18n::translate("resource.electricity", i18n::Language::Ru))) << width << f.h.dump();
  }
}

// An empty field shows its placeholder in both modes, read-only while viewing.
TEST(DeviceScreen, AnEmptyFieldShowsItsPlaceholderInViewAndEditMode) {
  ScreenFixture f;
  const SharedDetailState state = f.open(0);
  // The device must have no serial number, or its field would show that and not the placeholder.
  ASSERT_FALSE(f.listed(0).serial_number);
  const std::string hint(i18n::translate("field.optional", i18n::Language::Ru));
  // The serial number is the fourth field row and its value the row's last child. The row is
  // looked up at each call because the edit mode may have replaced it.
  const auto serial_field = [&] {
    const auto id = f.with_class("device-field-row", 3).value();
    return f.h.tree.element(f.h.tree.node(id)->children.back())->bounds();
  };
  // Joins the texts whose top left corner lies in the box; a text that starts exactly on the right
  // or bottom edge is left out. Comparing the joined text also catches anything drawn beside the
  // placeholder.
  const auto drawn_in = [&](const qelt2::widget::Element::Rect& box) {
    std::string texts;
    for (const auto& command : f.h.list.commands())
      if (const auto* t = std::get_if<qelt2::render::display_list::DrawCommand::Text>(&command.kind);
          t && t->box.y >= box.y && t->box.y < box.y + box.height && t->box.x >= box.x && t->box.x < box.x + box.width)
        texts += std::string(t->text.view());
    return texts;
  };
  EXPECT_EQ(drawn_in(serial_field()), hint) << f.h.dump();
  f.click("device-edit-btn");
  f.h.frame();
  EXPECT_EQ(drawn_in(serial_field()), hint) << f.h.dump();
}

TEST(DeviceScreen, SavingSendsTheEditsAndAListeningDeviceStaysListening) {
  ScreenFixture f;
  const models::Device before = f.listed(2);
  // The third device must be a listening one, or the check of the sent connection would say
  // nothing about keeping its kind.
  ASSERT_TRUE(std::holds_alternative<models::ServerConnection>(before.connection));
  const SharedDetailState state = f.open(2);
  f.click("device-edit-btn");
  ASSERT_TRUE(state->editing.get_untracked());
  state->name.set("Узел 3");
  state->port.set("5200");
  // Calls the same kind of callback an input of this key has; on the UI thread the value is stored
  // before the save.
  set_meta_field("connection_type", state->metadata)("GPRS");
  f.h.frame();
  f.save();
  // Checked before the PUT is waited for: leaving edit mode and showing the new name must not
  // depend on the server's answer.
  EXPECT_FALSE(state->editing.get_untracked());
  EXPECT_EQ(f.listed(2).name, "Узел 3");
  ASSERT_TRUE(drain_until([&] { return !f.put_bodies().empty(); }));
  // The body is read back into a device, so the checks do not depend on how the JSON is laid out.
  // The typed "5200" must arrive as the port number 5200.
  const models::Device sent = *models::Device::deserialize(f.put_bodies().front());
  EXPECT_EQ(sent.connection, (models::ConnectionMode{models::ServerConnection{5200}}));
  EXPECT_EQ(models::device_meta_text(sent, "connection_type"), "GPRS");
  EXPECT_EQ(sent.created_at, before.created_at);
  EXPECT_TRUE(f.shows_text("Узел 3"));
}

TEST(DeviceScreen, ARefusedSavePutsTheStoredDeviceBackTellsTheUserAndKeepsWhatWasTyped) {
  ScreenFixture f;
  // The refusal is set up for one PUT before anything is sent.
  f.server.script("PUT", "/api/devices/{id}", Fault::reply(500, "нет").once());
  const models::Device before = f.listed(0);
  const SharedDetailState state = f.open(0);
  f.click("device-edit-btn");
  state->port.set("6000");
  f.save();
  // The list shows the new port at first. This has to be checked before the drain below, which
  // lets the refusal take effect and the old device return.
  EXPECT_EQ(models::device_port(f.listed(0)), 6000);
  ASSERT_TRUE(drain_until([&] { return f.app.notice.get_untracked().has_value(); }));
  f.h.frame();
  EXPECT_EQ(f.app.notice.get_untracked()->text_key, "device.save_failed");
  EXPECT_EQ(f.listed(0), before);
  // The list is back to the stored device, but the screen is in edit mode again with 6000 still
  // typed, so the user can retry.
  EXPECT_TRUE(state->editing.get_untracked());
  EXPECT_EQ(state->port.get_untracked(), "6000");

  // Only the cancel drops the typed port, and the input goes back to the stored device's one.
  f.click("device-cancel-btn");
  EXPECT_FALSE(state->editing.get_untracked());
  EXPECT_EQ(state->port.get_untracked(), std::to_string(models::device_port(before)));
}

TEST(DeviceScreen, CancelShowsTheSavedValuesAndAnEmptyNameSavesNothing) {
  ScreenFixture f;
  const models::Device before = f.listed(0);
  const SharedDetailState state = f.open(0);
  f.click("device-edit-btn");
  state->name.set("");
  // A second, valid edit shows that the empty name holds back the whole save, not just the name.
  state->serial_number.set("SN-9");
  f.save();
  EXPECT_TRUE(state->editing.get_untracked());
  f.click("device-cancel-btn");
  f.h.frame();
  EXPECT_EQ(state->name.get_untracked(), before.name);
  // A device without a serial number has the empty text in the state.
  EXPECT_EQ(state->serial_number.get_untracked(), before.serial_number.value_or(""));
  EXPECT_TRUE(f.shows_text(before.name));
  EXPECT_TRUE(f.put_bodies().empty());
}

TEST(DeviceScreen, ARefreshedListKeepsUnsavedEditsAndOtherwiseShowsTheNewValues) {
  ScreenFixture f;
  const SharedDetailState state = f.open(0);
  // Plays the part of a reload: the shared list is const, so it is copied, the first device
  // renamed in the copy, and the copy set as the new list.
  auto refreshed = [&f](std::string name) {
    auto devices = std::make_shared<std::vector<models::Device>>(*f.app.devices.get_untracked());
    devices->front().name = std::move(name);
    f.app.devices.set(devices);
    f.h.frame();
  };
  // Folding is the screen's own state, not the device's, so it must survive a refresh that
  // replaces the name.
  state->basic_expanded.set(false);
  refreshed("С сервера");
  EXPECT_EQ(state->name.get_untracked(), "С сервера");
  EXPECT_FALSE(state->basic_expanded.get_untracked());

  f.click("device-edit-btn");
  state->name.set("Моя правка");
  refreshed("Снова с сервера");
  // The pointer must be the same one: with a new state object, the checks below would look at one
  // the screen no longer uses.
  EXPECT_EQ(f.slot.state, state);
  EXPECT_TRUE(state->editing.get_untracked());
  EXPECT_EQ(state->name.get_untracked(), "Моя правка");
}

TEST(DeviceScreen, TheAddFieldActionStoresAStringAndAnEmptyKeyNothing) {
  // No fixture is made here, so the thread is recorded by hand; add_meta_entry then acts at once
  // and the results can be checked right after it.
  qelt2::async_runtime::record_ui_thread();
  const MetaFieldInputs inputs{.key = Signal<std::string>(""),
                               .value = Signal<std::string>("x"),
                               .open = Signal<bool>(true),
                               .metadata = Signal<Metadata>(Metadata{{"floor", json::Value(true)}})};
  add_meta_entry(inputs);
  EXPECT_TRUE(inputs.open.get_untracked());
  EXPECT_EQ(inputs.value.get_untracked(), "x");
  // The entry starts as the boolean true, so this call also shows that a value of another type is
  // replaced, and by an empty string.
  inputs.key.set("floor");
  inputs.value.set("");
  add_meta_entry(inputs);
  EXPECT_EQ(inputs.metadata.get_untracked(), (Metadata{{"floor", json::Value("")}}));
  EXPECT_FALSE(inputs.open.get_untracked());
  EXPECT_EQ(inputs.key.get_untracked(), "");
}

}  // namespace
}  // namespace orvel_nuv::pages::devices

namespace orvel_nuv::pages::devices {
namespace {

TEST(DeviceScreen, TheCustomFieldsCardOffersTheAddFieldWindow) {
  ScreenFixture f;
  const SharedDetailState state = f.open(2);
  f.click("device-edit-btn");
  state->basic_expanded.set(false);
  state->custom_expanded.set(true);
  // Past the cards' size animations.
  for (int i = 0; i < 3; ++i) {
    f.h.frame();
    f.h.tree.tick_animations(std::chrono::milliseconds(300));
  }
  // Three rounds moved the animations on by 900 ms. This frame lays out the result, because the
  // click takes the button's place from the last layout.
  f.h.frame();
  f.click("device-meta-add-btn");
  EXPECT_TRUE(state->add_field_open.get_untracked());
  f.h.frame();
  EXPECT_TRUE(f.shows_text(i18n::translate("field.meta_key", i18n::Language::Ru)));
}

// The fourth line of the window's connection section names the model.
TEST(DeviceScreen, ThePollingWindowNamesAKnownModelAndLeavesACustomOneEmpty) {
  struct Case {
    models::DeviceType type;
    std::string_view shown;
  };
  // A custom type whose code belongs to a known model, as tv7 does, is named like that model; an
  // unknown code such as my_meter leaves the line empty.
  const Case cases[] = {{{models::DeviceType::Model::Custom, "my_meter"}, ""},
                        {{models::DeviceType::Model::Custom, "tv7"}, "ТВ7"},
                        {device_type_from_code("spt941"), "СПТ941"}};
  for (const Case& c : cases) {
    ScreenFixture f;
    // The list is copied and its first device changed before the screen opens, so the screen is
    // built with the case's type.
    auto devices = *f.app.devices.get_untracked();
    devices[0].device_type = c.type;
    f.app.devices.set(models::share_list(std::move(devices)));
    f.open(0);
    f.click("device-poll-btn");
    f.h.frame();
    const auto& model = f.h.element<qelt2::widgets::basic::TextElement>(f.with_class("poll-info-value", 3).value());
    EXPECT_EQ(model.shown_text(1000), c.shown) << c.type.custom;
  }
}

TEST(DeviceScreen, TheViewModesFieldsTakeAClickWithoutACaretAndCopyTheirText) {
  ScreenFixture f;
  f.open(0);
  const auto id = f.h.find("TextField").value();
  EXPECT_EQ(f.h.tree.element(id)->classes(), std::vector<std::string>{"read-only"});
  const auto b = f.h.tree.element(id)->bounds();
  f.h.press(b.x + 10, b.y + b.height / 2);
  f.h.release(b.x + 10, b.y + b.height / 2);
  // Focus is set directly, so the missing caret is checked on a field that surely has focus.
  f.h.tree.input().focused = id;
  f.h.frame();
  EXPECT_EQ(f.h.dump().find("caret"), std::string::npos);
  // The modifier is part of the tree's input state, so it is set before the key is sent and
  // cleared after it. Ctrl+A must still select the text of a read-only field.
  f.h.tree.input().modifiers.ctrl = true;
  EXPECT_TRUE(f.h.send({qelt2::widget::InputEvent::KeyDown{qelt2::widget::KeyCode::A}}));
  f.h.tree.input().modifiers.ctrl = false;
  f.h.frame();
  EXPECT_NE(f.h.dump().find("selection \""), std::string::npos);
}

TEST(DeviceScreen, TheDetailViewRendersItsCardsAndButtonsInTheDarkPalette) {
  ScreenFixture f;
  f.open(2);
  const qelt2::Color bg = qelt2::Color::from_hex(theme_data::DARK_COLORS.values[0]);
  const auto image = qelt2::widgets::testing::render_frame(f.h, {bg.r, bg.g, bg.b, bg.a});
  // All that follows reads pixels or relies on this image, so the test stops here without one.
  if (!image) GTEST_SKIP() << "no EGL display can be had";
  if (const auto path = qelt2::widgets::testing::write_png_if_asked(*image, "device_detail_dark")) {
    std::cout << "wrote " << *path << "\n";
  }
  // Offsets count from the box's top left corner, and a negative one looks outside it, as for the
  // page below. The cast drops the fraction, so 12.7 + 6 reads pixel 18; the sum must not be
  // negative.
  const auto probe = [&](const qelt2::widget::Element::Rect& r, float dx, float dy) {
    return qelt2::widgets::testing::pixel_at(*image, static_cast<std::uint32_t>(r.x + dx), static_cast<std::uint32_t>(r.y + dy));
  };
  // The poll button is the primary colour, a card stands apart from the page behind it.
  const auto poll = probe(f.bounds_of("device-poll-btn"), 6, 6);
  EXPECT_LT(poll[0], 60);
  EXPECT_GT(poll[2], 180);
  const auto card = probe(f.bounds_of("device-detail-card"), 4, 40);
  const auto page = probe(f.bounds_of("device-detail-card"), -6, 40);
  // Compares brightness as the sum of three channels: 110 against 72 differs by 38 and passes, 110
  // against 100 does not.
  EXPECT_GT(std::abs((card[0] + card[1] + card[2]) - (page[0] + page[1] + page[2])), 12);
  // The view mode's fields read as values on the card, without a box of their own.
  const auto field = f.h.tree.element(f.h.find("TextField").value())->bounds();
  EXPECT_EQ(probe(field, 3, field.height / 2), card);
  // No facility is loaded and the loopback search does not know the address: the map says so.
  EXPECT_TRUE(f.shows_text(i18n::translate("map.no_location", i18n::Language::Ru)));
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
