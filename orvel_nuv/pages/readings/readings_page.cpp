/*
 * Ties the readings page together: the signals made here are shared by the load effect, the
 * toolbar actions, the table and the print preview. Signal copies refer to the same value, so a
 * body captured by value in a view still sees later changes. A load writes its results into
 * signals, and the reactive views rebuild from them. The state has to exist before the effects and
 * the body that use it.
 */
#include "orvel_nuv/pages/readings/readings_page.h"

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/pages/readings/a4_preview.h"
#include "orvel_nuv/pages/readings/loader.h"
#include "orvel_nuv/pages/readings/readings_table.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::readings {

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::Reactive;

constexpr qelt2::Point PREVIEW_POSITION{100, 100};
constexpr qelt2::Size PREVIEW_SIZE{900, 1000};

// The window shares its open flag with the page state, so whoever sets that signal opens or closes
// it. The position signal is new on each page build and is not remembered.
w::overlay::FloatingWindow print_preview(const ReadingsBody& body) {
  return w::overlay::FloatingWindow("Print preview", body.state.print_preview_open,
                                    qelt2::signal::Signal(PREVIEW_POSITION), PREVIEW_SIZE)
      .with_icon("\ue873")
      .with_closable(true)
      // Cut to a smaller main window, it opens centred there, so that all of it is in view.
      .with_center_on_open(true)
      .child(Reactive::of([body] { return readings_a4_view(body); }));
}

}  // namespace

std::unique_ptr<qelt2::widget::Widget> readings_page(std::optional<json::Uuid> device, platform::PortalBus portal) {
  const auto app = qelt2::use_context<context::AppCtx>();
  const auto auth = qelt2::use_context<api::AuthCtx>();
  const ReadingsState state = load_readings_state(*app.settings, device);
  // Null means nothing has been loaded and gives the placeholder; an empty reply is non-null data
  // and gives a table with no rows.
  const ReadingsDataSignal readings_data(nullptr);
  // Starts as loaded because without a device no request is made, and a pending state would never
  // end.
  const qelt2::signal::Signal<components::load_failure::LoadState> load(components::load_failure::LoadState::loaded());
  const qelt2::signal::Signal<std::vector<models::ReadingOverride>> overrides(std::vector<models::ReadingOverride>{});
  const qelt2::signal::Signal<std::uint64_t> reload_counter(0);
  // The same counter goes into the body below, which lets the views ask for another load.
  readings_load_effect(state, reload_counter, {readings_data, overrides, load, app.language}, auth.api);
  readings_save_effect(state, app.settings);
  const ReadingsBody body{
      .actions = make_readings_actions(state, readings_data, app, std::move(portal)),
      .client = auth.api,
      .language = app.language,
      .load = load,
      .readings_data = readings_data,
      .state = state,
      .devices = app.devices,
      .facilities = app.facilities,
      .reload_counter = reload_counter,
      .notice = app.notice,
  };
  return std::make_unique<Column>(
      Column()
          .child(w::styled(w::containers::DecoratedBox(
                               Column().child(Reactive::of([body] { return readings_table(body); }))))
                     .class_("grow"))
          .child(print_preview(body)));
}

std::unique_ptr<qelt2::widget::Widget> readings_page() {
  const auto app = qelt2::use_context<context::AppCtx>();
  // With no device selected the page is still built; it sends no request and shows the no-data
  // placeholder.
  return readings_page(app.selected_device.get_untracked());
}

}  // namespace orvel_nuv::pages::readings
