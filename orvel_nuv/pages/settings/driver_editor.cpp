/*
 * Builds the modal that edits the automatic driver's configuration and moves values between its
 * signals and the server. load_driver_editor resets the signals and then fills them from the
 * server's answer; the widgets show them and write the user's changes back; Save turns them into a
 * configuration with editor_config. Copies of a DriverEditor share their values, so the callbacks
 * can hold their own copy and still change the editor the caller has. The order of writes matters
 * in one place: the URL field is rebuilt by loaded and reads the URL at that moment.
 */
#include "orvel_nuv/pages/settings/driver_editor.h"

#include <utility>

#include "orvel_nuv/api/server_config_calls.h"
#include "orvel_nuv/pages/settings/status_labels.h"
#include "orvel_nuv/pages/settings/view_parts.h"
#include "qelt2/widgets/containers/padding.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/input/tool_button.h"
#include "qelt2/widgets/text_edit/text_field.h"
#include "qelt2/widgets/visual/divider.h"
#include "qelt2/widgets/visual/icon.h"

namespace orvel_nuv::pages::settings {

using qelt2::signal::Signal;

namespace {

namespace w = qelt2::widgets;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::CrossAlign;
using w::containers::Padding;
using w::containers::Reactive;
using w::containers::Row;

// With these paddings the URL field comes to 380 - 48 - 40 = 292.
constexpr float EDITOR_WIDTH = 380;
constexpr float SPIN_WIDTH = 110;
// The URL field fills the body: the editor less the card's padding (24) and the body's (20).
constexpr float URL_FIELD_WIDTH = EDITOR_WIDTH - 2 * 24 - 2 * 20;

w::Styled<w::visual::Divider> divider() { return w::styled(w::visual::Divider()).class_("modal-divider"); }

Row editor_header(const DriverEditor& editor) {
  return Row(w::styled(w::visual::Icon("\uE8BE")).class_("t-muted").style("icon-size", StyleValue::Number{20}),
             boxed(w::styled(w::basic::Text("Orvel Automatic").with_weight(600)).style("font-size", StyleValue::Length{15}),
                   "grow"),
             w::input::ToolButton("\uE5CD", 28).with_on_click(w::Callback<>([open = editor.editor_open] {
               open.set_anywhere(false);
             })))
      .with_gap(10)
      .with_cross_align(CrossAlign::Center);
}

// A spin box row that shows its signal's value.
Reactive spin_row(std::string label, const Signal<double>& value, double min, double max, double step) {
  // The tracked read of value rebuilds the row on each change, so a number that arrives from the
  // server shows up without further wiring.
  return Reactive::of([label = std::move(label), value, min, max, step] {
    return labelled_input(label, "t-secondary", 13,
                          w::input::SpinBox(value.get(), min, max, step)
                              .with_width({w::input::SpinWidth::Kind::Pixels, SPIN_WIDTH})
                              .with_on_change(w::Callback<double>([value](double v) { value.set_anywhere(v); })));
  });
}

// Lays out the four settings, each bound to its own signal, so a load or a change in one row
// leaves the other rows alone.
Column editor_body(const DriverEditor& editor, i18n::Language lang) {
  // Rebuilt when the server's configuration arrives, not at every typed character.
  auto url = Reactive::of([editor, lang] {
    // Read for the subscription alone, its value is not used. The URL itself is read untracked
    // below, since a tracked read would replace the field, and with it the cursor, while the user
    // types.
    editor.loaded.get();
    return Column(sized_text(translated("drivers.connection_url", lang), "t-muted", 12),
                  w::text_edit::TextField(editor.connection_url.get_untracked())
                      .with_placeholder("ws://host:port")
                      .with_width({URL_FIELD_WIDTH})
                      .with_on_change(w::Callback<const std::string&>(
                          [url = editor.connection_url](const std::string& text) { url.set_anywhere(text); })))
        .with_gap(4);
  });
  auto correction = Reactive::of([flag = editor.time_correction, lang] {
    return labelled_input(translated("drivers.time_correction", lang), "t-secondary", 13,
                          w::input::Toggle(flag.get()).with_on_change(
                              w::Callback<bool>([flag](bool on) { flag.set_anywhere(on); })));
  });
  // Both spin boxes count seconds: 5 to 120 in steps of 5 for reconnecting, 10 to 3600 in steps of
  // 10 for the threshold.
  return Column(std::move(url), spin_row(translated("drivers.reconnect_interval", lang), editor.reconnect_interval, 5, 120, 5),
                std::move(correction), spin_row(translated("drivers.time_threshold", lang), editor.time_threshold, 10, 3600, 10))
      .with_gap(14);
}

Row editor_footer(const api::ApiClient& api, const DriverEditor& editor, i18n::Language lang) {
  // Follows save_status, so the label changes when a save reports back and is emptied by the next
  // load_driver_editor.
  auto status = Reactive::of([status = editor.save_status, lang] { return save_status_label(status.get(), lang, 12.0f); });
  // The configuration is put together inside the click, not when the footer is built, so it holds
  // the values of that moment.
  auto save = w::styled(w::input::Button(translated("common.save", lang)).with_on_click(w::Callback<>([api, editor] {
                    api::save_orvel_config_task(api, editor_config(editor),
                                                [status = editor.save_status](std::string text) {
                                                  status.set_anywhere(std::move(text));
                                                });
                  }))).class_("primary");
  return Row(boxed(std::move(status), "grow"), std::move(save)).with_gap(12).with_cross_align(CrossAlign::Center);
}

}  // namespace

// The reset comes first, so that values from an earlier card do not stay in the fields while the
// request is under way. During that time loaded is empty and a save falls back to driver_enabled.
void load_driver_editor(const api::ApiClient& api, const DriverEditor& editor, bool driver_enabled) {
  // A default-built editor supplies the starting values, such as 10 and 300 seconds, so they are
  // kept in the struct alone.
  const DriverEditor fresh;
  editor.connection_url.set_anywhere(fresh.connection_url.get_untracked());
  editor.reconnect_interval.set_anywhere(fresh.reconnect_interval.get_untracked());
  editor.time_correction.set_anywhere(fresh.time_correction.get_untracked());
  editor.time_threshold.set_anywhere(fresh.time_threshold.get_untracked());
  editor.save_status.set_anywhere(std::string());
  // Follows the URL, because a change of loaded makes the field read connection_url again.
  editor.loaded.set_anywhere(std::nullopt);
  editor.driver_enabled.set_anywhere(driver_enabled);
  api::orvel_config_load_task(api, [editor](models::OrvelDriverConfig config) {
    // The answer replaces whatever the fields hold by then, including text typed since the reset.
    editor.connection_url.set_anywhere(config.connection);
    editor.reconnect_interval.set_anywhere(static_cast<double>(config.reconnect_interval_secs));
    editor.time_correction.set_anywhere(config.time_correction_enabled);
    editor.time_threshold.set_anywhere(static_cast<double>(config.time_correction_threshold_secs));
    // Has to be last: it triggers the rebuild of the URL field, which must find the new URL, and
    // it moves config away, which the lines above still read.
    editor.loaded.set_anywhere(std::move(config));
  });
}

// Reads everything untracked, so calling it from a callback or a test subscribes to nothing.
models::OrvelDriverConfig editor_config(const DriverEditor& editor) {
  models::OrvelDriverConfig base;
  // Counts only while loaded is empty. With the switch off and a loaded configuration that is
  // enabled, the result is enabled.
  base.enabled = editor.driver_enabled.get_untracked();
  return api::edited_orvel_config(editor.loaded.get_untracked().value_or(base),
                                  {editor.connection_url.get_untracked(), editor.reconnect_interval.get_untracked(),
                                   editor.time_correction.get_untracked(), editor.time_threshold.get_untracked()});
}

// The portal shows the modal while editor_open is true, and both the header's button and the
// portal's own close set it to false. Closing touches no other signal, so the fields keep their
// values when the editor is opened again without a load.
w::overlay::Portal driver_editor(const api::ApiClient& api, const DriverEditor& editor, i18n::Language lang) {
  // Header and footer take a padding of 20 at the sides to line up with the body; the gap of 0
  // lets the dividers touch the parts they separate.
  auto modal = boxed(Column(Padding(0, editor_header(editor)).with_left(20).with_right(20).with_top(16).with_bottom(16), divider(),
                            Padding(20, editor_body(editor, lang)), divider(),
                            Padding(0, editor_footer(api, editor, lang)).with_left(20).with_right(20).with_top(12).with_bottom(12))
                         .with_gap(0)
                         .with_cross_align(CrossAlign::Stretch),
                     "modal-card");
  return w::overlay::Portal(editor.editor_open)
      .with_backdrop(qelt2::Color{0, 0, 0, 0.4f})
      .with_width(w::SizeSpec::px(EDITOR_WIDTH))
      .with_modal(true)
      .with_on_close(w::Callback<>([open = editor.editor_open] { open.set_anywhere(false); }))
      .child(std::move(modal));
}

}  // namespace orvel_nuv::pages::settings
