/*
 * Resets the per-account signals of the application context one by one, so a new signal that holds
 * account data needs a line here too.
 */
#include "orvel_nuv/components/header/account_data.h"

#include <memory>

namespace orvel_nuv::components::header {

void clear_account_data(const context::AppCtx& ctx) {
  // These two lists are held by shared pointer: an empty vector keeps the pointer non-null, which
  // {} would not.
  ctx.devices.set_anywhere(std::make_shared<const std::vector<models::Device>>());
  ctx.facilities.set_anywhere(std::make_shared<const std::vector<models::Facility>>());
  ctx.recent_readings.set_anywhere({});
  ctx.schedules.set_anywhere({});
  ctx.reading_statuses.set_anywhere({});
  ctx.scheduler_journal.set_anywhere({});
  ctx.device_traffic.set_anywhere({});
  ctx.selected_device.set_anywhere(std::nullopt);
  ctx.selected_facility.set_anywhere(std::nullopt);
  ctx.history.set_anywhere({});
}

}  // namespace orvel_nuv::components::header
