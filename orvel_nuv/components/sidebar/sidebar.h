#pragma once

#include <cstddef>
#include <optional>

#include "orvel_nuv/api/session.h"
#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/widgets/child_widgets.h"

namespace orvel_nuv::components::sidebar {

// The navigation rail at the left of the application frame; takes both contexts.
qelt2::widgets::WidgetPtr app_sidebar();

// The administration entry is shown to an account that may read users, roles or the journal.
bool shows_admin_entry(const std::optional<api::Session>& user);

// A click on a list entry: navigates to its page; an index past the list does nothing.
void on_sidebar_item(const context::AppCtx& ctx, bool admin, std::size_t index);
// The settings icon shows the settings without recording history or clearing the selection.
void open_settings_from_sidebar(const context::AppCtx& ctx, bool admin);

}  // namespace orvel_nuv::components::sidebar
