#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/config/device_filters.h"
#include "orvel_nuv/config/theme_records.h"
#include "orvel_nuv/i18n/language.h"

namespace orvel_nuv::config {

// The address used when no saved server is active.
inline constexpr std::string_view DEFAULT_SERVER_URL = "http://localhost:20070";

struct SavedAccount {
  std::string id;
  std::string username;
  std::optional<std::string> display_name;
  // Plain in memory; protected whenever it is written.
  std::optional<std::string> auth_token;
  // The stored form of a token that could not be opened in this run (its key was not
  // available): written back unchanged, so the login returns with the key. Not read from JSON.
  std::optional<std::string> sealed_token = std::nullopt;

  bool operator==(const SavedAccount&) const = default;
  static const json::RecordTable<SavedAccount>& json_table();
};

struct SavedServer {
  std::string id;
  std::string name;
  std::string url;
  std::vector<SavedAccount> accounts;
  std::optional<std::string> active_account_id;

  bool operator==(const SavedServer&) const = default;
  static const json::RecordTable<SavedServer>& json_table();
};

// What the pages remember between runs. A default-made value is the empty state (an empty
// preset, not "month"), which a file without `ui_state` gets.
struct UiState {
  std::string search_query;
  std::optional<DeviceFilters> device_filters;
  std::size_t devices_view_mode = 0;
  std::size_t facilities_view_mode = 0;
  bool poll_show_hex = false;
  std::size_t readings_data_type = 0;
  std::string readings_preset;
  bool readings_page_layout_a4 = false;

  bool operator==(const UiState&) const = default;
};

struct DashboardSettings {
  std::uint64_t stale_threshold_sec = 3600;
  std::uint64_t fault_window_sec = 86400;
  std::uint64_t events_window_sec = 10;

  bool operator==(const DashboardSettings&) const = default;
  static const json::RecordTable<DashboardSettings>& json_table();
};

// The address of the server in use and the saved token of its active account.
struct ActiveServer {
  std::string url;
  std::optional<std::string> token;

  bool operator==(const ActiveServer&) const = default;
};

// The saved server and account that a successful login was recorded under.
struct LoginRecord {
  std::string server_id;
  std::string account_id;
};

// The whole configuration file. A default-made value is the configuration used when there is
// no usable file.
struct Settings {
  std::string theme = "dark";
  std::string language = "ru";
  std::uint64_t ping_interval_secs = 60;
  std::uint64_t refresh_interval_secs = 0;
  std::optional<CustomTheme> custom_theme;
  std::optional<ZssOverrides> zss_overrides;
  std::vector<NamedTheme> saved_themes;
  std::optional<std::string> active_theme_id;
  UiState ui_state;
  std::string logo_variant = "ubo";
  DashboardSettings dashboard;
  bool fullscreen = false;
  bool minimize_to_tray = true;
  std::vector<SavedServer> servers;
  std::optional<std::string> active_server_id;
  // Keys of the older single-server file: read for the migration, never written.
  std::optional<std::string> server_url;
  std::optional<std::string> auth_token;
  std::optional<std::string> username;

  bool operator==(const Settings&) const = default;

  ActiveServer active_server() const;
  // Whether the theme in force draws on a dark background; a custom theme says so by its base.
  bool theme_is_dark() const;

  // The changes the pages make, each applied inside `config::update`.
  void set_theme_mode(bool light);
  void forget_token(std::string_view server_id, std::string_view account_id);
  void set_search_query(std::string text);
  void forget_active_token();
  void select_account(std::string_view server_id, std::string_view account_id);
  void set_language(i18n::Language language);
  void set_fullscreen(bool flag);
  // The caller sets the active-server and active-account signals from the result while it
  // still holds the lock, before the save.
  LoginRecord remember_login(std::string_view url, std::string token, std::string_view username,
                             std::optional<std::string> display_name);
  void set_poll_show_hex(bool flag);
  std::string add_server(std::string_view name, std::string_view url);
  void remove_server(std::string_view server_id);
  void set_logo_variant(std::string name);
  void set_refresh_interval(std::uint64_t secs);
  void store_gallery(std::vector<NamedTheme> themes, std::optional<std::string> active_id);
  void store_saved_themes(std::vector<NamedTheme> themes);
  void store_gallery_and_apply(std::vector<NamedTheme> themes, std::string id, CustomTheme colours,
                               const ZssOverrides& overrides);
  void apply_named_theme(const NamedTheme& theme);
  void apply_theme(CustomTheme colours, const ZssOverrides& overrides, std::string id);
  void set_facilities_view_mode(std::size_t mode);
  void set_device_filters(std::optional<DeviceFilters> filters, std::size_t mode);
  void select_server(std::string_view server_id);
  void remove_account(std::string_view server_id, std::string_view account_id);
  void set_minimize_to_tray(bool flag);
  void reset_theme(std::string base);
  void save_custom_theme(std::optional<CustomTheme> colours, const ZssOverrides& overrides);
  void set_overrides(const ZssOverrides& overrides);

  SavedServer* find_server(std::string_view server_id);
  NamedTheme* find_active_theme();
};

}  // namespace orvel_nuv::config
