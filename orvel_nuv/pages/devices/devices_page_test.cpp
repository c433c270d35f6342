#include "orvel_nuv/pages/devices/devices_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/pages/devices/add_device.h"
#include "qelt2/widgets/scroll/virtual_flex.h"
#include "qelt2/widgets/table/table_view.h"
#include "qelt2/widgets/text_edit/testing/memory_clipboard.h"
#include "qelt2/widgets/visual/chip.h"

namespace orvel_nuv::pages::devices {
namespace {

using qelt2::widgets::scroll::VirtualFlexElement;
using qelt2::widgets::visual::ChipElement;

models::Device device_named(std::string name, std::string host, std::string port, std::uint8_t id) {
  json::Uuid uuid;
  uuid.bytes[15] = id;
  AddDeviceTexts texts;
  texts.name = std::move(name);
  texts.host = std::move(host);
  texts.port = std::move(port);
  return device_from_texts(texts, uuid, {});
}

// The devices route in the application frame's contexts, over three devices.
struct Page {
  // The content area of a 1280 px window, beside the rail.
  explicit Page(std::size_t count = 3, float width = 1160) {
    f.h.viewport = {width, 700};
    std::vector<models::Device> devices;
    for (std::size_t i = 0; i < count; ++i)
      devices.push_back(device_named("Счётчик " + std::to_string(i), "10.0.0." + std::to_string(i % 2),
                                     std::to_string(5000 + i % 2), static_cast<std::uint8_t>(i)));
    f.app.devices.set(std::make_shared<const std::vector<models::Device>>(std::move(devices)));
    f.h.mount(*devices_page());
    f.h.frame();
  }
  void edit(const std::function<void(config::DeviceFilters&)>& change) {
    config::DeviceFilters filters = f.app.device_filters.get_untracked();
    change(filters);
    f.app.device_filters.set(filters);
    f.h.frame();
  }
  std::size_t cards() { return f.h.element<VirtualFlexElement>(VirtualFlexElement::TYPE_NAME).built().end; }
  components::testing::FrameHarness f;
};

TEST(DevicesPage, TheCountFollowsTheFiltersAndTheSearch) {
  Page p(3);
  EXPECT_TRUE(p.f.shows_text("Приборов: 3"));
  p.f.app.search_query.set("счётчик 1");
  p.f.h.frame();
  EXPECT_TRUE(p.f.shows_text("Приборов: 1"));
  p.f.app.search_query.set("");
  p.edit([](config::DeviceFilters& f) { f.port = 5000; });
  EXPECT_TRUE(p.f.shows_text("Приборов: 2"));
}

TEST(DevicesPage, ActiveFilterChipsAndTheClearAllButtonAfterTwo) {
  Page p;
  // Only the resource filter: it shows as the selected resource chip, no chip row.
  p.edit([](config::DeviceFilters& f) { f.resource_type = models::ResourceType::Heating; });
  EXPECT_FALSE(p.f.shows_text("Сбросить фильтры"));
  EXPECT_FALSE(p.f.shows_text("IP: 10.0.0.1"));
  p.edit([](config::DeviceFilters& f) { f.host = "10.0.0.1"; });
  EXPECT_TRUE(p.f.shows_text("IP: 10.0.0.1"));
  EXPECT_FALSE(p.f.shows_text("Сбросить фильтры"));
  p.edit([](config::DeviceFilters& f) { f.port = 5001; });
  EXPECT_TRUE(p.f.shows_text("Сбросить фильтры"));
  // Removing the port chip leaves the host.
  const std::size_t chips_before = [&] {
    std::size_t n = 0;
    while (p.f.h.find(ChipElement::TYPE_NAME, n)) ++n;
    return n;
  }();
  const auto port_chip = p.f.h.find(ChipElement::TYPE_NAME, chips_before - 1).value();
  const auto box = p.f.h.tree.element(port_chip)->bounds();
  p.f.h.press(box.x + box.width - 10, box.y + box.height / 2);
  p.f.h.release(box.x + box.width - 10, box.y + box.height / 2);
  p.f.h.frame();
  EXPECT_EQ(p.f.app.device_filters.get_untracked().port, std::nullopt);
  EXPECT_EQ(p.f.app.device_filters.get_untracked().host, "10.0.0.1");
}

TEST(DevicesPage, CardsOrTableByTheViewModeAndBothAreSaved) {
  Page p;
  EXPECT_EQ(p.f.app.settings->snapshot().ui_state.devices_view_mode, 0u);
  EXPECT_EQ(p.cards(), 1u);  // one row of three cards
  p.f.app.devices_view_mode.set(1);
  p.f.h.frame();
  EXPECT_TRUE(p.f.h.find(qelt2::widgets::table::TableViewElement::TYPE_NAME));
  EXPECT_FALSE(p.f.h.find(VirtualFlexElement::TYPE_NAME));
  EXPECT_EQ(p.f.app.settings->snapshot().ui_state.devices_view_mode, 1u);
  p.edit([](config::DeviceFilters& f) { f.sort_order = config::DeviceSortOrder::ErrorsDesc; });
  EXPECT_EQ(p.f.app.settings->snapshot().ui_state.device_filters->sort_order, config::DeviceSortOrder::ErrorsDesc);
}

TEST(DevicesPage, ACardOrATableRowClickOpensItsDeviceWithAHistoryEntry) {
  Page p;
  p.edit([](config::DeviceFilters& f) { f.sort_order = config::DeviceSortOrder::NameAsc; });
  const auto card = p.f.bounds_of("device-card");
  p.f.h.press(card.x + 20, card.y + 20);
  p.f.h.release(card.x + 20, card.y + 20);
  const json::Uuid first = p.f.app.devices.get_untracked()->at(0).id;
  EXPECT_EQ(p.f.app.selected_device.get_untracked(), first);
  ASSERT_FALSE(p.f.app.history.get_untracked().empty());
  EXPECT_EQ(p.f.app.history.get_untracked().back().label, "Счётчик 0");
  // The page shows the device's screen instead of the list, until the selection is cleared.
  p.f.h.frame();
  EXPECT_TRUE(p.f.with_class("device-detail-header"));
  EXPECT_FALSE(p.f.with_class("device-card"));
  p.f.app.selected_device.set(std::nullopt);

  p.f.app.devices_view_mode.set(1);
  p.f.h.frame();
  const auto table =
      p.f.h.tree.element(p.f.h.find(qelt2::widgets::table::TableViewElement::TYPE_NAME).value())->bounds();
  // The third row, under the 44 px header and two rows of 40.
  p.f.h.press(table.x + 30, table.y + 44 + 80 + 20);
  p.f.h.release(table.x + 30, table.y + 44 + 80 + 20);
  EXPECT_EQ(p.f.app.selected_device.get_untracked(), p.f.app.devices.get_untracked()->at(2).id);
}

TEST(DevicesPage, AnAddressPastedIntoTheHostFilterFiltersTheList) {
  Page p(3);
  auto clipboard = std::make_shared<qelt2::widgets::text_edit::testing::MemoryClipboard>();
  clipboard->content = "10.0.0.1";
  qelt2::widget::tree::TreeServices services = p.f.h.tree.services();
  services.clipboard = clipboard;
  p.f.h.tree.set_services(services);
  // The combo boxes of the filter bar: device type, host, port.
  const qelt2::NodeId host = p.f.h.find("Combobox", 1).value();
  const auto box = p.f.h.tree.element(host)->bounds();
  p.f.h.press(box.x + 20, box.y + box.height / 2);
  p.f.h.release(box.x + 20, box.y + box.height / 2);
  p.f.h.tree.input().modifiers.ctrl = true;
  EXPECT_TRUE(p.f.h.tree.deliver_event(host, {qelt2::widget::InputEvent::KeyDown{qelt2::widget::KeyCode::V}}));
  p.f.h.tree.input().modifiers.ctrl = false;
  p.f.h.frame();
  EXPECT_EQ(p.f.app.device_filters.get_untracked().host, "10.0.0.1");
  EXPECT_TRUE(p.f.shows_text("Приборов: 1"));
}

TEST(DevicesPage, TheToolbarAndTheFilterBarFitTheDefaultAndTheSmallestWindow) {
  // The content areas of a 1280 and a 1024 px window.
  for (const float width : {1160.0f, 904.0f}) {
    Page p(3, width);
    // The resource chips after "all" hold a glyph and a word of several letters.
    for (std::size_t i = 1; i < 6; ++i)
      EXPECT_GE(p.f.h.tree.element(p.f.h.find(ChipElement::TYPE_NAME, i).value())->bounds().width, 60) << i;
    for (const char* text : {"Приборов: 3", "Карточки", "Добавить прибор"}) EXPECT_TRUE(p.f.shows_text(text)) << text;
    for (const char* name : {"primary", "secondary", "reading-indicators"}) EXPECT_TRUE(p.f.with_class(name)) << name;
    for (const char* type : {"SegmentedButton", "Dropdown", "Combobox", "Text", "Button"}) {
      for (std::size_t i = 0; const auto id = p.f.h.find(type, i); ++i) {
        const auto box = p.f.h.tree.element(*id)->bounds();
        EXPECT_LE(box.x + box.width, width) << type << " " << i << " in " << width;
      }
    }
  }
}

// The count stands at the right end of the filter bar's last line: on the smallest window, where
// the filters take two lines, beside the view switch on the second; on a wide one, where they keep
// one line, beside them all.
TEST(DevicesPage, TheCountStandsAtTheEndOfTheFilterBarsLastLine) {
  // The pages beside the rail of a 1024 and a 1600 px window.
  for (const float width : {952.0f, 1528.0f}) {
    Page p(3, width);
    const auto view = p.f.h.tree.element(p.f.h.find("SegmentedButton").value())->bounds();
    const auto type = p.f.h.tree.element(p.f.h.find("Combobox").value())->bounds();
    const auto count = p.f.bounds_of("devices-count");
    EXPECT_NEAR(count.y + count.height / 2, view.y + view.height / 2, 1) << width;
    EXPECT_NEAR(count.x + count.width, width - 24, 1) << width;
    EXPECT_EQ(type.y + type.height > view.y, width > 1000) << width << " one line";
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
