/*
 * Builds what the whole window stands on and the widget tree over it. start_root_contexts turns
 * the settings into the two contexts, provides them and only queues start_background_tasks on the
 * UI thread; root_view then follows the signed-in user's signal from the authentication context.
 * The contexts have to exist first, because root_view takes one of them.
 */
#include "orvel_nuv/shell/root_view.h"

#include <utility>

#include "orvel_nuv/api/refresh_loop.h"
#include "orvel_nuv/api/status_ping.h"
#include "orvel_nuv/config/paths.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/context/data_results.h"
#include "orvel_nuv/shell/app_layout.h"
#include "orvel_nuv/shell/run_program.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::shell {

namespace w = qelt2::widgets;

void start_background_tasks(const context::AppCtx& app, const api::AuthCtx& auth, const config::Settings& settings) {
  // The token is the one make_auth_ctx copied from the active server's entry. Without it only the
  // sync is skipped; the ping below starts all the same.
  if (auth.api.token()) context::start_startup_sync(app, auth);
  // Both loops run for the life of the program.
  api::ping_loop(auth.api, settings.ping_interval_secs, context::server_status_applied(app));
  if (settings.refresh_interval_secs != 0) {
    api::refresh_loop(auth.api, settings.refresh_interval_secs, context::refresh_applied(app));
  }
}

api::AuthCtx make_auth_ctx(const config::ActiveServer& server) {
  api::AuthCtx auth{.api = api::ApiClient(server.url)};
  if (server.token) auth.api.set_token(server.token);
  return auth;
}

RootContexts start_root_contexts(const config::Settings& settings, qelt2::signal::Signal<std::string> theme) {
  auto tile_cache = std::make_shared<qelt2::widgets::map::TileCache>(config::tile_cache_dir());
  RootContexts made{context::make_app_ctx(settings, std::move(theme), std::move(tile_cache), config::default_config_file(),
                                          context::map_services_from_environment()),
                    make_auth_ctx(settings.active_server())};
  // The queued task below captures copies of both contexts and of the settings, since it runs
  // after this call has returned and the references passed in may be gone by then.
  qelt2::provide_context(made.app);
  qelt2::provide_context(made.auth);
  // Run once the first frame is out: the first request loads the network library, whose
  // loading would hold that frame up.
  qelt2::async_runtime::run_on_ui_thread(
      [app = made.app, auth = made.auth, settings] { start_background_tasks(app, auth, settings); });
  return made;
}

std::unique_ptr<qelt2::widget::Widget> root_view(const api::AuthCtx& auth) {
  // Captures the signal itself, not `auth`, which is a reference that need only live as long as
  // this call.
  auto layout = w::containers::Reactive::of([user = auth.current_user] {
    std::vector<std::unique_ptr<qelt2::widget::Widget>> children;
    children.push_back(app_layout(user));
    return children;
  });
  return std::make_unique<w::Styled<w::containers::DecoratedBox>>(
      w::styled(w::containers::DecoratedBox(std::move(layout))).class_("grow app-root"));
}

}  // namespace orvel_nuv::shell
