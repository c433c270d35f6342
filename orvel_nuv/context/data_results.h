#pragma once

// What the data loads, the ping and the refresh hand to the UI thread, applied to the context;
// each load also reports its outcome to the context's background failure.

#include <functional>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/api/data_loads.h"
#include "orvel_nuv/api/live_events.h"
#include "orvel_nuv/api/refresh_loop.h"
#include "orvel_nuv/api/startup_sync.h"
#include "orvel_nuv/api/status_ping.h"
#include "orvel_nuv/context/app_ctx.h"

namespace orvel_nuv::context {

// The signals of the context that the live listener keeps current; a session that the server
// refuses on the way ends as `end_refused_session` ends it.
api::LiveSignals live_signals(const AppCtx& ctx, const api::AuthCtx& auth);

// The server refused the token of the running session: the token is forgotten, in the client and
// in the saved account, and the login page shows why.
void end_refused_session(const AppCtx& ctx, const api::AuthCtx& auth);

// The start-up sync's result: the confirmed session, every data list, the scheduler
// configuration when one was loaded; then the login's live listener starts. A check that failed
// without refusing the token is logged and kept for the login layer.
api::StartupHandler startup_sync_applied(AppCtx ctx, api::AuthCtx auth,
                                         api::LiveListenerSlot& listener = api::live_listener());

// The check of the active account's saved token and the start-up sync, applied as above.
void start_startup_sync(const AppCtx& ctx, const api::AuthCtx& auth);

// The preload after a login: devices, facilities, schedules, recent readings, the scheduler
// configuration when one was loaded; then the login's live listener starts, always.
api::LoadedHandler preload_applied(AppCtx ctx, api::AuthCtx auth,
                                   api::LiveListenerSlot& listener = api::live_listener());

// The reload after a switch of account or server: devices, facilities, schedules, the scheduler
// configuration when one was loaded. The listener of the login before the switch is replaced by
// one for the switched login, so that there is still exactly one.
api::LoadedHandler data_reloaded(AppCtx ctx, api::AuthCtx auth,
                                 api::LiveListenerSlot& listener = api::live_listener());

// A new device list.
std::function<void(std::vector<models::Device>)> device_list_applied(AppCtx ctx);

// The refresh loop's lists and the outcome of each pass.
api::RefreshHandlers refresh_applied(AppCtx ctx);

// The ping's answer as the status bar shows it.
api::PingHandler server_status_applied(AppCtx ctx);

}  // namespace orvel_nuv::context
