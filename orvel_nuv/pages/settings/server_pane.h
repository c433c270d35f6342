#pragma once

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/language.h"
#include "orvel_nuv/pages/settings/servers_tab_state.h"
#include "qelt2/widgets/containers/row_column.h"

namespace orvel_nuv::pages::settings {

// The selected server: its header and accounts, then either a card asking to connect or the
// sections of the server in use.
qelt2::widgets::containers::Column server_settings_tab(const api::AuthCtx& auth, const context::AppCtx& app,
                                                       const ServersTab& tab, i18n::Language lang);

}  // namespace orvel_nuv::pages::settings
