#pragma once

// The window's root: makes the application and the authentication contexts, provides them to
// the whole tree, starts the server connection's background work and shows the layout.

#include <memory>
#include <string>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/config/settings.h"
#include "orvel_nuv/context/app_ctx.h"
#include "qelt2/signal/signal.h"
#include "qelt2/widget/widget.h"

namespace orvel_nuv::shell {

// The client of the active server, holding its saved token when there is one; nobody signed in.
api::AuthCtx make_auth_ctx(const config::ActiveServer& server);

// The start-up sync when a token is saved, the status ping, and the refresh loop unless its
// interval is 0; each hands its results to the context on the UI thread.
void start_background_tasks(const context::AppCtx& app, const api::AuthCtx& auth, const config::Settings& settings);

// UI thread. The theme signal is the one the window follows; it becomes the context's theme.
std::unique_ptr<qelt2::widget::Widget> root_view(const config::Settings& settings,
                                                 qelt2::signal::Signal<std::string> theme);

}  // namespace orvel_nuv::shell
