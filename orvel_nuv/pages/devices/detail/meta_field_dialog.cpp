/*
 * Builds the body of the add-field window over a set of signals and turns the two typed texts into
 * one metadata entry. The inputs write to the key and value signals, and the add button passes the
 * same signals to add_meta_entry. The cancel handler is given only the open flag, not the typed
 * texts.
 */
#include "orvel_nuv/pages/devices/detail/meta_field_dialog.h"

#include <utility>

#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/i18n/translate.h"
#include "qelt2/async_runtime/ui_task_queue.h"
#include "qelt2/async_runtime/ui_thread.h"
#include "qelt2/widgets/basic/text.h"
#include "qelt2/widgets/input/button.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::pages::devices {
namespace w = qelt2::widgets;
using qelt2::signal::Signal;

namespace cb = components::callbacks;
using qelt2::zss::StyleValue;
using w::containers::Column;
using w::containers::Row;

namespace {

using i18n::translated;

Column labelled_input(std::string label, const Signal<std::string>& text, std::string placeholder) {
  return Column(w::styled(w::basic::Text(std::move(label)))
                    .class_("text-secondary")
                    .style("font-size", StyleValue::Length{12}),
                w::text_edit::TextField(text.get_untracked())
                    .with_placeholder(std::move(placeholder))
                    .with_width({100, qelt2::zss::LengthUnit::Percent})
                    .with_on_change(w::Callback<const std::string&>(cb::set_text(text))))
      .with_gap(4);
}

}  // namespace

Column meta_field_dialog(i18n::Language lang, const MetaFieldInputs& inputs) {
  auto buttons = Row(w::styled(w::containers::DecoratedBox()).class_("grow"),
                     w::input::Button(translated("btn.cancel", lang))
                         .class_("text")
                         .with_on_click(w::Callback<>(cb::set_flag_false(inputs.open))),
                     w::input::Button(translated("btn.add", lang))
                         .with_icon("\uE145")
                         .class_("primary")
                         .with_on_click(w::Callback<>([inputs] { add_meta_entry(inputs); })))
                     .with_gap(8);
  return Column()
      .child(labelled_input(translated("field.meta_key", lang), inputs.key, "key"))
      .child(labelled_input(translated("field.meta_value", lang), inputs.value, translated("field.meta_value", lang)))
      .child(std::move(buttons))
      .with_gap(12);
}

void add_meta_entry(const MetaFieldInputs& inputs) {
  // Off the UI thread the whole action is posted with its own copy of the inputs, so the signals
  // are read there, when it runs.
  if (!qelt2::async_runtime::is_ui_thread())
    return qelt2::async_runtime::run_on_ui_thread([inputs] { add_meta_entry(inputs); });
  const std::string key = inputs.key.get_untracked();
  if (key.empty()) return;
  // This runs at once here, so the entry is stored before the inputs are cleared. A key already in
  // the map has its value replaced. Unlike set_meta_field, an empty value keeps the key: {"floor":
  // true} with an empty text typed becomes {"floor": ""}.
  edit_metadata(inputs.metadata,
                [key, value = inputs.value.get_untracked()](Metadata& map) { map.insert_or_assign(key, json::Value(value)); });
  // The edit holds copies of both texts, so clearing the signals does not change what was stored.
  inputs.key.set(std::string());
  inputs.value.set(std::string());
  inputs.open.set(false);
}

}  // namespace orvel_nuv::pages::devices
