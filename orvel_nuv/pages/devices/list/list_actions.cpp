/*
 * Turns the events of the list screen's controls into changes of the shared filter signal, and
 * starts the spreadsheet import. A filter function passes a small edit to edit_filters, which
 * copies the current filters, applies the edit and stores the whole value back. Text edits are
 * delegated to overloads that work on a plain DeviceFilters, while drop-down choices are first
 * matched to an enum value. The import runs as a task that reports back through handlers writing
 * to the status and device signals.
 */
#include "orvel_nuv/pages/devices/list/list_actions.h"

#include <algorithm>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/json/code.h"
#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/pages/devices/list/device_filter.h"
#include "orvel_nuv/platform/file_dialog.h"

namespace orvel_nuv::pages::devices {
namespace {

// The edit works on a copy, so fields it does not touch are stored back as they were. The
// untracked read keeps a caller that runs inside an effect from subscribing to the filters it is
// changing.
template <class Edit>
void edit_filters(const FiltersSignal& filters, Edit edit) {
  config::DeviceFilters value = filters.get_untracked();
  edit(value);
  filters.set_anywhere(std::move(value));
}

// The value whose code is `choice`, if any.
template <json::UnitCode E>
std::optional<E> value_of_code(std::string_view choice) {
  // The position in CODES is cast straight to the enum, so the codes must stand in the order of
  // enumerators numbered from 0: a match at index 2 gives the enumerator whose value is 2.
  const auto& codes = json::CodeSet<E>::CODES;
  const auto found = std::ranges::find(codes, choice);
  if (found == codes.end()) return std::nullopt;
  return static_cast<E>(found - codes.begin());
}

// An unset field for the empty choice; an unknown one keeps the field.
template <json::UnitCode E>
void apply_optional_choice(const FiltersSignal& filters, std::optional<E> config::DeviceFilters::*field,
                           std::string_view choice) {
  // The empty choice has to be handled before the lookup, which would treat it as an unknown code
  // and leave the field set.
  if (choice.empty()) return edit_filters(filters, [field](config::DeviceFilters& f) { f.*field = std::nullopt; });
  // An unknown choice skips the edit altogether, so the signal is not written.
  if (const std::optional<E> value = value_of_code<E>(choice))
    edit_filters(filters, [field, value](config::DeviceFilters& f) { f.*field = value; });
}

}  // namespace

void set_resource_filter(const FiltersSignal& filters, std::optional<models::ResourceType> resource) {
  edit_filters(filters, [resource](config::DeviceFilters& f) { f.resource_type = resource; });
}

void clear_device_type_filter(const FiltersSignal& filters) {
  edit_filters(filters, [](config::DeviceFilters& f) { f.device_type.reset(); });
}

void clear_connection_filter(const FiltersSignal& filters) {
  edit_filters(filters, [](config::DeviceFilters& f) { f.connection_filter.reset(); });
}

void clear_host_filter(const FiltersSignal& filters) {
  edit_filters(filters, [](config::DeviceFilters& f) { f.host.reset(); });
}

void clear_port_filter(const FiltersSignal& filters) {
  edit_filters(filters, [](config::DeviceFilters& f) { f.port.reset(); });
}

void clear_reading_status_filter(const FiltersSignal& filters) {
  edit_filters(filters, [](config::DeviceFilters& f) { f.reading_status_filter.reset(); });
}

void clear_all_filters(const FiltersSignal& filters) {
  // The argument is a DeviceFilters, so this calls the overload for plain filters and not this
  // function again. The resource and the sort order are reset too, leaving a default
  // DeviceFilters.
  edit_filters(filters, [](config::DeviceFilters& f) { devices::clear_all_filters(f); });
}

void apply_device_type_filter_text(const FiltersSignal& filters, std::string_view text) {
  edit_filters(filters, [text](config::DeviceFilters& f) { devices::apply_device_type_filter_text(f, text); });
}

void apply_host_filter_text(const FiltersSignal& filters, std::string_view text) {
  edit_filters(filters, [text](config::DeviceFilters& f) { devices::apply_host_filter_text(f, text); });
}

void apply_port_filter_text(const FiltersSignal& filters, std::string_view text) {
  edit_filters(filters, [text](config::DeviceFilters& f) { devices::apply_port_filter_text(f, text); });
}

void apply_connection_filter_choice(const FiltersSignal& filters, std::string_view choice) {
  apply_optional_choice(filters, &config::DeviceFilters::connection_filter, choice);
}

void apply_reading_status_filter_choice(const FiltersSignal& filters, std::string_view choice) {
  apply_optional_choice(filters, &config::DeviceFilters::reading_status_filter, choice);
}

void apply_sort_order_choice(const FiltersSignal& filters, std::string_view choice) {
  // The sort order is not optional, so the empty choice gets no special case: it matches no code
  // and the current order stays.
  if (const auto order = value_of_code<config::DeviceSortOrder>(choice))
    edit_filters(filters, [order](config::DeviceFilters& f) { f.sort_order = *order; });
}

void start_xls_import(const api::ApiClient& api, const ImportStatus& status,
                      const qelt2::signal::Signal<context::DeviceList>& devices) {
  // The handlers capture the signals by value because they can run after this function has
  // returned and its reference parameters are gone.
  api::ImportHandlers handlers{
      [status] { import_started(status); }, [status](std::string text) { set_optional_text(status, std::move(text)); },
      [status, devices](models::XlsImportResponse reply, std::optional<std::vector<models::Device>> reloaded) {
        import_finished(status, devices, reply, std::move(reloaded));
      }};
  // The dialog is passed as a function, so the task decides when to open it; the size limit for
  // the chosen file goes along with the call.
  auto pick = [](std::string title, std::vector<api::FileFilter> filters) {
    return platform::pick_file(title, filters, api::MAX_IMPORT_BYTES);
  };
  api::import_devices_xls_task(api, std::move(pick), std::move(handlers));
}

}  // namespace orvel_nuv::pages::devices
