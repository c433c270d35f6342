/*
 * Carries the program from its first log line to its last save. run_program installs logging,
 * loads the settings, derives the theme signal from them and configures the builder, then runs the
 * event loop on root_closure. The closure and run_program share one optional holding the contexts:
 * the closure fills it when the first window is built, and save_before_exit reads it after the
 * loop.
 */
#include "orvel_nuv/shell/run_program.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <cstdlib>
#include <utility>

#include "orvel_nuv/config/config.h"
#include "orvel_nuv/config/paths.h"
#include "orvel_nuv/shell/log_filter.h"
#include "orvel_nuv/shell/program_icons.h"
#include "orvel_nuv/shell/root_view.h"
#include "orvel_nuv/style/builtin_sheet.h"
#include "orvel_nuv/theme_data/safe_sheet_text.h"
#include "orvel_nuv/theme_data/theme_zss.h"
#include "qelt2/assets/icon_font.h"
#include "qelt2/core/fatal.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::shell {

namespace {

// The tray menu reads the same in every language.
qelt2::app::tray::TrayConfig tray_config(const config::Settings& settings) {
  namespace item = qelt2::app::tray::item;
  // The icon's text is built from a begin and end pair because PNG data holds zero bytes, at which
  // a C string would stop.
  return {
      .items = {item::Show{"Показать окно"}, item::Separator{}, item::Exit{"Выход"}},
      .icon = std::string(TRAY_ICON_PNG.begin(), TRAY_ICON_PNG.end()),
      .tooltip = "Orvel Nuv",
      .exit_on_close = !settings.minimize_to_tray,
      .icon_click_toggles = true,
  };
}

}  // namespace

void install_logging() {
  static std::atomic<bool> installed{false};
  // exchange sets the flag and returns its old value in one step, so of two threads calling at
  // once only one reads false and goes on.
  if (installed.exchange(true)) qelt2::fatal("Unable to install global subscriber");
  // getenv returns null for an unset variable; the filter then gets an empty string instead.
  const char* directives = std::getenv(LOG_FILTER_VARIABLE);
  qelt2::log::install(app_log_filter(directives ? directives : ""), qelt2::log::color_from_environment());
}

constexpr std::chrono::seconds EXIT_SAVE_WAIT{10};

config::Settings load_settings() {
  spdlog::logger& log = qelt2::log::logger(LOG_TARGET);
  log.info("Orvel Nuv запуск");
  config::Settings settings = config::load();
  // Settings without overrides pass an empty set, so the call needs no check for a missing value.
  theme_data::log_refused_overrides(settings.zss_overrides.value_or(config::ZssOverrides{}));
  log.info("Настройки: theme={}, lang={}, server={}", settings.theme, settings.language, settings.active_server().url);
  return settings;
}

qelt2::app::AppBuilder app_builder(const config::Settings& settings, qelt2::signal::Signal<std::string> theme) {
  return qelt2::app::AppBuilder()
      .title("Orvel Nuv")
      .inner_size(1280, 800)
      .min_inner_size(1024, 600)
      .maximized(true)
      .fullscreen(settings.fullscreen)
      .stylesheet(style::builtin_stylesheet())
      .dynamic_theme(std::move(theme))
      .app_font(qelt2::assets::MATERIAL_ICONS_FONT)
      .window_icon(WINDOW_ICON_PNG)
      .app_id(std::string(APP_ID))
      .program_cache_dir(config::program_cache_dir())
      .tray(tray_config(settings));
}

qelt2::app::RootView root_closure(config::Settings settings, qelt2::signal::Signal<std::string> theme,
                                  MadeContexts made) {
  // A window built again (where hiding it destroys it) keeps the session and its tasks.
  return [settings = std::move(settings), theme, made = std::move(made)] {
    // The closure's pointer is const, but the optional it points to is not, so the first call can
    // fill it. A second call finds it full and starts no second set of background loops.
    if (!*made) *made = start_root_contexts(settings, theme);
    return root_view((*made)->auth);
  };
}

void save_before_exit(const MadeContexts& made) {
  // A change made just before the loop ended is still on its way to the disk.
  if (*made) (*made)->app.settings->flush(EXIT_SAVE_WAIT);
}

int run_program() {
  install_logging();
  config::Settings settings = load_settings();
  qelt2::signal::Signal<std::string> theme(theme_data::settings_theme_zss(settings));
  qelt2::app::AppBuilder builder = app_builder(settings, theme);
  auto made = std::make_shared<std::optional<RootContexts>>();
  // The settings are moved away here, so the theme and the builder have to be made from them
  // beforehand. `made` is copied, because save_before_exit needs it after the loop.
  std::move(builder).run(root_closure(std::move(settings), theme, made));
  save_before_exit(made);
  return 0;
}

}  // namespace orvel_nuv::shell
