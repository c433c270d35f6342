/*
 * Changes the window's page, selection and history through the signals of the context. Every page
 * change ends in `set_page`, which keeps the tab, the page and the router in step, while new
 * history entries go through `push_history`, which merges repeats and holds the limit. Going back
 * to an entry uses the first without the second, so the history is not rewritten by walking
 * through it.
 */
#include "orvel_nuv/context/navigation.h"

#include <algorithm>
#include <utility>

#include "orvel_nuv/context/pages.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/models/device_texts.h"
#include "qelt2/core/log.h"

namespace orvel_nuv::context {

namespace {

constexpr std::string_view LOG_TARGET = "orvel_nuv::context";

// The entries above the administration entry keep their place in the rail whether it shows or not.
std::size_t list_index(PageId page) { return sidebar_index(page, false); }

// An entry holds one id without saying whether it is a device or a facility; its page decides, and
// for another page the result clears that selection.
std::optional<json::Uuid> selection_for(const HistoryEntry& entry, std::string_view page) {
  return entry.page == page ? entry.selected : std::nullopt;
}

}  // namespace

void set_page(const AppCtx& ctx, std::string_view page, std::size_t tab) {
  qelt2::log::logger(LOG_TARGET).info("Навигация: route={}, idx={}", page, tab);
  ctx.current_tab.set_anywhere(tab);
  ctx.current_page.set_anywhere(std::string(page));
  ctx.router->lock()->navigate(page);
}

void navigate(const AppCtx& ctx, std::string_view page, std::size_t tab) {
  // Cleared before the page changes, so that the new page does not start with the old selection.
  ctx.selected_device.set_anywhere(std::nullopt);
  ctx.selected_facility.set_anywhere(std::nullopt);
  set_page(ctx, page, tab);
  const i18n::Language lang = ctx.language.get_untracked();
  push_history(ctx, HistoryEntry{std::string(page), page_title(page, lang), page_icon(page), tab, std::nullopt});
}

void push_history(const AppCtx& ctx, HistoryEntry entry) {
  ctx.history.update([&](std::vector<HistoryEntry>& history) {
    // Only the last entry is compared, so devices, dashboard, devices stays three entries.
    if (!history.empty() && history.back().page == entry.page && history.back().selected == entry.selected) {
      HistoryEntry& last = history.back();
      last.label = std::move(entry.label);
      last.icon = std::move(entry.icon);
      last.tab = entry.tab;
      return;
    }
    history.push_back(std::move(entry));
    // Drops from the front: with 31 entries the end minus 30 is the second one, so just the oldest
    // goes.
    if (history.size() > HISTORY_LIMIT)
      history.erase(history.begin(), history.end() - static_cast<std::ptrdiff_t>(HISTORY_LIMIT));
  });
}

void go_to_history_entry(const AppCtx& ctx, const HistoryEntry& entry) {
  set_page(ctx, entry.page, entry.tab);
  ctx.selected_device.set_anywhere(selection_for(entry, "devices"));
  ctx.selected_facility.set_anywhere(selection_for(entry, "facilities"));
}

void clear_history(const AppCtx& ctx) { ctx.history.set_anywhere({}); }

void open_readings_for_device(const AppCtx& ctx, const json::Uuid& device, std::string_view device_name) {
  const i18n::Language lang = ctx.language.get_untracked();
  // Only the device is selected; unlike `navigate`, this leaves the facility selection as it was.
  ctx.selected_device.set_anywhere(device);
  set_page(ctx, "readings", list_index(PageId::Readings));
  std::string label = std::string(i18n::translate("btn.readings", lang)) + " — " + std::string(device_name);
  push_history(ctx, HistoryEntry{"readings", std::move(label), page_icon("readings"), list_index(PageId::Readings), device});
}

void open_device(const AppCtx& ctx, const json::Uuid& device) {
  const DeviceList devices = ctx.devices.get_untracked();
  auto found = std::ranges::find(*devices, device, &models::Device::id);
  // A device missing from the current list has no label to record, so it is selected without a
  // history entry.
  if (found != devices->end())
    push_history(ctx, HistoryEntry{"devices", models::device_history_label(*found), page_icon("devices"),
                                    list_index(PageId::Devices), device});
  ctx.selected_device.set_anywhere(device);
}

void open_settings(const AppCtx& ctx, SettingsTab tab, bool admin) {
  // Set before the page is shown, so that the page finds the tab when it takes it.
  ctx.opening_settings_tab.set_anywhere(tab);
  navigate(ctx, page_info(PageId::Settings).id, sidebar_index(PageId::Settings, admin));
}

SettingsTab take_settings_tab(const AppCtx& ctx) {
  const SettingsTab tab = ctx.opening_settings_tab.get_untracked();
  ctx.opening_settings_tab.set_anywhere(SettingsTab::General);
  return tab;
}

std::string page_title(std::string_view page, i18n::Language lang) {
  const PageInfo* info = find_page(page);
  // Covers unknown pages as well as known ones that have no title key.
  if (info == nullptr || info->title_key.empty()) return std::string(page);
  return std::string(i18n::translate(info->title_key, lang));
}

std::string page_icon(std::string_view page) {
  const PageInfo* info = find_page(page);
  return std::string(info == nullptr ? OTHER_PAGE_ICON : info->icon);
}

}  // namespace orvel_nuv::context
