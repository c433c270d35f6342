#pragma once

// The breadcrumb of where the user is (the dashboard, the current page and the selected
// device) and the button of the history menu, at the header's leading edge.

#include <string>
#include <vector>

#include "orvel_nuv/components/header/menu_toggle.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/history_entry.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::components::breadcrumb {

// The crumbs for the page shown, each with its place in the rail (which depends on whether the
// rail shows the administration entry); reads `selected_device` and `devices` with tracking.
std::vector<context::HistoryEntry> crumbs(const context::AppCtx& ctx, i18n::Language lang, const std::string& page,
                                          bool admin);

// Shows the clicked crumb's place again; an index past the crumbs does nothing.
void on_crumb(const context::AppCtx& ctx, const std::vector<context::HistoryEntry>& shown, std::size_t index);

// Reads `language`, `current_page`, `selected_device`, `devices` and `history` with tracking.
qelt2::widgets::containers::Row breadcrumb_bar(const context::AppCtx& ctx, bool admin, header::PopupSignals history_menu);

}  // namespace orvel_nuv::components::breadcrumb
