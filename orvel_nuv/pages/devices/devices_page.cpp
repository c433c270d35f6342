/*
 * Builds the devices route as one reactive widget that shows either the list or the selected
 * device's screen, and sets up an effect that writes the filters and the view mode to the
 * settings. The contexts are fetched once and kept in an environment the build function owns,
 * while the signals in them are read again on each rebuild. A slot shared by the rebuilds carries
 * the detail screen's state from one to the next.
 */
#include "orvel_nuv/pages/devices/devices_page.h"

#include <optional>
#include <utility>
#include <vector>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/pages/devices/detail/device_screen.h"
#include "orvel_nuv/pages/devices/list/list_screen.h"
#include "orvel_nuv/pages/devices/list/list_state.h"
#include "qelt2/context_provider.h"
#include "qelt2/signal/effect.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::devices {
namespace {

namespace w = qelt2::widgets;

constexpr float PAGE_INSET = 24;

// Stores the filters and the view mode now and after every change of either.
void persist_device_list_state(const context::AppCtx& app) {
  // The effect outlives this call, so it captures its own copy of the context.
  qelt2::signal::create_effect([app] {
    // Both signals are read here, ahead of the update callback, so the effect depends on both and
    // a change of either stores the pair.
    config::DeviceFilters filters = app.device_filters.get();
    const std::size_t mode = app.devices_view_mode.get();
    config::update(*app.settings,
                   [&](config::Settings& settings) { settings.set_device_filters(std::move(filters), mode); });
  });
}

// The selected device, while it is in the list.
std::optional<models::Device> selected_device(const context::AppCtx& app) {
  // Both signals are read before the early return, so the page also follows the device list while
  // nothing is selected.
  const std::optional<json::Uuid> selected = app.selected_device.get();
  const context::DeviceList devices = app.devices.get();
  if (!selected || !devices) return std::nullopt;
  for (const models::Device& device : *devices)
    if (device.id == *selected) return device;
  // A selected id that is no longer in the list ends here too: the page falls back to the list,
  // and the selection itself is left as it is.
  return std::nullopt;
}

// The screen of the selected device, else the list; the list lets go of a screen's state.
std::vector<std::unique_ptr<qelt2::widget::Widget>> devices_page(const DevicesPageEnv& env, DetailSlot& slot) {
  std::vector<std::unique_ptr<qelt2::widget::Widget>> out;
  if (const std::optional<models::Device> device = selected_device(env.app)) {
    out.push_back(std::make_unique<w::containers::Column>(device_screen(*device, env.app.selected_device, slot)));
  } else {
    // Without this the next device opened would find the last screen's state in the slot. A change
    // straight from one device to another does not pass here, so device_screen then gets the slot
    // as it was.
    slot.state.reset();
    out.push_back(std::make_unique<w::containers::Column>(device_list_screen(env)));
  }
  return out;
}

}  // namespace

std::unique_ptr<qelt2::widget::Widget> devices_page() {
  DevicesPageEnv env{.app = qelt2::use_context<context::AppCtx>(),
                     .auth = qelt2::use_context<api::AuthCtx>(),
                     .import_status = ImportStatus(std::nullopt)};
  // Has to come before env is moved into the build function below.
  persist_device_list_state(env.app);
  // The lambda's captures are const, so the slot sits behind a pointer to stay writable and to be
  // the same one in each rebuild.
  auto page = w::styled(w::containers::Reactive(std::make_shared<const w::containers::BuildFn>(
                           [env = std::move(env), slot = std::make_shared<DetailSlot>()] { return devices_page(env, *slot); })))
                  .class_("grow");
  return std::make_unique<w::containers::Padding>(PAGE_INSET, std::move(page));
}

}  // namespace orvel_nuv::pages::devices
