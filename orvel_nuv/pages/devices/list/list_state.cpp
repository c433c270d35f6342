/*
 * Derives what the devices page shows from its signals, and writes an import's progress and
 * results back into them. The index that ListIndexCache keeps for a list goes into listed_devices,
 * which filters to positions and then sorts those positions, so the devices themselves are not
 * reordered.
 */
#include "orvel_nuv/pages/devices/list/list_state.h"

#include <utility>
#include <vector>

#include "orvel_nuv/api/device_calls.h"
#include "orvel_nuv/pages/devices/list/device_filter.h"
#include "orvel_nuv/pages/devices/list/device_sort.h"

namespace orvel_nuv::pages::devices {

const DeviceListIndex& ListIndexCache::index_of(const context::DeviceList& devices) {
  // A list with equal contents but a new pointer is indexed again. Keeping the pointer in devices_
  // also holds the indexed list alive, so its address cannot come back as a different list. The
  // list must not be null, and the returned reference lasts until a call with another list.
  if (!index_ || devices_ != devices) {
    index_ = std::make_unique<DeviceListIndex>(*devices);
    devices_ = devices;
  }
  return *index_;
}

ListedDevices listed_devices(const DevicesPageEnv& env, const DeviceListIndex& index,
                             const context::DeviceList& devices) {
  const config::DeviceFilters filters = env.app.device_filters.get();
  const std::string search = env.app.search_query.get();
  auto statuses = std::make_shared<const models::ReadingStatusIndex>(env.app.reading_statuses.get());
  std::vector<std::size_t> positions = filter_devices(index, *devices, filters, search, *statuses);
  sort_devices(positions, *devices, filters.sort_order, *statuses);
  // The positions mean something only for this very list, so both travel together and stay matched
  // after the signal has moved on to a newer one.
  return {std::make_shared<const std::vector<std::size_t>>(std::move(positions)), devices, std::move(statuses),
          env.app.language.get()};
}

void import_started(const ImportStatus& status) { status.set_anywhere("Импорт..."); }

void set_optional_text(const ImportStatus& signal, std::optional<std::string> text) {
  signal.set_anywhere(std::move(text));
}

void import_finished(const ImportStatus& status, const qelt2::signal::Signal<context::DeviceList>& devices,
                     const models::XlsImportResponse& reply, std::optional<std::vector<models::Device>> reloaded) {
  status.set_anywhere(api::import_summary_text(reply));
  // Without a reloaded list the devices signal keeps its old value; only the summary changes.
  if (reloaded) devices.set_anywhere(std::make_shared<const std::vector<models::Device>>(std::move(*reloaded)));
}

}  // namespace orvel_nuv::pages::devices
