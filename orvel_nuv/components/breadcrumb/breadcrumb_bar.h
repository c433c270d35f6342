#pragma once

// The breadcrumb of where the user is (the dashboard, the current page and the selected
// device) and the button of the history menu, at the header's leading edge.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "orvel_nuv/components/header/menu_toggle.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/history_entry.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::components::breadcrumb {

// The sidebar index a page's crumb restores: 0 for the dashboard, "admin" and unknown pages.
std::size_t crumb_tab(std::string_view page);

// The crumbs for the page shown; reads `selected_device` and `devices` with tracking.
std::vector<context::HistoryEntry> crumbs(const context::AppCtx& ctx, i18n::Language lang, const std::string& page);

// Shows the clicked crumb's place again; an index past the crumbs does nothing.
void on_crumb(const context::AppCtx& ctx, const std::vector<context::HistoryEntry>& shown, std::size_t index);

// Reads `language`, `current_page`, `selected_device`, `devices` and `history` with tracking.
qelt2::widgets::containers::Row breadcrumb_bar(const context::AppCtx& ctx, qelt2::signal::Signal<i18n::Language> language,
                                               qelt2::signal::Signal<std::string> current_page,
                                               header::PopupSignals history_menu);

}  // namespace orvel_nuv::components::breadcrumb
