#include "orvel_nuv/pages/devices/devices_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "orvel_nuv/components/testing/frame_harness.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/devices/add_device.h"
#include "qelt2/widgets/scroll/virtual_flex.h"
#include "qelt2/widgets/table/table_view.h"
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
  // The page beside the rail of a 1280 px window.
  explicit Page(std::size_t count = 3, float width = 1208) {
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

TEST(DevicesPage, ACardCutsALongDeviceNameWithAnEllipsis) {
  Page p(1);
  const std::string name = "Узел учёта тепловой энергии на вводе в здание по улице Абая, корпус 2";
  p.f.app.devices.set(std::make_shared<const std::vector<models::Device>>(
      std::vector<models::Device>{device_named(name, "10.0.0.1", "5000", 1)}));
  p.f.h.frame();
  const std::string dump = p.f.h.dump();
  EXPECT_FALSE(p.f.shows_text(name)) << dump;
  EXPECT_NE(dump.find("…\""), std::string::npos) << dump;
  const auto card = p.f.bounds_of("device-card");
  const auto title = p.f.bounds_of("device-card-name");
  EXPECT_LE(title.x + title.width, card.x + card.width);
}

using Box = qelt2::widget::Element::Rect;

// The boxes of the toolbar's controls (chips, then the buttons) and of the filter bar's (fields,
// sort, view switch), each in the order they stand, and the count's.
struct ToolbarBoxes {
  std::vector<Box> toolbar;
  std::vector<Box> filters;
  Box count;
};

ToolbarBoxes toolbar_boxes(Page& p) {
  ToolbarBoxes boxes;
  const auto box = [&](std::string_view type, std::size_t nth) {
    return p.f.h.tree.element(p.f.h.find(type, nth).value())->bounds();
  };
  for (std::size_t i = 0; i < 6; ++i) boxes.toolbar.push_back(box(ChipElement::TYPE_NAME, i));
  for (std::size_t i = 0; i < 2; ++i) boxes.toolbar.push_back(box("Button", i));
  for (const auto& [type, nth] : {std::pair<std::string_view, std::size_t>{"Combobox", 0},
                                  {"Dropdown", 0},
                                  {"Combobox", 1},
                                  {"Combobox", 2},
                                  {"Dropdown", 1},
                                  {"Dropdown", 2},
                                  {"SegmentedButton", 0}})
    boxes.filters.push_back(box(type, nth));
  boxes.count = p.f.bounds_of("devices-count");
  return boxes;
}

// Every box of the line on one row (the same middle), left to right without overlapping, inside
// the page's inset.
void expect_one_line(const std::vector<Box>& line, float width, const std::string& where) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_NEAR(line[i].y + line[i].height / 2, line[0].y + line[0].height / 2, 1) << where << " #" << i;
    EXPECT_GE(line[i].width, 32) << where << " #" << i;
    if (i > 0) {
      EXPECT_GE(line[i].x, line[i - 1].x + line[i - 1].width) << where << " #" << i;
    }
  }
  EXPECT_GE(line.front().x, 24) << where;
  EXPECT_LE(line.back().x + line.back().width, width - 24 + 0.5f) << where;
}

// The toolbar and the filter bar take one line each on the pages beside the rail of a 1024, a
// 1280 and a 1600 px window, in every language: on the smallest the buttons keep only their icons
// and the fields narrow (the view switch too, where the fields cannot give up enough); from 1280 on
// every label shows, and at 1600 the fields keep their own widths.
TEST(DevicesPage, TheToolbarAndTheFilterBarTakeOneLineEachAtEverySize) {
  for (const i18n::Language lang : {i18n::Language::Ru, i18n::Language::En, i18n::Language::Kz}) {
    for (const float width : {952.0f, 1208.0f, 1528.0f}) {
      Page p(3, width);
      p.f.app.language.set(lang);
      p.f.h.frame();
      const std::string where = std::to_string(static_cast<int>(lang)) + " at " + std::to_string(width);
      const ToolbarBoxes boxes = toolbar_boxes(p);
      expect_one_line(boxes.toolbar, width, where + " toolbar");
      expect_one_line(boxes.filters, width, where + " filters");
      // The count stands after the filter bar at the top of their row.
      EXPECT_GE(boxes.count.x, boxes.filters.back().x + boxes.filters.back().width) << where;
      EXPECT_LE(boxes.count.x + boxes.count.width, width - 24 + 0.5f) << where;
      EXPECT_EQ(boxes.count.y, std::fmin(boxes.filters.front().y, boxes.filters.back().y)) << where;
      EXPECT_LT(boxes.toolbar[0].y + boxes.toolbar[0].height, boxes.filters[0].y) << where;
      const bool roomy = width > 1000;
      for (const char* key : {"btn.import_xls", "btn.add_device"})
        EXPECT_EQ(p.f.shows_text(i18n::translated(key, lang)), roomy) << where << " " << key;
      for (const char* key : {"devices.view.cards", "devices.view.table"})
        EXPECT_TRUE(p.f.shows_text(i18n::translated(key, lang)) || !roomy) << where << " " << key;
      if (width > 1500) {
        for (const auto& [nth, own] : {std::pair<std::size_t, float>{0, 200}, {2, 180}, {3, 120}})
          EXPECT_EQ(boxes.filters[nth].width, own) << where << " field " << nth;
      }
    }
  }
}

}  // namespace
}  // namespace orvel_nuv::pages::devices
