#pragma once

// The table view of the devices page: one row per listed device in the page's order, seven
// text columns made only for the rows in sight; a row click opens the device.

#include <cstdint>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/devices/list/list_state.h"
#include "qelt2/widgets/table/table_view.h"

namespace orvel_nuv::pages::devices {

qelt2::widgets::table::TableView device_table_columns(const context::AppCtx& app, ListedDevices listed);

// A row at or past the end opens nothing.
void open_device_from_row(const context::AppCtx& app, const ListedDevices& listed, std::uint64_t row);

}  // namespace orvel_nuv::pages::devices
