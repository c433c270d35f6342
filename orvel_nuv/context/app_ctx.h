#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "orvel_nuv/api/background_failure.h"
#include "orvel_nuv/api/connection_status.h"
#include "orvel_nuv/api/geocoder.h"
#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/config/shared_settings.h"
#include "orvel_nuv/context/history_entry.h"
#include "orvel_nuv/context/map_services.h"
#include "orvel_nuv/context/notice.h"
#include "orvel_nuv/context/pages.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/uuid.h"
#include "orvel_nuv/models/codes.h"
#include "orvel_nuv/models/device.h"
#include "orvel_nuv/models/device_traffic.h"
#include "orvel_nuv/models/facility.h"
#include "orvel_nuv/models/lists.h"
#include "orvel_nuv/models/poll_schedule.h"
#include "orvel_nuv/models/reading.h"
#include "orvel_nuv/models/reading_status_index.h"
#include "orvel_nuv/models/scheduler_config.h"
#include "orvel_nuv/models/scheduler_log_entry.h"
#include "orvel_nuv/models/scheduler_status.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widgets/map/tile_cache.h"
#include "qelt2/widgets/map/tile_provider.h"
#include "qelt2/widgets/routing/router.h"

namespace orvel_nuv::context {

using ConnectionStatus = api::ConnectionStatus;

using DeviceList = models::DeviceList;
using FacilityList = models::FacilityList;

// Navigation, the shared data lists and the configuration-backed choices of the whole window;
// made once by the root view and reached with `use_context<AppCtx>()`. Copies share everything.
struct AppCtx {
  qelt2::widgets::routing::SharedRouter router;
  std::shared_ptr<config::SharedSettings> settings;
  std::shared_ptr<qelt2::widgets::map::TileCache> tile_cache;
  // The street map of every map view, and the one address search of the program: the search
  // service allows a request a second, which only a single shared geocoder can keep to.
  qelt2::widgets::map::TileProvider tile_provider;
  std::shared_ptr<api::Geocoder> geocoder;

  qelt2::signal::Signal<std::size_t> current_tab;
  qelt2::signal::Signal<std::string> current_page;
  qelt2::signal::Signal<std::optional<json::Uuid>> selected_device;
  qelt2::signal::Signal<std::optional<json::Uuid>> selected_facility;
  qelt2::signal::Signal<std::vector<HistoryEntry>> history;
  // The tab the settings page opens on next (see `open_settings`).
  qelt2::signal::Signal<SettingsTab> opening_settings_tab;

  qelt2::signal::Signal<DeviceList> devices;
  qelt2::signal::Signal<std::vector<models::Reading>> recent_readings;
  qelt2::signal::Signal<std::vector<models::PollSchedule>> schedules;
  qelt2::signal::Signal<FacilityList> facilities;
  qelt2::signal::Signal<models::ReadingStatusIndex> reading_statuses;
  // Placeholder values until `scheduler_config_loaded` says the server's arrived.
  qelt2::signal::Signal<models::SchedulerConfig> scheduler_config;
  qelt2::signal::Signal<bool> scheduler_config_loaded;
  qelt2::signal::Signal<models::SchedulerState> scheduler_state;
  // Newest first.
  qelt2::signal::Signal<models::SchedulerJournal> scheduler_journal;
  qelt2::signal::Signal<std::vector<models::DeviceTrafficDto>> device_traffic;
  qelt2::signal::Signal<ConnectionStatus> server_status;
  // The newest failure of a background load, shown by the status bar; none at start.
  api::BackgroundFailureSignal background_failure;
  // The message for the user that the status bar shows (see `show_notice`); none at start.
  NoticeSignal notice;

  qelt2::signal::Signal<std::string> theme_zss;
  qelt2::signal::Signal<bool> is_dark;
  qelt2::signal::Signal<i18n::Language> language;
  qelt2::signal::Signal<std::optional<config::CustomTheme>> custom_theme;
  qelt2::signal::Signal<config::ZssOverrides> zss_overrides;
  qelt2::signal::Signal<std::vector<config::NamedTheme>> saved_themes;
  qelt2::signal::Signal<std::optional<std::string>> active_theme_id;
  qelt2::signal::Signal<std::string> logo_variant;

  qelt2::signal::Signal<std::string> search_query;
  qelt2::signal::Signal<config::DeviceFilters> device_filters;
  qelt2::signal::Signal<std::size_t> devices_view_mode;
  qelt2::signal::Signal<std::size_t> facilities_view_mode;
  qelt2::signal::Signal<std::optional<std::string>> active_server_id;
  qelt2::signal::Signal<std::optional<std::string>> active_account_id;

  qelt2::signal::Signal<bool> show_add_device;
  qelt2::signal::Signal<bool> show_add_facility;
  qelt2::signal::Signal<bool> show_scheduler_panel;
};

// The context's signals with their starting values, on the calling (UI) thread: the choices
// from `settings`, the lists empty, "dashboard" shown. The settings store gets its own copy.
AppCtx make_app_ctx(const config::Settings& settings, qelt2::signal::Signal<std::string> theme_zss,
                    std::shared_ptr<qelt2::widgets::map::TileCache> tile_cache,
                    config::ConfigFile file = config::default_config_file(), const MapServices& map_services = {});

// The account that the saved active server has chosen, if that server is still saved.
std::optional<std::string> active_account_of(const config::Settings& settings);

}  // namespace orvel_nuv::context
