#pragma once

// The pop-up menu of the navigation history, newest first, with an item that clears it.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "orvel_nuv/components/header/menu_toggle.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/history_entry.h"
#include "qelt2/widgets/popup/popup_menu.h"

namespace orvel_nuv::components::breadcrumb {

std::vector<qelt2::widgets::popup::MenuItem> history_menu_items(const std::vector<context::HistoryEntry>& history,
                                                                i18n::Language lang);

// The history index of an item id "hist:{index}": digits only after an optional "+", and a
// value that fits; none for anything else.
std::optional<std::size_t> history_index(std::string_view id);

// The menu's selection handler: closes the menu, then clears the history or shows the entry.
void on_history_menu(const context::AppCtx& ctx, const qelt2::signal::Signal<bool>& menu_open, std::string_view id);

// Reads `language`, the open flag and `history` with tracking.
qelt2::widgets::popup::PopupMenu history_menu(const context::AppCtx& ctx, qelt2::signal::Signal<i18n::Language> language,
                                              header::PopupSignals menu);

}  // namespace orvel_nuv::components::breadcrumb
