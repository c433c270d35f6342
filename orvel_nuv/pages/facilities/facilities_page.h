#pragma once

// The facilities page: the facilities of the window's list that pass the header's search, as
// cards or as a table, with the way to add one. It only reads the list; the loads and the
// add-facility dialog fill it.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/models/lists.h"
#include "qelt2/widget/widget.h"
#include "qelt2/widgets/child_widgets.h"
#include "qelt2/widgets/table/table_view.h"

namespace orvel_nuv::pages::facilities {

// Needs the application context; the chosen view is saved while the page is shown.
std::unique_ptr<qelt2::widget::Widget> facilities_page();

qelt2::widgets::WidgetPtr facility_card(const models::Facility& facility, std::span<const models::Device> devices,
                                        i18n::Language lang);

// One row per shown position, in that order; no sorting and no row action.
qelt2::widgets::table::TableView facility_table_columns(models::FacilityList facilities, models::DeviceList devices,
                                                        std::vector<std::size_t> shown, i18n::Language lang);

}  // namespace orvel_nuv::pages::facilities
