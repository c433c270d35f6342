/*
 * Builds the add-device window and its form on top of signals that outlive both. Opening state,
 * position and field texts are created or passed in once and captured by the reactive blocks, so a
 * rebuild loses nothing the user typed. Inputs write straight into the field signals, and the
 * create button hands those signals to submit_add_device. The language is read with tracking, so a
 * change rebuilds the title and the form.
 */
#include "orvel_nuv/pages/devices/add_device_dialog.h"

#include <string>
#include <string_view>
#include <utility>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "qelt2/context_provider.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/containers/decorated_box.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/styled.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::pages::devices {
using components::device_looks::collect_select_options;
using components::device_looks::collect_translated_select_options;

namespace {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Row;

constexpr float WINDOW_WIDTH = 480;
constexpr float PORT_WIDTH = 100;
constexpr float POPUP_MAX_HEIGHT = 200;

using i18n::translated;

// A label above its input.
template <class Input>
Column field_group(std::string_view label_key, i18n::Language lang, Input input) {
  auto label =
      w::styled(w::basic::Text(translated(label_key, lang))).class_("devices-count").style("font-size", StyleValue::Length{12});
  // Stretching gives the input the full width of the column, so text fields and drop-downs line
  // up.
  return Column(std::move(label), std::move(input)).with_gap(4).with_cross_align(CrossAlign::Stretch);
}

w::text_edit::TextField text_input(const AddDeviceFields::Text& text, std::string placeholder) {
  // The text is read untracked because this runs inside the form's reactive block. A tracked read
  // would rebuild the whole form at each typed character.
  return w::text_edit::TextField(text.get_untracked())
      .with_placeholder(std::move(placeholder))
      .with_on_change(w::Callback<const std::string&>(components::callbacks::set_text(text)));
}

// Only the drop-down follows the value, so a choice shows without rebuilding the dialog.
w::containers::Reactive choice_input(const AddDeviceFields::Text& value, std::vector<w::input::DropdownItem> items) {
  // The selected value is read with tracking inside this inner block, which ties the rebuild to
  // the drop-down alone. The items are captured by value because the block builds a new drop-down
  // from them each time it runs.
  return w::containers::Reactive::of([value, items = std::move(items)] {
    return w::popup::Dropdown(items)
        .with_width({100, qelt2::zss::LengthUnit::Percent})
        .with_max_height(POPUP_MAX_HEIGHT)
        .with_on_change(w::Callback<std::string>(components::callbacks::set_text(value)))
        .with_selected(value.get());
  });
}

Row address_row(const AddDeviceFields& fields, i18n::Language lang) {
  // The host takes the width left over by the fixed-width port and the gap.
  auto host = w::styled(field_group("field.host", lang, text_input(fields.host, "10.100.10.1"))).class_("grow");
  auto port =
      field_group("field.port", lang, text_input(fields.port, "9999")).with_width(w::containers::LengthSpec::px(PORT_WIDTH));
  return Row(std::move(host), std::move(port)).with_gap(8);
}

Row button_row(const AddDeviceFields& fields, const context::AppCtx& app, const api::ApiClient& api,
               i18n::Language lang) {
  // Cancelling lowers the open flag and leaves the texts alone, so they are there at the next
  // opening.
  auto cancel = w::styled(w::input::Button(translated("btn.cancel", lang))
                              .with_on_click(w::Callback<>(components::callbacks::set_flag_false(app.show_add_device))))
                    .class_("text");
  // The click does not close the window itself: submit_add_device does so once it accepts the
  // input, and a blank name leaves the window open. The captures are copies, since the click comes
  // after this function has returned.
  auto create = w::styled(w::input::Button(translated("btn.create", lang)).with_on_click(w::Callback<>([fields, app, api] {
                  submit_add_device(fields, app, api);
                }))).class_("primary");
  // The empty growing box takes the spare width and pushes both buttons to the right edge.
  return Row(w::styled(w::containers::DecoratedBox()).class_("grow"), std::move(cancel), std::move(create)).with_gap(8);
}

}  // namespace

Column add_device_form(const AddDeviceFields& fields, const context::AppCtx& app, const api::ApiClient& api) {
  // A tracked read: when this runs in the dialog's reactive block, a language change builds the
  // form again with new labels.
  const i18n::Language lang = app.language.get();
  const std::string optional = translated("field.optional", lang);
  return Column()
      .child(field_group("field.name", lang, text_input(fields.name, translated("field.name", lang))))
      .child(field_group("field.device_type", lang, choice_input(fields.model, collect_select_options())))
      .child(field_group("field.resource_type", lang,
                         choice_input(fields.resource, collect_translated_select_options(lang))))
      .child(address_row(fields, lang))
      .child(field_group("field.modbus_address", lang, text_input(fields.modbus_address, "1")))
      .child(field_group("field.serial_number", lang, text_input(fields.serial_number, optional)))
      .child(field_group("field.location", lang, text_input(fields.location, optional)))
      .child(button_row(fields, app, api, lang))
      .with_gap(12)
      .with_cross_align(CrossAlign::Stretch);
}

w::containers::Reactive add_device_dialog(qelt2::signal::Signal<bool> open) {
  // The contexts are looked up once here, while the dialog is being built, and the blocks below
  // work on the captured copies.
  const auto app = qelt2::use_context<context::AppCtx>();
  const auto api = qelt2::use_context<api::AuthCtx>().api;
  // Created outside the reactive blocks on purpose: made inside, the fields would return to their
  // defaults at each rebuild.
  const AddDeviceFields fields = AddDeviceFields::create();
  // Kept outside for the same reason, so that a rebuilt window gets the same position signal and
  // not a new one at 100, 100.
  const qelt2::signal::Signal<qelt2::Point> position(qelt2::Point{100, 100});
  return w::containers::Reactive::of([fields, app, api, open, position] {
    return w::overlay::FloatingWindow(translated("dialog.add_device", app.language.get()), open, position,
                                      {WINDOW_WIDTH, 0})
        .with_icon("\uE145")
        .with_closable(true)
        .with_center_once(true)
        .with_on_close(w::Callback<>(components::callbacks::set_flag_false(open)))
        .child(w::containers::Reactive::of([fields, app, api] { return add_device_form(fields, app, api); }));
  });
}

}  // namespace orvel_nuv::pages::devices
