/*
 * Puts together the screen of the selected device: it takes the contexts, gets the state from the
 * slot, starts the search for the place when that state is new, and lays the detail view and its
 * windows side by side in one column. The view and the windows do not call each other. They share
 * signals of the state: a header button sets a flag such as `confirm_delete_open`, and the window
 * bound to that flag reacts.
 */
#include "orvel_nuv/pages/devices/detail/device_screen.h"

#include <memory>
#include <string>
#include <utility>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/context/app_ctx.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/pages/archive_calendar/summary_window.h"
#include "orvel_nuv/pages/devices/detail/detail_actions.h"
#include "orvel_nuv/pages/devices/detail/detail_view.h"
#include "orvel_nuv/pages/devices/detail/device_place_loader.h"
#include "orvel_nuv/pages/devices/detail/meta_field_dialog.h"
#include "orvel_nuv/pages/polling/polling_window.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/overlay/dialog.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/styled.h"

namespace orvel_nuv::pages::devices {
using qelt2::signal::Signal;
using components::device_looks::model_display_name;

namespace {

namespace w = qelt2::widgets;
namespace cb = components::callbacks;
using w::containers::Column;
using w::containers::Reactive;

using i18n::translated;

// The cell gathers what the deletion needs: the interface to call, the id, and the list, selection
// and notice of the application. It is shared, so all copies of the confirm callback work on the
// same guarded cell; cancelling needs only the flag.
w::overlay::Dialog delete_confirmation(const DeviceDetailState& state, i18n::Language lang) {
  auto cell = std::make_shared<qelt2::Guarded<DeleteDeviceCell>>(DeleteDeviceCell{.api = state.api,
                                                                                  .pending = state.id,
                                                                                  .devices = state.app.devices,
                                                                                  .selected = state.app.selected_device,
                                                                                  .notice = state.app.notice});
  const Signal<bool> open = state.confirm_delete_open;
  return w::overlay::confirm_dialog(translated("dialog.confirm_delete", lang),
                                    translated("dialog.confirm_delete_device", lang), open,
                                    w::Callback<>([open, cell] { confirm_delete_device(open, cell); }),
                                    w::Callback<>([open] { cancel_delete_device(open); }));
}

w::overlay::FloatingWindow add_field_window(const DeviceDetailState& state, i18n::Language lang) {
  // These are the state's own signals, so what is typed in the window stays in the state and the
  // dialog can write to the same metadata the view reads.
  const MetaFieldInputs inputs{.key = state.new_field_key,
                               .value = state.new_field_value,
                               .open = state.add_field_open,
                               .metadata = state.metadata};
  // Rebuilt when the window opens or closes, not on each typed character (that would replace
  // the inputs under the caret), so an opened window shows the texts as they now stand.
  auto body = Reactive::of([inputs, language = state.app.language] {
    // The value is dropped on purpose: the tracked read alone makes this body depend on the flag.
    inputs.open.get();
    return meta_field_dialog(language.get(), inputs);
  });
  return w::overlay::FloatingWindow(translated("dialog.add_meta_field", lang), inputs.open,
                                    Signal<qelt2::Point>(qelt2::Point{100, 100}), {400, 0})
      .with_icon("\uE145")
      .with_closable(true)
      .with_center_on_open(true)
      .with_on_close(w::Callback<>(cb::set_flag_false(inputs.open)))
      .child(std::move(body));
}

// Shown while `polling_open` is set.
w::Styled<w::overlay::FloatingWindow> polling_window(const DeviceDetailState& state) {
  return polling::polling_view({.state = state.poll,
                                .device_name = state.saved.get_untracked().name,
                                .target = {.host_text = state.host.get_untracked(),
                                           .port_text = state.port.get_untracked(),
                                           .modbus_text = state.modbus_address.get_untracked(),
                                           .device_type_text = std::string(model_display_name(state.saved.get_untracked().device_type).value_or(""))}});
}

}  // namespace

// Both contexts must be provided above this widget.
Column device_screen(const models::Device& device, Signal<std::optional<json::Uuid>> selected_device, DetailSlot& slot) {
  const auto auth = qelt2::use_context<api::AuthCtx>();
  auto app = qelt2::use_context<context::AppCtx>();
  // Must come before detail_state_for: the state is made with this `app`, and its back button and
  // delete cell use `app.selected_device`.
  app.selected_device = std::move(selected_device);
  const OpenedDetail opened = detail_state_for(slot, device, auth.api, app);
  const SharedDetailState& state = opened.state;
  // Only a newly made state is located. A later build with the state kept in the slot neither
  // repeats the lookup nor overwrites the place already found.
  if (opened.fresh) locate_device(*state, device, app.facilities.get_untracked());
  // Untracked, so this function does not depend on the language; the detail view and the add-field
  // body read it with tracking inside their own Reactive.
  const i18n::Language lang = app.language.get_untracked();
  auto content = w::styled(w::containers::DecoratedBox(
                               w::scroll::ScrollView(w::containers::Padding(
                                   16, Reactive::of([state] { return device_detail_view(state); })))))
                     .class_("grow");
  // The windows stand next to the content, outside its Reactive, so switching to edit mode or
  // changing a field does not rebuild them along with the view.
  return Column(std::move(content), delete_confirmation(*state, lang), add_field_window(*state, lang),
                polling_window(*state),
                archive_calendar::summary_window(state->id, state->saved.get_untracked().name, state->summary_open,
                                                 state->poll_data_version))
      .with_expand(true);
}

}  // namespace orvel_nuv::pages::devices
