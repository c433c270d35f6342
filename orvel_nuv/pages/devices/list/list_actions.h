#pragma once

// The list screen's verbs. The filter controls' handlers work on the `device_filters` signal:
// each reads the filters, changes its field and stores them back, so one control's change is
// one update of the list. Every write works from any thread.

#include <optional>
#include <string_view>

#include "orvel_nuv/api/client.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/models/device_type.h"
#include "orvel_nuv/pages/devices/list/list_state.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

void set_resource_filter(const FiltersSignal& filters, std::optional<models::ResourceType> resource);
void clear_device_type_filter(const FiltersSignal& filters);
void clear_connection_filter(const FiltersSignal& filters);
void clear_host_filter(const FiltersSignal& filters);
void clear_port_filter(const FiltersSignal& filters);
void clear_reading_status_filter(const FiltersSignal& filters);
void clear_all_filters(const FiltersSignal& filters);

// The combo boxes' texts, by the rules of the filter edits.
void apply_device_type_filter_text(const FiltersSignal& filters, std::string_view text);
void apply_host_filter_text(const FiltersSignal& filters, std::string_view text);
void apply_port_filter_text(const FiltersSignal& filters, std::string_view text);

// The drop-downs' choices are the fields' codes as the configuration writes them. The empty
// choice unsets the filter (the sort order has none); a
// value that names no choice keeps what is set.
void apply_connection_filter_choice(const FiltersSignal& filters, std::string_view choice);
void apply_reading_status_filter_choice(const FiltersSignal& filters, std::string_view choice);
void apply_sort_order_choice(const FiltersSignal& filters, std::string_view choice);

// Asks for a spreadsheet in the desktop's dialog and uploads it; the progress and the outcome
// show in `status`, and the reloaded list replaces `devices`. Returns at once.
void start_xls_import(const api::ApiClient& api, const ImportStatus& status,
                      const qelt2::signal::Signal<context::DeviceList>& devices);

}  // namespace orvel_nuv::pages::devices
