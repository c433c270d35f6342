/*
 * Chooses between the login background and the full application frame by whether there is a
 * session. The frame sets the sidebar beside a column of header, routed page and status bar, and
 * also holds the dialogs and the scheduler toggle. What opens those comes from the application
 * context, which is handed to each as its own member.
 */
#include "orvel_nuv/shell/app_layout.h"

#include <utility>

#include "orvel_nuv/components/header/header.h"
#include "orvel_nuv/components/sidebar/sidebar.h"
#include "orvel_nuv/components/status_bar/status_bar.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/devices/add_device_dialog.h"
#include "orvel_nuv/pages/facilities/add_facility_dialog.h"
#include "orvel_nuv/pages/login/login_background.h"
#include "orvel_nuv/pages/scheduler_window/scheduler_window.h"
#include "orvel_nuv/shell/routes.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::shell {

namespace {

namespace w = qelt2::widgets;
using GrowBox = w::Styled<w::containers::DecoratedBox>;

// Wrapping any child gives the same type, so the login and the frame branches can both be returned
// as one kind of widget.
template <class W>
GrowBox grow_box(W child) {
  return w::styled(w::containers::DecoratedBox().child(std::move(child))).class_("grow");
}

GrowBox frame(const context::AppCtx& app) {
  // The page has its own "content-area" box inside a "grow" box, so the two classes style
  // different widgets.
  auto content = w::styled(w::containers::DecoratedBox().child(w::routing::RouterView(app.router, page_routes())))
                     .class_("content-area");
  auto column = w::containers::Column()
                    .child(components::header::app_header())
                    .child(grow_box(std::move(content)))
                    .child(components::status_bar::status_bar());
  // The dialogs and the toggle are children of the row beside the page, outside the router, so a
  // change of route does not replace them.
  return grow_box(w::containers::Row()
                      .child(components::sidebar::app_sidebar())
                      .child(grow_box(std::move(column)))
                      .child(pages::devices::add_device_dialog(app.show_add_device))
                      .child(pages::facilities::add_facility_dialog(app.show_add_facility))
                      .child(pages::scheduler_window::scheduler_control_toggle(app.show_scheduler_panel)));
}

}  // namespace

std::unique_ptr<qelt2::widget::Widget> app_layout(
    const qelt2::signal::Signal<std::optional<api::Session>>& current_user) {
  // Without a session the function returns here, so the application context is looked up only when
  // there is a user.
  if (!current_user.get()) return std::make_unique<GrowBox>(grow_box(pages::login::login_background()));
  return std::make_unique<GrowBox>(frame(qelt2::use_context<context::AppCtx>()));
}

}  // namespace orvel_nuv::shell
