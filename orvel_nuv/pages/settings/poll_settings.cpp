/*
 * Builds two cards that talk to the server through the client they are given. The polling rows
 * read and write one shared configuration signal, and the save button sends whatever that signal
 * holds when it is clicked. Both tasks report back as text in a status signal, which a reactive
 * label turns into words.
 */
#include "orvel_nuv/pages/settings/poll_settings.h"

#include <string>
#include <utility>

#include "orvel_nuv/api/server_config_calls.h"
#include "orvel_nuv/pages/settings/poll_fields.h"
#include "orvel_nuv/pages/settings/status_labels.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/checkbox.h"
#include "qelt2/widgets/input/spin_box.h"

namespace orvel_nuv::pages::settings {

using qelt2::signal::Signal;

namespace {

namespace w = qelt2::widgets;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Reactive;
using w::containers::Row;

constexpr float SPIN_WIDTH = 160;

// Each edit notifies, so every row shows the stored value.
void edit_field(const Signal<models::PollConfig>& config, const PollField& field, double value) {
  config.update([&field, value](models::PollConfig& c) { field.set(c, value); });
}

w::WidgetPtr field_input(const Signal<models::PollConfig>& config, const PollField& field) {
  // The number is read back from the configuration rather than kept from the edit, so a retry
  // count entered as 7.9 shows as 7.
  const double value = field.value(config.get());
  // The row is captured by reference, which holds because the rows live in the static POLL_FIELDS;
  // a temporary PollField passed here would leave the callback dangling. The signal is copied into
  // the callback.
  auto on_change = [config, &field](double v) { edit_field(config, field, v); };
  if (field.checkbox)
    return w::share_widget(w::input::Checkbox(value != 0).with_on_change(
        w::Callback<bool>([on_change](bool on) { on_change(on ? 1 : 0); })));
  return w::share_widget(w::input::SpinBox(value, field.min, field.max, field.step)
                             .with_width({w::input::SpinWidth::Kind::Pixels, SPIN_WIDTH})
                             .with_on_change(w::Callback<double>(on_change)));
}

w::Styled<Row> poll_field_row(const Signal<models::PollConfig>& config, const PollField& field, i18n::Language lang) {
  Row row = Row(boxed(text_with_class(translated(field.label_key, lang), "t-secondary"), "grow")).with_gap(16).with_cross_align(CrossAlign::Center);
  row.child(field_input(config, field));
  return w::styled(std::move(row)).class_("server-info-row");
}

void on_save_poll_config(const api::ApiClient& api, const ServersTab& tab) {
  // Reads the configuration at click time, so edits made after the button was built are included.
  // The callback owns its copy of the status signal and does not depend on the tab reference.
  api::save_server_config_task(api, tab.poll_config.get_untracked(),
                               [status = tab.poll_save_status](std::string text) { status.set_anywhere(std::move(text)); });
}

Row save_row(const api::ApiClient& api, const ServersTab& tab, i18n::Language lang) {
  // Follows poll_loaded: until the server's configuration has arrived the button is disabled,
  // since a save would send the initial values over the server's own.
  auto button = Reactive::of([api, tab, lang] {
    return w::styled(w::input::Button(translated("settings.save", lang))
                         .with_disabled(!tab.poll_loaded.get())
                         .with_on_click(w::Callback<>([api, tab] { on_save_poll_config(api, tab); })))
        .class_("primary");
  });
  // Kept apart from the button, so a new status text rebuilds only the label.
  auto status = Reactive::of([status = tab.poll_save_status, lang] { return save_status_label(status.get(), lang, {}); });
  return Row(std::move(button), std::move(status)).with_gap(12).with_cross_align(CrossAlign::Center);
}

void on_rebuild_archive_status(const api::ApiClient& api, const Signal<std::string>& status) {
  // Written before the task starts, so the placeholder cannot overwrite a result.
  status.set_anywhere("...");
  api::rebuild_archive_status_task(api, [status](std::string text) { status.set_anywhere(std::move(text)); });
}

}  // namespace

Card poll_settings_card(const api::ApiClient& api, const ServersTab& tab, i18n::Language lang) {
  Column column = Column(section_title("\uE8BE", "settings.poll_settings", lang)).with_gap(16);
  // Each row has its own reactive part, but all of them read the same signal, so one edit
  // refreshes all eight.
  for (const PollField& field : POLL_FIELDS)
    column.child(Reactive::of([config = tab.poll_config, &field, lang] { return poll_field_row(config, field, lang); }));
  column.child(save_row(api, tab, lang));
  return card(std::move(column));
}

Card rebuild_card(const api::ApiClient& api, i18n::Language lang) {
  // Belongs to this card and lives on in the copies held by the button and the label. A card built
  // again starts with an empty status, unlike the save status, which is kept in the tab.
  const Signal<std::string> status{std::string()};
  auto button = w::styled(w::input::Button(translated("settings.rebuild", lang))
                              .with_icon("\uE863")
                              .with_on_click(w::Callback<>([api, status] { on_rebuild_archive_status(api, status); })))
                    .class_("primary");
  return card(Column(section_title("\uE863", "settings.rebuild_archive_status", lang),
                     text_with_class(translated("settings.rebuild_archive_status_desc", lang), "t-secondary"),
                     Row(std::move(button), Reactive::of([status, lang] { return rebuild_status_label(status.get(), lang); }))
                         .with_gap(12)
                         .with_cross_align(CrossAlign::Center))
                  .with_gap(12));
}

}  // namespace orvel_nuv::pages::settings
