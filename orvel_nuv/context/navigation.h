#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/history_entry.h"
#include "orvel_nuv/context/pages.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/json/uuid.h"

namespace orvel_nuv::context {

// The most entries the history keeps; the oldest go first.
inline constexpr std::size_t HISTORY_LIMIT = 30;

// The page-changing operations of the window; UI thread only.

// Shows a page without touching the history or the selection.
void set_page(const AppCtx& ctx, std::string_view page, std::size_t tab);
// Clears the selection, shows the page and records it.
void navigate(const AppCtx& ctx, std::string_view page, std::size_t tab);
// Shows an entry's page again with its selection; the history stays as it is.
void go_to_history_entry(const AppCtx& ctx, const HistoryEntry& entry);
void clear_history(const AppCtx& ctx);
// Selects the device and shows its readings.
void open_readings_for_device(const AppCtx& ctx, const json::Uuid& device, std::string_view device_name);
// Selects a device on the devices page and records it.
void open_device(const AppCtx& ctx, const json::Uuid& device);

// Records and shows the settings page, which opens on `tab` this once.
void open_settings(const AppCtx& ctx, SettingsTab tab, bool admin);
// The tab the settings page opens on; taking it leaves the general tab for the next opening.
SettingsTab take_settings_tab(const AppCtx& ctx);

// Records an entry: a repeat of the last entry (same page and selection) replaces its label,
// icon and tab instead of adding one.
void push_history(const AppCtx& ctx, HistoryEntry entry);

// The page's translated title (the id itself for pages without one) and its icon glyph.
std::string page_title(std::string_view page, i18n::Language lang);
std::string page_icon(std::string_view page);

}  // namespace orvel_nuv::context
