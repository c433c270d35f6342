/*
 * Parses the chosen text once and gives the same number to the tab's signal and to the saved
 * settings, so the two agree: "10" stores 10 in both.
 */
#include "orvel_nuv/pages/settings/general_actions.h"

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/config/shared_settings.h"

namespace orvel_nuv::pages::settings {

void set_refresh_interval(const context::AppCtx& app, const qelt2::signal::Signal<std::uint64_t>& interval,
                          std::string_view choice) {
  const std::uint64_t secs = components::callbacks::parse_interval_secs(choice);
  interval.set_anywhere(secs);
  config::update(*app.settings, [secs](config::Settings& settings) { settings.set_refresh_interval(secs); });
}

}  // namespace orvel_nuv::pages::settings
