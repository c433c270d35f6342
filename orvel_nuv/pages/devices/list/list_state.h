#pragma once

// The list screen's state: what the devices route captures when it is built, for every build of
// its list (the contexts, the import status and the index of the device list last shown), what
// the cards and the table show, and the import's results as they are applied.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/config/device_filters.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/reading_status_index.h"
#include "orvel_nuv/models/xls_import.h"
#include "orvel_nuv/pages/devices/list/device_list_index.h"
#include "qelt2/signal/signal.h"

namespace orvel_nuv::pages::devices {

using FiltersSignal = qelt2::signal::Signal<config::DeviceFilters>;
using ImportStatus = qelt2::signal::Signal<std::optional<std::string>>;

// The index of one device list, made again only when another list arrives.
class ListIndexCache {
 public:
  const DeviceListIndex& index_of(const context::DeviceList& devices);

 private:
  context::DeviceList devices_;
  std::unique_ptr<DeviceListIndex> index_;
};

struct DevicesPageEnv {
  context::AppCtx app;
  api::AuthCtx auth;
  ImportStatus import_status;
  std::shared_ptr<ListIndexCache> index_cache = std::make_shared<ListIndexCache>();
};

// What the cards and the table show: the positions that passed the filters, in their sorted
// order, into the device list they were taken from.
struct ListedDevices {
  std::shared_ptr<const std::vector<std::size_t>> positions;
  context::DeviceList devices;
  std::shared_ptr<const models::ReadingStatusIndex> statuses;
  i18n::Language lang = i18n::Language::Ru;

  std::size_t count() const { return positions->size(); }
  // The device shown at `row`; the caller keeps `row` below `count()`.
  const models::Device& at(std::size_t row) const { return (*devices)[(*positions)[row]]; }
};

// The devices that pass the filters, the search and the reading-status filter, in the chosen
// order; reads the signals it derives from.
ListedDevices listed_devices(const DevicesPageEnv& env, const DeviceListIndex& index,
                             const context::DeviceList& devices);

// The import's results; a call on another thread posts each write again.
void import_started(const ImportStatus& status);
void set_optional_text(const ImportStatus& signal, std::optional<std::string> text);
// The counts, then the reloaded list when one came.
void import_finished(const ImportStatus& status, const qelt2::signal::Signal<context::DeviceList>& devices,
                     const models::XlsImportResponse& reply, std::optional<std::vector<models::Device>> reloaded);

}  // namespace orvel_nuv::pages::devices
