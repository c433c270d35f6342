/*
 * Runs the application from start to end: style, event loop, single-instance check, quit signals,
 * then the handler inside the loop. The loop is created early because the instance check and the
 * signals both need its proxy.
 */
#include <memory>

#include "qelt2/app/builder.h"
#include "qelt2/app/event_loop.h"
#include "qelt2/app/handler/app_handler.h"
#include "qelt2/app/handler/style_choice.h"
#include "qelt2/app/quit_signals.h"
#include "qelt2/app/single_instance.h"
#include "qelt2/core/fatal.h"

namespace qelt2::app {

void AppBuilder::run(RootView root_view) && {
  auto shared_root = std::make_shared<RootView>(std::move(root_view));
  handler::InitialStyle style = handler::initial_style(config);
  expected<EventLoop, std::string> loop = EventLoop::create();
  if (!loop) fatal("Failed to create event loop: " + loop.error());
  EventLoopProxy proxy = loop->create_proxy();
  std::optional<SingleInstanceGuard> guard;
  if (config.app_id) {
    SingleInstanceCheck check = check_single_instance(*config.app_id, proxy);
    // Leaves before the signal handlers and the application handler exist.
    if (check.exit_now) return;
    guard = std::move(check.guard);
  }
  exit_loop_on_quit_signals(proxy);
  // Moves `config` away, so the style and the app id have to be read before this.
  auto app = std::make_unique<handler::AppHandler>(std::move(config), shared_root, std::move(style.engine), style.dark);
  app->attach(std::move(proxy), std::move(guard));
  std::optional<std::string> error = loop->run(*app);
  if (error) fatal("Event loop error: " + *error);
  // The handler's window and GL context go before the window system is shut down.
  app.reset();
}

}  // namespace qelt2::app
