#pragma once

// What the devices route captures when it is built, for every build of its page: the contexts,
// the page's import status and the index of the device list last shown.

#include <memory>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/devices/list/device_list_index.h"
#include "orvel_nuv/pages/devices/list/list_actions.h"
#include "orvel_nuv/pages/devices/list/listed_devices.h"

namespace orvel_nuv::pages::devices {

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

// The devices that pass the filters, the search and the reading-status filter, in the chosen
// order; reads the signals it derives from.
ListedDevices listed_devices(const DevicesPageEnv& env, const DeviceListIndex& index,
                             const context::DeviceList& devices);

}  // namespace orvel_nuv::pages::devices
