/*
 * Builds the devices table from a ListedDevices value. The view gets a row count and a provider
 * that turns a row number into cell texts when asked, while a click goes through
 * open_device_from_row to navigation. Sorting by header is off, so rows keep the order of the
 * listed devices.
 */
#include "orvel_nuv/pages/devices/list/device_table.h"

#include <string>
#include <utility>
#include <vector>

#include "orvel_nuv/context/navigation.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/devices/list/table_texts.h"

namespace orvel_nuv::pages::devices {
namespace {

namespace table = qelt2::widgets::table;

constexpr float ROW_HEIGHT = 40;
constexpr float HEADER_HEIGHT = 44;
constexpr std::uint64_t OVERSCAN_ROWS = 10;

std::vector<table::TableColumn> columns(i18n::Language lang) {
  std::vector<table::TableColumn> out;
  for (const DeviceTableColumn& column : DEVICE_TABLE_COLUMNS) {
    table::TableColumn made =
        table::TableColumn::flexible(std::string(i18n::translate(column.title_key, lang)), column.weight);
    made.min_width = DEVICE_TABLE_MIN_COLUMN_WIDTH;
    out.push_back(std::move(made));
  }
  return out;
}

}  // namespace

void open_device_from_row(const context::AppCtx& app, const ListedDevices& listed, std::uint64_t row) {
  // The row is unsigned, so this one check covers the range before at() is used.
  if (row >= listed.count()) return;
  context::open_device(app, listed.at(row).id);
}

table::TableView device_table_columns(const context::AppCtx& app, ListedDevices listed) {
  const std::uint64_t count = listed.count();
  // Captures listed by value because the provider is handed to the view and may run after this
  // function has returned.
  auto cells = [listed](std::uint64_t row) {
    // The seven texts fill the cells in order, so they must line up with DEVICE_TABLE_COLUMNS.
    const std::array<std::string, 7> texts = device_table_texts(listed.at(row));
    return table::TableRow(texts.begin(), texts.end());
  };
  auto click = qelt2::widgets::Callback<std::uint64_t>(
      [app, listed](std::uint64_t row) { open_device_from_row(app, listed, row); });
  return table::TableView(columns(listed.lang), table::provider_rows(count, std::move(cells)))
      .with_row_height(ROW_HEIGHT)
      .with_header_height(HEADER_HEIGHT)
      .with_sortable(false)
      .with_striped(true)
      .with_overscan(OVERSCAN_ROWS)
      .with_on_row_click(std::move(click));
}

}  // namespace orvel_nuv::pages::devices
