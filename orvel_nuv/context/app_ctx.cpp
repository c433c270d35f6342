/*
 * Builds the window's shared context from the saved settings. Choices such as theme, language,
 * filters and active server are copied into signals, while the data lists start empty and the
 * scheduler configuration starts as a local placeholder. The settings store is created here with
 * its own copy of the settings, and once the context exists its save failures are routed to the
 * notice signal. The active account is not stored on its own but looked up through the active
 * server.
 */
#include "orvel_nuv/context/app_ctx.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/config/new_id.h"
#include "orvel_nuv/config/save_failure.h"
#include "orvel_nuv/json/now.h"

namespace orvel_nuv::context {

using qelt2::signal::Signal;

namespace {

// Only the id and the time are filled in here; the other fields keep the defaults of the model,
// such as 5 concurrent connections.
models::SchedulerConfig default_scheduler_config() {
  models::SchedulerConfig config;
  // A malformed fresh id cannot happen; the zero id is the fallback all the same.
  config.id = json::Uuid::parse(config::new_id()).value_or(json::Uuid{});
  config.updated_at = json::now();
  return config;
}

template <class T>
std::shared_ptr<const std::vector<T>> empty_list() {
  // A list with no elements rather than a null pointer, so views can read it before the first
  // load.
  return std::make_shared<const std::vector<T>>();
}

}  // namespace

std::optional<std::string> active_account_of(const config::Settings& settings) {
  if (!settings.active_server_id) return std::nullopt;
  const auto& servers = settings.servers;
  // Compares by id and takes the first match, should two saved servers share one.
  auto server = std::ranges::find(servers, *settings.active_server_id, &config::SavedServer::id);
  // The active id can outlive its server: with servers "a" and "b" saved, an active id "gone"
  // gives none.
  if (server == servers.end()) return std::nullopt;
  return server->active_account_id;
}

AppCtx make_app_ctx(const config::Settings& settings, Signal<std::string> theme_zss,
                    std::shared_ptr<qelt2::widgets::map::TileCache> tile_cache, config::ConfigFile file,
                    const MapServices& map_services) {
  const config::UiState& ui = settings.ui_state;
  // Designated initializers must follow the order in which AppCtx declares its fields, so a new
  // field goes to the same place in both. The file, the tile cache and the style signal are moved
  // from here and must not be used further down.
  AppCtx app{
      .router = qelt2::widgets::routing::make_router("dashboard"),
      .settings = std::make_shared<config::SharedSettings>(settings, std::move(file)),
      .tile_cache = std::move(tile_cache),
      .tile_provider = street_map_provider(map_services.tile_url_template),
      .geocoder = std::make_shared<api::Geocoder>(map_services.geocoder_url),
      .current_tab = Signal<std::size_t>(0),
      .current_page = Signal<std::string>("dashboard"),
      .selected_device = Signal<std::optional<json::Uuid>>(std::nullopt),
      .selected_facility = Signal<std::optional<json::Uuid>>(std::nullopt),
      .history = Signal<std::vector<HistoryEntry>>({}),
      .opening_settings_tab = Signal<SettingsTab>(SettingsTab::General),
      .devices = Signal<DeviceList>(empty_list<models::Device>()),
      .recent_readings = Signal<std::vector<models::Reading>>({}),
      .schedules = Signal<std::vector<models::PollSchedule>>({}),
      .facilities = Signal<FacilityList>(empty_list<models::Facility>()),
      .reading_statuses = Signal<models::ReadingStatusIndex>({}),
      .scheduler_config = Signal<models::SchedulerConfig>(default_scheduler_config()),
      .scheduler_config_loaded = Signal<bool>(false),
      .scheduler_state = Signal<models::SchedulerState>(models::SchedulerState::Stopped),
      .scheduler_journal = Signal<models::SchedulerJournal>({}),
      .device_traffic = Signal<std::vector<models::DeviceTrafficDto>>({}),
      .server_status = Signal<ConnectionStatus>(ConnectionStatus::Checking),
      .background_failure = api::BackgroundFailureSignal(std::nullopt),
      .notice = NoticeSignal(std::nullopt),
      .theme_zss = std::move(theme_zss),
      .is_dark = Signal<bool>(settings.theme_is_dark()),
      .language = Signal<i18n::Language>(i18n::language_from_setting(settings.language)),
      .custom_theme = Signal<std::optional<config::CustomTheme>>(settings.custom_theme),
      .zss_overrides = Signal<config::ZssOverrides>(settings.zss_overrides.value_or(config::ZssOverrides{})),
      .saved_themes = Signal<std::vector<config::NamedTheme>>(settings.saved_themes),
      .active_theme_id = Signal<std::optional<std::string>>(settings.active_theme_id),
      .logo_variant = Signal<std::string>(settings.logo_variant),
      .search_query = Signal<std::string>(ui.search_query),
      .device_filters = Signal<config::DeviceFilters>(ui.device_filters.value_or(config::DeviceFilters{})),
      .devices_view_mode = Signal<std::size_t>(ui.devices_view_mode),
      .facilities_view_mode = Signal<std::size_t>(ui.facilities_view_mode),
      .active_server_id = Signal<std::optional<std::string>>(settings.active_server_id),
      .active_account_id = Signal<std::optional<std::string>>(active_account_of(settings)),
      .show_add_device = Signal<bool>(false),
      .show_add_facility = Signal<bool>(false),
      .show_scheduler_panel = Signal<bool>(false),
  };
  // Captures the notice signal alone. A copy of the whole context would carry the shared pointer
  // to the settings store, and the store would then keep itself alive through its own handler.
  app.settings->report_failures_to([notice = app.notice](const std::string& error) {
    const config::SaveFailureText shown = config::save_failure_text(error);
    show_notice(notice, NoticeKind::Error, shown.text_key, shown.detail);
  });
  return app;
}

}  // namespace orvel_nuv::context
