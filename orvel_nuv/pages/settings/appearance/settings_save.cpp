/*
 * Sends the appearance page's changes to the shared settings store; the saved themes are copied
 * out under its lock, and the signal is set only once that copy is made.
 */
#include "orvel_nuv/pages/settings/appearance/settings_save.h"

#include "orvel_nuv/config/shared_settings.h"

namespace orvel_nuv::pages::settings {

void save_settings(const context::AppCtx& app, const std::function<void(config::Settings&)>& change,
                   config::SaveReport report) {
  config::update(*app.settings, change, std::move(report));
}

void refresh_saved_themes(const context::AppCtx& app) {
  app.saved_themes.set_anywhere(app.settings->with_lock([](const config::Settings& s) { return s.saved_themes; }));
}

}  // namespace orvel_nuv::pages::settings
