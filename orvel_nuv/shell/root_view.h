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

// The two contexts of a run.
struct RootContexts {
  context::AppCtx app;
  api::AuthCtx auth;
};

// UI thread: makes both contexts, provides them to every widget built afterwards and starts the
// background tasks among the UI thread's next tasks (a window's first frame comes before them).
// The theme signal is the one the window follows; it becomes the context's.
RootContexts start_root_contexts(const config::Settings& settings, qelt2::signal::Signal<std::string> theme);

// The root widget over the contexts: the layout, rebuilt whenever somebody signs in or out.
std::unique_ptr<qelt2::widget::Widget> root_view(const api::AuthCtx& auth);

}  // namespace orvel_nuv::shell
