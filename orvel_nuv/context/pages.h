#pragma once

// The pages of the content area, listed once: the routes, the sidebar, the breadcrumb, the
// history and the account menu all read this table.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel_nuv::context {

enum class PageId : std::uint8_t { Dashboard, Facilities, Devices, Readings, Schedules, Admin, Settings };

struct PageInfo {
  PageId page;
  // The route path, also the page's key in the history.
  std::string_view id;
  // Empty: the page's title is its id.
  std::string_view title_key;
  // The page's own icon, in the breadcrumb and the history.
  std::string_view icon;
  // Its entry's icon in the rail.
  std::string_view rail_icon;
};

// In rail order: the list entries, the administration entry last among them, then the settings
// icon below the list.
inline constexpr std::array<PageInfo, 7> PAGES{{
    {PageId::Dashboard, "dashboard", "page.dashboard", "\uE871", "\uE871"},
    {PageId::Facilities, "facilities", "page.facilities", "\uE7F1", "\uE7F1"},
    {PageId::Devices, "devices", "page.devices", "\uE1B1", "\uE1B1"},
    {PageId::Readings, "readings", "page.readings", "\uE6E1", "\uE6E1"},
    {PageId::Schedules, "schedules", "page.schedules", "\uE8B5", "\uE8B5"},
    {PageId::Admin, "admin", "", "\uE88E", "\uEA67"},
    {PageId::Settings, "settings", "page.settings", "\uE8B8", "\uE8B8"},
}};

// The icon of an id that names no page.
inline constexpr std::string_view OTHER_PAGE_ICON = "\uE88E";

const PageInfo& page_info(PageId page);
const PageInfo* find_page(std::string_view id);

// The rail's list: every page but the settings, the administration entry only when shown.
std::size_t sidebar_page_count(bool admin);
std::optional<PageId> sidebar_page(bool admin, std::size_t index);
// The page's place in the rail, which `AppCtx::current_tab` holds: the settings icon comes right
// after the list; a page the rail does not show (or an unknown id) has a place past every entry.
std::size_t sidebar_index(PageId page, bool admin);
std::size_t sidebar_index(std::string_view id, bool admin);
inline constexpr std::size_t NOT_IN_SIDEBAR = 99;

// The tabs of the settings page, in the order of its navigation list.
enum class SettingsTab : std::uint8_t { General, Appearance, About, Servers };

}  // namespace orvel_nuv::context
