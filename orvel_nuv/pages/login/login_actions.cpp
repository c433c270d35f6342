/*
 * Carries out the small actions of the login form by writing signals of the context and the form.
 * Current values are read untracked, and new ones go through set_anywhere. Only the theme switch
 * also writes the settings.
 */
#include "orvel_nuv/pages/login/login_actions.h"

#include <string>

#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/data_results.h"
#include "orvel_nuv/theme_data/theme_colors.h"
#include "orvel_nuv/theme_data/theme_zss.h"

namespace orvel_nuv::pages::login {
namespace {

i18n::Language next_language(i18n::Language lang) {
  switch (lang) {
    case i18n::Language::Ru: return i18n::Language::Kz;
    case i18n::Language::Kz: return i18n::Language::En;
    case i18n::Language::En: return i18n::Language::Ru;
  }
  // Reached only by a value outside the three languages, which then starts the cycle at Russian.
  return i18n::Language::Ru;
}

}  // namespace

void cycle_login_language(const context::AppCtx& app) {
  app.language.set_anywhere(next_language(app.language.get_untracked()));
}

void retry_saved_session(const LoginLayer& layer) {
  // Cleared before the new check starts; clearing it afterwards could wipe out a failure that this
  // check reports.
  layer.auth.session_check_failure.set_anywhere(std::nullopt);
  context::start_startup_sync(layer.app, layer.auth);
}

void back_to_server_list(const LoginForm& form) { form.new_server_mode.set_anywhere(false); }

void select_login_server(const LoginForm& form, std::string_view value) {
  // The marker is not an address, so it switches the mode and empties the field instead of being
  // stored as the server.
  if (value == NEW_SERVER_VALUE) {
    form.new_server_mode.set_anywhere(true);
    form.server_url.set_anywhere("");
    return;
  }
  form.server_url.set_anywhere(std::string(value));
}

void toggle_login_theme(const context::AppCtx& app) {
  // Names the theme being switched to: when dark is on, light is true, the light palette is
  // loaded, is_dark becomes false and true is saved.
  const bool light = app.is_dark.get_untracked();
  app.theme_zss.set_anywhere(theme_data::theme_colors_root_zss(theme_data::base_palette(light ? "light" : "dark")));
  app.is_dark.set_anywhere(!light);
  config::update(*app.settings, [light](config::Settings& settings) { settings.set_theme_mode(light); });
}

}  // namespace orvel_nuv::pages::login
