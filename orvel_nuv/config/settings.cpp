#include "orvel_nuv/config/settings.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/config/new_id.h"

namespace orvel_nuv::config {
namespace {

template <typename List>
auto first_with_id(List& list, std::string_view id) -> decltype(&*list.begin()) {
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& item) { return item.id == id; });
  return found == list.end() ? nullptr : &*found;
}

// After the active entry was removed, the first remaining entry becomes active (or none).
template <typename T>
void remove_with_id(std::vector<T>& list, std::optional<std::string>& active_id, std::string_view id) {
  std::erase_if(list, [&](const T& item) { return item.id == id; });
  if (active_id == id) active_id = list.empty() ? std::nullopt : std::optional<std::string>(list.front().id);
}

}  // namespace

SavedServer* Settings::find_server(std::string_view server_id) { return first_with_id(servers, server_id); }

NamedTheme* Settings::find_active_theme() {
  return active_theme_id ? first_with_id(saved_themes, *active_theme_id) : nullptr;
}

ActiveServer Settings::active_server() const {
  const auto* server = active_server_id ? first_with_id(servers, *active_server_id) : nullptr;
  if (!server) return {std::string(DEFAULT_SERVER_URL), std::nullopt};
  const auto* account = server->active_account_id ? first_with_id(server->accounts, *server->active_account_id) : nullptr;
  return {server->url, account ? account->auth_token : std::nullopt};
}

bool Settings::theme_is_dark() const {
  if (theme == "custom" && custom_theme) return custom_theme->is_dark();
  return theme != "light";
}

void Settings::set_theme_mode(bool light) { theme = light ? "light" : "dark"; }

void Settings::forget_token(std::string_view server_id, std::string_view account_id) {
  if (auto* server = find_server(server_id))
    if (auto* account = first_with_id(server->accounts, account_id)) {
      account->auth_token.reset();
      account->sealed_token.reset();
    }
}

void Settings::set_search_query(std::string text) { ui_state.search_query = std::move(text); }

void Settings::forget_active_token() {
  auto* server = active_server_id ? find_server(*active_server_id) : nullptr;
  if (server && server->active_account_id) forget_token(server->id, *server->active_account_id);
}

void Settings::select_account(std::string_view server_id, std::string_view account_id) {
  active_server_id = std::string(server_id);
  if (auto* server = find_server(server_id)) server->active_account_id = std::string(account_id);
}

void Settings::set_language(i18n::Language lang) { language = std::string(i18n::language_code(lang)); }

void Settings::set_fullscreen(bool flag) { fullscreen = flag; }

LoginRecord Settings::remember_login(std::string_view url, std::string token, std::string_view user,
                                     std::optional<std::string> display_name) {
  auto found = std::find_if(servers.begin(), servers.end(), [&](const SavedServer& s) { return s.url == url; });
  SavedServer* server = found != servers.end() ? &*found : find_server(add_server(url, url));

  auto account = std::find_if(server->accounts.begin(), server->accounts.end(),
                              [&](const SavedAccount& a) { return a.username == user; });
  if (account != server->accounts.end()) {
    account->auth_token = std::move(token);
    account->sealed_token.reset();
    if (display_name) account->display_name = std::move(display_name);
  } else {
    server->accounts.push_back({new_id(), std::string(user), std::move(display_name), std::move(token)});
    account = std::prev(server->accounts.end());
  }
  server->active_account_id = account->id;
  active_server_id = server->id;
  return {server->id, account->id};
}

void Settings::set_poll_show_hex(bool flag) { ui_state.poll_show_hex = flag; }

std::string Settings::add_server(std::string_view name, std::string_view url) {
  auto id = new_id();
  servers.push_back({id, std::string(name.empty() ? url : name), std::string(url), {}, std::nullopt});
  return id;
}

void Settings::remove_server(std::string_view server_id) { remove_with_id(servers, active_server_id, server_id); }

void Settings::set_logo_variant(std::string name) { logo_variant = std::move(name); }

void Settings::set_refresh_interval(std::uint64_t secs) { refresh_interval_secs = secs; }

void Settings::store_gallery(std::vector<NamedTheme> themes, std::optional<std::string> active_id) {
  saved_themes = std::move(themes);
  active_theme_id = std::move(active_id);
}

void Settings::store_saved_themes(std::vector<NamedTheme> themes) { saved_themes = std::move(themes); }

void Settings::store_gallery_and_apply(std::vector<NamedTheme> themes, std::string id, CustomTheme colours,
                                       const ZssOverrides& overrides) {
  saved_themes = std::move(themes);
  apply_theme(std::move(colours), overrides, std::move(id));
}

void Settings::apply_named_theme(const NamedTheme& named) { apply_theme(named.theme, named.overrides, named.id); }

void Settings::apply_theme(CustomTheme colours, const ZssOverrides& overrides, std::string id) {
  theme = "custom";
  custom_theme = std::move(colours);
  zss_overrides = normalized(overrides);
  active_theme_id = std::move(id);
}

void Settings::set_facilities_view_mode(std::size_t mode) { ui_state.facilities_view_mode = mode; }

void Settings::set_device_filters(std::optional<DeviceFilters> filters, std::size_t mode) {
  ui_state.device_filters = std::move(filters);
  ui_state.devices_view_mode = mode;
}

void Settings::select_server(std::string_view server_id) { active_server_id = std::string(server_id); }

void Settings::remove_account(std::string_view server_id, std::string_view account_id) {
  if (auto* server = find_server(server_id)) remove_with_id(server->accounts, server->active_account_id, account_id);
}

void Settings::set_minimize_to_tray(bool flag) { minimize_to_tray = flag; }

void Settings::reset_theme(std::string base) {
  theme = std::move(base);
  custom_theme.reset();
}

void Settings::save_custom_theme(std::optional<CustomTheme> colours, const ZssOverrides& overrides) {
  theme = "custom";
  custom_theme = colours;
  zss_overrides = normalized(overrides);
  if (auto* active = find_active_theme()) {
    if (colours) active->theme = std::move(*colours);
    active->overrides = overrides;
  }
}

void Settings::set_overrides(const ZssOverrides& overrides) {
  zss_overrides = normalized(overrides);
  if (auto* active = find_active_theme()) active->overrides = overrides;
}

}  // namespace orvel_nuv::config
