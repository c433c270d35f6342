/*
 * Builds the rule dialog: a floating window with a scrolling form and a fixed footer, plus a
 * confirmation for deleting. The widgets read and write the signals of one RuleForm, and the
 * reactive builders run again when a signal they read changes. The edited rule's id decides
 * between editing and creating; its values are copied into the form before the fields are built.
 * Saving and confirmed deleting go through save_rule and delete_rule, which also close the window.
 */
#include "orvel_nuv/pages/schedules/rule_dialog.h"

#include <string>
#include <utility>
#include <vector>

#include "orvel_nuv/api/auth_ctx.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/components/overlay/while_open.h"
#include "orvel_nuv/components/rule_palette/rule_palette.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/components/device_looks/device_models.h"
#include "orvel_nuv/pages/schedules/chart_parts.h"
#include "orvel_nuv/pages/schedules/rule_actions.h"
#include "qelt2/context_provider.h"
#include "qelt2/core/fatal.h"
#include "qelt2/widgets/containers/reactive.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/overlay/dialog.h"
#include "qelt2/widgets/overlay/floating_window.h"
#include "qelt2/widgets/pickers/date_picker.h"
#include "qelt2/widgets/pickers/time_picker.h"
#include "qelt2/widgets/popup/dropdown.h"
#include "qelt2/widgets/popup/multiselect.h"
#include "qelt2/widgets/scroll/scroll_view.h"
#include "qelt2/widgets/text_edit/text_field.h"

