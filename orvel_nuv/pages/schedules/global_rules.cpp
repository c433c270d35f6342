/*
 * Builds the global rules tab and carries its values between the application's configuration
 * signal and the form's signals. The first build after the configuration has loaded fills the
 * form, and from then on the user's edits live only in the form. Saving lays the form over the
 * current configuration, publishes the result in the application state and starts the request. A
 * refusal puts the earlier configuration back.
 */
#include "orvel_nuv/pages/schedules/global_rules.h"

#include <utility>

#include "orvel_nuv/api/scheduler_calls.h"
#include "orvel_nuv/components/callbacks.h"
#include "orvel_nuv/context/refusal_notice.h"
#include "orvel_nuv/i18n/translate.h"
#include "orvel_nuv/json/now.h"
#include "orvel_nuv/pages/schedules/chart_parts.h"
#include "qelt2/core/saturating.h"
#include "qelt2/widgets/input/spin_box.h"
#include "qelt2/widgets/input/toggle.h"
#include "qelt2/widgets/pickers/time_picker.h"

namespace orvel_nuv::pages::schedules {

namespace w = qelt2::widgets;

namespace {

namespace cb = components::callbacks;
using i18n::Language;
using i18n::translated;

constexpr float SPIN_WIDTH = 140;

// Reads the signal with a tracked get, so a build that calls this runs again when the value
// changes, and a pick is written back to the same signal.
w::input::SpinBox spin(const qelt2::signal::Signal<double>& value, double min, double max, double step) {
  return w::input::SpinBox(value.get(), min, max, step)
      .with_width({w::input::SpinWidth::Kind::Pixels, SPIN_WIDTH})
      .with_on_change(w::Callback<double>(cb::set_picked_value(value)));
}

// An empty optional shows the placeholder. The handler receives a plain time, so a pick can only
// set the signal, never empty it.
w::pickers::TimePicker time_input(const qelt2::signal::Signal<std::optional<PickerTime>>& value) {
  return w::pickers::TimePicker()
      .with_placeholder("Select time...")
      .with_use_24h(true)
      .with_selected(value.get())
      .with_on_change(w::Callback<PickerTime>([value](PickerTime time) { value.set_anywhere(time); }));
}

// A template because the rows hold different widget types, here spin boxes and a toggle, which are
// moved into the row.
template <class Control>
Row labelled(std::string_view key, Language lang, Control control) {
  return Row(boxed(text(translated(key, lang), "gantt-row-label"), "grow"), std::move(control))
      .with_gap(16)
      .with_cross_align(CrossAlign::Center);
}

// Returns only the heading in a column; the caller appends the section's rows to it.
Column section(std::string_view title_key, Language lang) {
  return Column().with_gap(16).with_cross_align(CrossAlign::Stretch).child(text(translated(title_key, lang), "global-rule-title"));
}

Column card_sections(const GlobalRulesForm& form, Language lang) {
  auto quiet = Row(text(translated("global.quiet_from", lang), "gantt-row-label"), time_input(form.quiet_from),
                   text(translated("global.quiet_to", lang), "gantt-row-label"), time_input(form.quiet_to))
                   .with_gap(12)
                   .with_cross_align(CrossAlign::Center);
  // Of the three number ranges only the traffic one starts at 0, because config_from_form turns 0
  // into no limit. The connection count starts at 1 and the retry delay at 5.
  return Column()
      .with_gap(16)
      .with_cross_align(CrossAlign::Stretch)
      .child(section("global.connections", lang).child(labelled("global.max_concurrent", lang, spin(form.max_concurrent, 1, 100, 1))))
      .child(empty_box("gantt-header-divider"))
      .child(section("global.traffic", lang).child(labelled("global.daily_limit_mb", lang, spin(form.daily_limit, 0, 10000, 10))))
      .child(empty_box("gantt-header-divider"))
      .child(section("global.retry", lang)
                 .child(labelled("global.retry_on_failure", lang,
                                 w::input::Toggle(form.retry_on_failure.get())
                                     .with_on_change(w::Callback<bool>(cb::set_flag_to(form.retry_on_failure)))))
                 .child(labelled("global.retry_delay", lang, spin(form.retry_delay, 5, 3600, 5))))
      .child(empty_box("gantt-header-divider"))
      .child(section("global.quiet_hours", lang)
                 .child(std::move(quiet))
                 .child(text(translated("global.quiet_hint", lang), "global-rule-hint")));
}

}  // namespace

void fill_global_rules(const GlobalRulesForm& form, const models::SchedulerConfig& config) {
  // Later calls do nothing, so a rebuild of the tab or a newer configuration cannot overwrite what
  // the user is editing.
  if (form.initialised.get_untracked()) return;
  form.max_concurrent.set(config.max_concurrent_connections);
  // A missing limit becomes 0 in the form, and config_from_form turns 0 back into a missing one,
  // so an untouched form keeps it missing.
  form.daily_limit.set(static_cast<double>(config.daily_traffic_limit_mb.value_or(0)));
  form.retry_on_failure.set(config.retry_on_failure);
  form.retry_delay.set(static_cast<double>(config.retry_delay_secs));
  form.quiet_from.set(parse_stored_time(config.quiet_hours_start));
  form.quiet_to.set(parse_stored_time(config.quiet_hours_end));
  // Set last, once every field holds a loaded value, because save_global_rules takes this flag as
  // proof that the form is filled.
  form.initialised.set(true);
}

models::SchedulerConfig config_from_form(const GlobalRulesForm& form, const models::SchedulerConfig& loaded) {
  // Starting from the loaded copy keeps the fields the form does not show, such as the id.
  models::SchedulerConfig config = loaded;
  // The spin box works in doubles; the saturating cast clamps a value outside the integer's range
  // instead of leaving the conversion undefined.
  config.max_concurrent_connections = qelt2::saturating_cast<std::uint32_t>(form.max_concurrent.get_untracked());
  const auto limit = qelt2::saturating_cast<std::uint64_t>(form.daily_limit.get_untracked());
  config.daily_traffic_limit_mb = limit == 0 ? std::nullopt : std::optional(limit);
  config.retry_on_failure = form.retry_on_failure.get_untracked();
  config.retry_delay_secs = qelt2::saturating_cast<std::uint64_t>(form.retry_delay.get_untracked());
  // A time of 7:05 is stored as "07:05", and an unset one is stored as null.
  config.quiet_hours_start = clock_text(form.quiet_from.get_untracked());
  config.quiet_hours_end = clock_text(form.quiet_to.get_untracked());
  config.updated_at = json::now();
  return config;
}

void save_global_rules(const GlobalRulesForm& form, const context::AppCtx& app, const api::ApiClient& api) {
  // Both flags are needed: the configuration may have arrived while the form still holds its
  // initial values, and sending those would replace the server's rules.
  if (!app.scheduler_config_loaded.get_untracked() || !form.initialised.get_untracked()) {
    context::show_notice(app.notice, context::NoticeKind::Error, "schedules.config_not_loaded");
    return;
  }
  // Taken before the signal is overwritten, as both the base for the new configuration and the
  // value to return to.
  const models::SchedulerConfig previous = app.scheduler_config.get_untracked();
  const models::SchedulerConfig sent = config_from_form(form, previous);
  app.scheduler_config.set(sent);
  // The rollback happens only while the signal still holds what this call sent. If save A is
  // followed by save B and A is then refused, the signal holds B and is left alone. The form is
  // not reset either, so the user's values stay there for another try.
  api::save_scheduler_config_task(api, sent, context::refusal_notice(app.notice, "schedules.config_refused", [app, previous, sent] {
                                    if (app.scheduler_config.get_untracked() == sent) app.scheduler_config.set(previous);
                                  }));
}

Padding global_rules_tab(const api::ApiClient& api, const context::AppCtx& app, const GlobalRulesForm& form) {
  const Language lang = app.language.get();
  const models::SchedulerConfig config = app.scheduler_config.get();
  const bool loaded = app.scheduler_config_loaded.get();
  // Runs before card_sections reads the form, so the same build already shows the loaded values.
  if (loaded) fill_global_rules(form, config);
  (void)form.initialised.get();
  auto card = boxed(Padding(20, card_sections(form, lang)), "global-rule-card");
  // The click handler copies the form, context and client, because it runs after this function's
  // reference parameters may be gone. Disabling the button is only the visible half of the guard;
  // save_global_rules checks again.
  auto save = w::styled(w::input::Button(translated("btn.save", lang))
                            .with_disabled(!loaded)
                            .with_on_click(w::Callback<>([form, app, api] { save_global_rules(form, app, api); })))
                  .class_("primary");
  auto buttons = Padding(0, Row(empty_box("grow"), std::move(save))).with_top(16);
  return Padding(24, Column(std::move(card), std::move(buttons)).with_cross_align(CrossAlign::Stretch));
}

}  // namespace orvel_nuv::pages::schedules