namespace orvel_nuv::pages::schedules {

namespace w = qelt2::widgets;
using qelt2::signal::Signal;
namespace scheduler_looks = components::scheduler_looks;
namespace device_looks = components::device_looks;

namespace {

namespace cb = components::callbacks;
using i18n::Language;
using i18n::translated;
using qelt2::zss::StyleValue;
using Items = std::vector<w::input::DropdownItem>;

constexpr float WINDOW_WIDTH = 640;
// The form is taller than a small screen: it scrolls inside a window that fits one.
constexpr float WINDOW_HEIGHT = 700;
constexpr float POPUP_MAX_HEIGHT = 200;
// Indexed by position in the form's weekdays, so the order, Monday first, has to match the order
// there.
constexpr std::string_view WEEKDAY_SHORT_LABELS[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
// The icons are private-use characters spelled out as UTF-8 bytes, three for each.
constexpr std::string_view RULE_GLYPH = "\xEE\xA2\xB5";    // U+E8B5
constexpr std::string_view DELETE_GLYPH = "\xEE\xA1\xB2";  // U+E872
constexpr std::string_view SAVE_GLYPH = "\xEE\x85\xA1";    // U+E161

// One dropdown entry: the value is what the form stores, whatever the language, and the key is
// looked up for the label the user sees.
struct ValueKey {
  std::string_view value;
  std::string_view key;
};
// period_field compares the stored value with "last_n_days" and "date_range", so those two
// spellings must stay the same in both places.
constexpr ValueKey PERIODS[] = {{"current_month", "period.current_month"},
                                {"last_n_days", "period.last_n_days"},
                                {"all_data", "period.all_data"},
                                {"since_commissioning", "period.since_commissioning"},
                                {"date_range", "period.date_range"}};
constexpr ValueKey UNITS[] = {{"minutes", "interval.minutes"}, {"hours", "interval.hours"}, {"days", "interval.days"}};
// The numbers are written as text because the dropdown and its signal carry strings.
constexpr ValueKey PRIORITIES[] = {{"0", "priority.normal"}, {"1", "priority.high"}};

// What the dialog's handlers work on.
struct DialogEnv {
  // The members are held by value, since the handlers and builders copy the whole struct and run
  // long after rule_dialog has returned.
  RuleForm form;
  context::AppCtx app;
  api::ApiClient api;
  // Holds no id while a new rule is being created.
  EditedRule editing;
  // Raised by the footer's delete button; the confirmation opens on it.
  OpenFlag confirm_delete;
};

// The array size is deduced, so an entry added to a table appears in its dropdown with no other
// change.
template <std::size_t N>
Items translated_items(const ValueKey (&choices)[N], Language lang) {
  Items items;
  for (const ValueKey& c : choices) items.push_back({.value = std::string(c.value), .label = translated(c.key, lang), .icon = std::nullopt});
  return items;
}

// The labels come straight from the palette and are not translated, so no language is passed in.
Items color_items() {
  Items items;
  for (const auto& color : components::rule_palette::BAR_COLORS)
    items.push_back({.value = std::string(color.value), .label = std::string(color.label), .icon = std::nullopt});
  return items;
}

// The form keeps the selection as indices, so the items must stay in the order of
// DATA_KIND_LABELS.
Items data_kind_items() {
  Items items;
  for (const DataKindLabel& row : DATA_KIND_LABELS) items.push_back({.value = std::string(row.label), .label = std::string(row.label), .icon = std::nullopt});
  return items;
}

// The items follow the device list one to one, because the form remembers positions in it. With
// devices A, B and C, choosing C is kept as index 2, and skipping or sorting items here would make
// it point to another device.
Items device_items(const std::vector<models::Device>& devices) {
  Items items;
  for (const models::Device& device : devices) items.push_back({.value = device.id.to_string(), .label = device.name, .icon = std::nullopt});
  return items;
}

template <class Control>
Column field(std::string label, Control control) {
  auto caption = w::styled(w::basic::Text(std::move(label))).class_("t-secondary").style("font-size", StyleValue::Length{12});
  return Column(std::move(caption), std::move(control)).with_gap(4).with_cross_align(CrossAlign::Stretch);
}

// For fields that share a row: the growing box lets them divide the width instead of keeping their
// natural size.
template <class Control>
Box grow_field(std::string label, Control control) {
  return boxed(field(std::move(label), std::move(control)), "grow");
}

// Fills the width of its field, which suits the form's rows. The range limits are those of the
// control; the value itself stays in the signal.
w::input::SpinBox spin(const Signal<double>& value, double min, double max, double step) {
  return w::input::SpinBox(value.get(), min, max, step)
      .with_width({w::input::SpinWidth::Kind::Percent, 100})
      .with_on_change(w::Callback<double>(cb::set_picked_value(value)));
}

// The selected entry is found by its stored value, so the signal has to hold one of the items'
// values for a choice to be shown.
w::popup::Dropdown choice(const Signal<std::string>& value, Items items) {
  return w::popup::Dropdown(std::move(items))
      .with_placeholder("Select...")
      .with_width({100, qelt2::zss::LengthUnit::Percent})
      .with_max_height(POPUP_MAX_HEIGHT)
      .with_on_change(w::Callback<std::string>(cb::set_picked_value(value)))
      .with_selected(value.get());
}

// The caller supplies the placeholder because it tells what an empty selection means: the type and
// data kind lists say that all are included, while the device list asks for a choice.
w::popup::Multiselect multi(const Signal<Indices>& value, Items items, std::string placeholder) {
  return w::popup::Multiselect(std::move(items), value.get())
      .with_placeholder(std::move(placeholder))
      .with_on_change(w::Callback<w::popup::Selection>(cb::set_picked_value(value)));
}

// The handler always receives a date, so picking replaces the signal's value but cannot clear it.
w::pickers::DatePicker date_input(const Signal<std::optional<PickerDate>>& value, std::string placeholder) {
  return w::pickers::DatePicker()
      .with_placeholder(std::move(placeholder))
      .with_selected(value.get())
      .with_width({w::pickers::PickerWidth::Kind::Percent, 100})
      .with_on_change(w::Callback<PickerDate>([value](PickerDate date) { value.set_anywhere(date); }));
}

std::vector<w::WidgetPtr> day_of_week_buttons(const Signal<Weekdays>& weekdays) {
  // The tracked read makes the surrounding build run again after a toggle, which is how a button
  // changes between its primary and secondary look.
  const Weekdays days = weekdays.get();
  std::vector<w::WidgetPtr> buttons;
  for (std::size_t i = 0; i < days.size(); ++i) {
    // The loop runs over the form's days, not the labels, so a longer Weekdays type stops here
    // instead of reading past the label array.
    if (i >= std::size(WEEKDAY_SHORT_LABELS)) qelt2::fatal("weekday index out of range");
    auto button = w::input::Button(std::string(WEEKDAY_SHORT_LABELS[i])).with_on_click(w::Callback<>([weekdays, i] {
      // Flips the day in the signal's current value, not in the copy taken above. Two clicks
      // before a rebuild therefore cancel out, and changes to other days are kept.
      weekdays.update([i](Weekdays& d) { d[i] = !d[i]; });
    }));
    buttons.push_back(w::share_widget(w::styled(std::move(button)).class_(days[i] ? "primary" : "secondary")));
  }
  return buttons;
}

Column period_field(const RuleForm& form, Language lang) {
  // Decides which extra inputs exist: "last_n_days" adds a day count beside the dropdown,
  // "date_range" adds a second row with two dates, and the other kinds show the dropdown alone.
  // The inputs left out keep their values in the form, so switching back brings them up again.
  const std::string kind = form.period_kind.get();
  Row first = Row().with_gap(16);
  first.child(grow_field(translated("field.poll_period", lang), choice(form.period_kind, translated_items(PERIODS, lang))));
  if (kind == "last_n_days") first.child(grow_field(translated("field.period_days", lang), spin(form.period_days, 1, 3650, 1)));
  Column column = Column().with_gap(12).with_cross_align(CrossAlign::Stretch).child(std::move(first));
  if (kind == "date_range") {
    // Each text is used twice, as the caption and as the placeholder of an empty picker.
    const std::string from = translated("field.period_from", lang);
    const std::string to = translated("field.period_to", lang);
    column.child(Row(grow_field(from, date_input(form.period_from, from)), grow_field(to, date_input(form.period_to, to))).with_gap(16));
  }
  return column;
}

// Lays out the form top to bottom from the current signal values. It expects fill_form to have run
// already, and the devices must be the list that the form's device indices refer to.
Column fields(const RuleForm& form, Language lang, const std::vector<models::Device>& devices) {
  const std::string name_label = translated("field.rule_name", lang);
  auto name = w::text_edit::TextField(form.name.get())
                  .with_placeholder(name_label)
                  .with_on_change(w::Callback<const std::string&>(cb::set_text(form.name)));
  // Limits the chips shown to five and adds a search, since the device list can be long.
  auto linked = multi(form.device_indices, device_items(devices), "Select...").with_max_chips(5).with_searchable(true);
  auto start = w::pickers::TimePicker()
                   .with_placeholder("Select time...")
                   .with_use_24h(true)
                   .with_selected(form.time_start.get())
                   .with_width({w::pickers::PickerWidth::Kind::Percent, 100})
                   .with_on_change(w::Callback<PickerTime>([t = form.time_start](PickerTime v) { t.set_anywhere(v); }));
  Row days = Row().with_gap(4);
  // The buttons are moved out of a temporary vector that the loop keeps alive until it ends.
  for (auto& button : day_of_week_buttons(form.weekdays)) days.child(std::move(button));
  auto status = Row(w::styled(w::basic::Text(translated("col.status", lang))).class_("t-secondary").style("font-size", StyleValue::Length{12}),
                    w::input::Toggle(form.enabled.get()).with_on_change(w::Callback<bool>(cb::set_flag_to(form.enabled))))
                    .with_gap(8)
                    .with_cross_align(CrossAlign::Center);
  return Column()
      .with_gap(12)
      .with_cross_align(CrossAlign::Stretch)
      .child(field(name_label, std::move(name)))
      .child(field(translated("field.linked_devices", lang), std::move(linked)))
      .child(field(translated("field.device_type_filter", lang),
                   multi(form.device_type_indices, device_looks::collect_select_options(), translated("field.all_types", lang))))
      .child(field(translated("field.data_types", lang),
                   multi(form.data_kind_indices, data_kind_items(), translated("field.all_data_types", lang))))
      .child(period_field(form, lang))
      .child(Row(grow_field(translated("field.time_start", lang), std::move(start)),
                 grow_field(translated("field.duration_min", lang), spin(form.duration_min, 0, 1440, 5)))
                 .with_gap(16))
      .child(Row(grow_field(translated("field.periodicity", lang), choice(form.interval_unit, translated_items(UNITS, lang))),
                 grow_field("N", spin(form.interval_value, 0, 999, 1)))
                 .with_gap(16))
      .child(Row(field(translated("field.days_of_week", lang), std::move(days)),
                 grow_field(translated("field.priority", lang), choice(form.priority, translated_items(PRIORITIES, lang))))
                 .with_gap(12))
      .child(Row(grow_field(translated("field.batch_size", lang), spin(form.batch_size, 1, 100, 1)),
                 grow_field(translated("field.batch_pause_secs", lang), spin(form.batch_pause_secs, 0, 3600, 1)),
                 grow_field(translated("field.max_devices", lang), spin(form.max_devices, 0, 500, 1)))
                 .with_gap(12))
      .child(Row(grow_field(translated("field.bar_color", lang), choice(form.bar_color, color_items())),
                 grow_field(translated("field.retry_delay_mins", lang), spin(form.retry_delay_mins, 1, 120, 1)))
                 .with_gap(16))
      .child(std::move(status));
}

Row button_row(const DialogEnv& env, const std::optional<json::Uuid>& editing, Language lang) {
  Row row = Row().with_gap(8).with_cross_align(CrossAlign::Center);
  // A rule not yet created has nothing to delete. For an existing one the button only raises the
  // confirmation flag; the deletion itself waits for the answer.
  if (editing) {
    row.child(scheduler_looks::button(translated("btn.delete", lang), DELETE_GLYPH, "danger",
                                w::Callback<>(cb::set_flag_true(env.confirm_delete))));
  }
  // The growing space pushes cancel and save to the right edge, whether or not the delete button
  // is there.
  row.child(empty_box("grow"));
  // Cancelling only closes the window. The edits were made in the form's signals, so the rule list
  // needs no undoing.
  row.child(scheduler_looks::text_button(translated("btn.cancel", lang), w::Callback<>(cb::set_flag_false(env.form.open))));
  // The id is copied when the row is built, and the row is rebuilt when the edited rule changes,
  // so a save goes to the rule on display.
  row.child(scheduler_looks::button(translated("btn.save", lang), SAVE_GLYPH, "primary", w::Callback<>([env, editing] {
                                save_rule(env.form, editing, env.app, env.api);
                              })));
  return row;
}

Column rule_dialog_form(const DialogEnv& env) {
  const Language lang = env.app.language.get();
  // These reads are tracked: another edited rule, a changed rule list or a device list that
  // arrives late each build the form again.
  const auto editing = env.editing.get();
  const auto rules = env.app.schedules.get();
  // The named copy keeps the device list alive for as long as the reference below points into it.
  const context::DeviceList listed = env.app.devices.get();
  static const std::vector<models::Device> none;
  const auto& devices = listed ? *listed : none;
  // Has to come before fields(), which reads the signals it fills. It is called on every rebuild;
  // the form's loaded_rule_id tells it whether this rule was already copied, and closing after a
  // save or delete clears that mark.
  fill_form(env.form, editing, rules, devices);
  Column body = Column().with_gap(12).with_cross_align(CrossAlign::Stretch).child(fields(env.form, lang, devices));
  // Holds a translation key set by save_rule, or an empty string when there is nothing to report.
  // The tracked read makes the message appear and disappear as the key changes.
  if (const std::string refusal = env.form.refusal.get(); !refusal.empty())
    body.child(text(translated(refusal, lang), "schedules-form-error"));
  return body;
}

// The form scrolls above a footer of buttons that stays in view however short the window is.
Column rule_dialog_content(const DialogEnv& env) {
  // The form is built under its open flag, so its builder and tracked reads belong to the time the
  // window is showing.
  auto form =
      w::scroll::ScrollView(components::overlay::while_open(env.form.open, [env] { return rule_dialog_form(env); }));
  // A separate reactive part that reads just the edited id and the language, so typing in a field
  // does not rebuild the buttons.
  auto footer = w::containers::Reactive::of(
      [env] { return button_row(env, env.editing.get(), env.app.language.get()); });
  return Column(scheduler_looks::boxed(std::move(form), "grow"), std::move(footer))
      .with_gap(12)
      .with_cross_align(CrossAlign::Stretch);
}

w::overlay::Dialog delete_confirmation(const DialogEnv& env, Language lang) {
  return w::overlay::confirm_dialog(translated("dialog.confirm_delete", lang), translated("schedules.confirm_delete_rule", lang),
                                    env.confirm_delete, w::Callback<>([env] {
                                      // The id is read when the user confirms, not when the
                                      // confirmation was built. With no rule being edited there is
                                      // no id, and nothing is deleted.
                                      if (const auto id = env.editing.get_untracked()) delete_rule(env.form, *id, env.app, env.api);
                                    }));
}

}  // namespace

Column rule_dialog(OpenFlag open, EditedRule editing) {
  const auto app = qelt2::use_context<context::AppCtx>();
  // The form shares the caller's open flag, so closing it from save_rule or the cancel button
  // closes the window too. The other form signals and the confirmation flag are created here and
  // live on in the copies of env.
  const DialogEnv env{.form = RuleForm{.open = open},
                      .app = app,
                      .api = qelt2::use_context<api::AuthCtx>().api,
                      .editing = editing,
                      .confirm_delete = OpenFlag(false)};
  // Untracked, so the title does not tie the whole dialog to the language. Running this function
  // again would create a new form and drop the user's edits.
  const Language lang = app.language.get_untracked();
  // The point is only a starting position, as the window is centred once. Its close button lowers
  // the same flag as the footer's cancel button.
  auto window = w::overlay::FloatingWindow(translated("dialog.rule_title", lang), open,
                                           qelt2::signal::Signal<qelt2::Point>(qelt2::Point{100, 100}), {WINDOW_WIDTH, WINDOW_HEIGHT})
                    .with_icon(std::string(RULE_GLYPH))
                    .with_closable(true)
                    .with_resizable(true)
                    .with_drag_anywhere(false)
                    .with_center_once(true)
                    .with_on_close(w::Callback<>(cb::set_flag_false(open)))
                    .child(rule_dialog_content(env));
  // The confirmation stands beside the window, not inside it, and has its own reactive part so
  // that its texts follow the language.
  return Column(std::move(window), w::containers::Reactive::of([env] {
                  return delete_confirmation(env, env.app.language.get());
                }));
}

}  // namespace orvel_nuv::pages::schedules
